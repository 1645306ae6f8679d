/*
 * Draws a creature's buffs as a row of slots. UIBuffs does so for the local player on its own
 * panel, while ShowBuffs takes the skills and the parent as arguments and can serve other frames.
 */
#include "ui/hud/UIBuffs.h"

#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "platform/scene/Fields.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIBuffSlot::Describe(Fields& f) {
    f.value("image", image);
    f.value("tooltip", tooltip);
    f.value("slider", slider);
}

void ShowBuffs(const Skills& skills, const Prefab<UIBuffSlot>& slot, Object& parent, double now) {
    const int count = skills.buffs.size();
    UIUtils::BalanceSlots(slot, count, parent);
    int i = 0;
    for (Object* child : parent.children()) {
        // The index counts buffs and not children: a slot about to be removed is passed over
        // without using up a buff.
        if (child->isDoomed() || i >= count) continue;
        const Buff& buff = skills.buffs[i++];
        UIBuffSlot* shown = child->Get<UIBuffSlot>();
        if (!shown) continue;
        SetIcon(shown->image, buff.image());
        if (shown->tooltip && shown->tooltip->IsVisible()) shown->tooltip->text = buff.ToolTip();
        const float buffTime = buff.buffTime();
        // A buff time of 0 gives an empty bar instead of a division by zero; 3 s left of 12 fill a
        // quarter.
        SetFill(shown->slider, buffTime > 0 ? buff.BuffTimeRemaining(now) / buffTime : 0);
    }
}

void UIBuffs::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotPrefab", slotPrefab);
}

void UIBuffs::Refresh(Player& player) {
    if (player.skills && panel) ShowBuffs(*player.skills, slotPrefab, *panel, now());
}

}  // namespace qinglan
