/*
 * Fills the rows of the living skills panel from the player's gathering and crafting components on
 * each Refresh. Shares, levels and authored rows are tied together by position alone, so all three
 * must keep the same order.
 */
#include "ui/gathering/UILivingSkillsInfo.h"

#include <array>

#include "core/entity/Player.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/PlayerGathering.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void listLivingSkills::Describe(Fields& f) {
    f.value("CraftingSkillName", CraftingSkillName);
    f.value("textName", textName);
    f.value("sliderExp", sliderExp);
    f.value("textPercent", textPercent);
    f.value("textLevel", textLevel);
}

void UILivingSkillsInfo::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("ListLivingSkills", ListLivingSkills);
}

// Extra rows pass this check, but Refresh leaves them untouched.
void UILivingSkillsInfo::OnValidate(Validation& check) {
    if (ListLivingSkills.size() < rows)
        check.Fail("ListLivingSkills has fewer than four rows; expected fishing, planting, mining and crafting");
}

void UILivingSkillsInfo::Refresh(Player& player) {
    if (!player.gathering || !player.crafting) return;
    const PlayerGathering& gathering = *player.gathering;
    const PlayerCrafting& crafting = *player.crafting;
    // Fishing, planting, mining, crafting: the levels below and the authored rows follow this
    // order, and changing one alone would put values under the wrong name.
    const std::array<float, rows> shares = {gathering.fishPercent(), gathering.plantsPercent(), gathering.orePercent(),
                                            crafting.craftingPercent()};
    const std::array<int32_t, rows> levels = {gathering.fishLevel, gathering.plantsLevel, gathering.oreLevel,
                                              crafting.craftingEquipmentLevel};
    // The second bound keeps a list that is too short from being read past its end.
    for (size_t i = 0; i < rows && i < ListLivingSkills.size(); ++i) {
        const Ref<listLivingSkills>& row = ListLivingSkills[i];
        // An empty row is skipped without shifting the others.
        if (!row) continue;
        // The share is read back from the bar, so that carried experience beyond the need shows as a full bar.
        float shown = shares[i];
        // Without a bar the raw share is printed, so 1.25 reads "125.00%"; a bar that ends at 1
        // makes it "100.00%".
        if (row->sliderExp) {
            row->sliderExp->SetValueWithoutNotify(shares[i]);
            shown = row->sliderExp->value();
        }
        SetText(row->textName, row->CraftingSkillName + ":");
        SetText(row->textPercent, FixedText(shown * 100, 2) + "%");
        SetText(row->textLevel, "Lv" + std::to_string(levels[i]));
    }
}

}  // namespace qinglan
