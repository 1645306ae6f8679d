/*
 * Draws the gem bench from the local player's PlayerGem each frame and sends clicks back through
 * it as commands. Update first decides whether the window may stay open, then fills the two slots,
 * drops stale indices and leaves the price, the chance and the button to RefreshButton. Gem,
 * pearl, cost and chance are not stored here but read anew each time, so a change in PlayerGem
 * shows on the next frame.
 */
#include "ui/gem/UIGemUpgrade.h"

#include <fmt/format.h>

#include <string>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "economy/gem/PlayerGem.h"
#include "items/PlainItems.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/awakening/BenchSlot.h"
#include "ui/hud/WidgetSetters.h"
#include "ui/upgrade/UIUpgrade.h"

namespace qinglan {

void UIGemUpgrade::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slot", slot);
    f.value("slot1", slot1);
    f.value("upgradeButton", upgradeButton);
    f.value("goldText", goldText);
    f.value("TextIngredient", TextIngredient);
    f.value("panelInventory", panelInventory);
    f.listener("OnWindowClose", &UIGemUpgrade::OnWindowClose);
}

void UIGemUpgrade::Awake() {
    ClaimSingleton(*this);
}

void UIGemUpgrade::OnDestroy() {
    ReleaseSingleton(*this);
}

UIGemUpgrade* UIGemUpgrade::singleton(World& world) {
    return world.Singleton<UIGemUpgrade>().get();
}

void UIGemUpgrade::Show() {
    ShowObject(panel, true);
    ShowObject(panelInventory, true);
}

void UIGemUpgrade::OnWindowClose() {
    const Ref<Player> player = Player::localPlayer(world());
    auto* bench = player ? player->object().Get<PlayerGem>() : nullptr;
    if (!bench) return;
    bench->CmdClearUpgradeIndex();
    bench->CmdClearUpgradePearlIndex();
}

void UIGemUpgrade::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    auto* bench = player ? player->object().Get<PlayerGem>() : nullptr;
    if (!bench) return ShowObject(panel, false);
    // A closed window stops here. The reach test below hides the panel when it fails, so walking
    // away sends the clear commands once and not on every later frame.
    if (!panel || !panel->activeSelf()) return;
    const Ref<Npc> npc = player->target.As<Npc>();
    if (!npc || Utils::ClosestDistance(*player, *npc) > player->interactionRange) {
        OnWindowClose();
        return ShowObject(panel, false);
    }
    // The click listeners keep this Ref and test it when they run, because a click can come after
    // the bench component is gone.
    const Ref<PlayerGem> sender{bench};
    const ItemSlot* gem = bench->BenchGem();
    const ItemSlot* pearl = bench->BenchPearl();
    if (slot) {
        DrawBenchSlot(*slot, gem, *player, [sender] {
            if (sender) sender->CmdClearUpgradeIndex();
        });
    }
    if (slot1) {
        DrawBenchSlot(*slot1, pearl, *player, [sender] {
            if (sender) sender->CmdClearUpgradePearlIndex();
        });
    }
    // What the server no longer names is forgotten here too, until the server says otherwise.
    if (!gem && bench->gemIndices != -1) bench->gemIndices = -1;
    if (!pearl && bench->pearlIndices != -1) bench->pearlIndices = -1;
    RefreshButton(*player, *bench);
}

void UIGemUpgrade::RefreshButton(const Player& player, PlayerGem& bench) {
    if (!upgradeButton) return;
    const ItemSlot* gem = bench.BenchGem();
    const LevelItme* pearl = bench.BenchPearlTemplate();
    // With either entry empty there is no try to price, so the button is disabled and loses its
    // listener, and the gold line falls back to its bare label.
    if (!gem || !pearl) {
        upgradeButton->interactable = false;
        upgradeButton->onClick.RemoveListeners();
        SetText(goldText, "金币:");
        return;
    }
    const int32_t level = gem->item.gemBonusLevel();
    // The cost depends on the gem's level alone, while the chance below needs the pearl's level
    // too.
    const int64_t cost = PlayerGem::Cost(level);
    SetText(goldText, "金币:" + std::to_string(cost));
    // Chance is a fraction: 0.25 becomes 25 and shows as "25%". The format keeps seven significant
    // digits and drops trailing zeros, which hides float noise from the multiplication.
    SetText(TextIngredient, fmt::format("{:.7g}%", PlayerGem::Chance(pearl->level, level) * 100.0f));
    upgradeButton->interactable = player.gold() > cost;
    const Ref<PlayerGem> sender{&bench};
    upgradeButton->onClick.SetListener([sender] {
        if (sender) sender->CmdUpgrade();
    });
}

}  // namespace qinglan
