/*
 * Runs a window's checks in a fixed order and reaches Refresh only when all of them pass.
 * Subclasses steer it through servesNpc and showsItself.
 */
#include "ui/UIPanel.h"

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "platform/scene/Fields.h"
#include "platform/view/Input.h"
#include "ui/UIUtils.h"

namespace qinglan {

void UIPanel::Describe(Fields& f) {
    f.value("hotKey", hotKey);
    f.value("panel", panel);
}

void UIPanel::SetShown(bool shown) {
    // Only a real change reaches SetActive, so Update may ask for the same state every frame.
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void UIPanel::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return Hide();

    if (showsItself()) Show();
    if (hotKey != Key::None && Input::Of(world()).KeyDown(hotKey) && !UIUtils::AnyInputActive(world())) {
        SetShown(!IsShown());
    }
    if (!IsShown()) return;

    if (servesNpc()) {
        const Ref<Npc> npc = player->target.As<Npc>();
        // A target that is no Npc gives null here and closes the window too.
        if (!npc || Utils::ClosestDistance(*player, *npc) > player->interactionRange) return Hide();
    }
    Refresh(*player);
}

}  // namespace qinglan
