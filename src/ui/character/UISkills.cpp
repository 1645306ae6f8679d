/*
 * Lists the player's skills, one slot per entry, and ties each slot's buttons to casting and to
 * learning or upgrading. Refresh matches the number of slots to the skill list, then redraws
 * state, labels and cooldown from the live Skill. Clicks go back to PlayerSkills by index, and
 * that index is also the name given to the slot and its drag element.
 */
#include "ui/character/UISkills.h"

#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Level.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

bool IsPassive(const Skill& skill) {
    // Decided by the type of the skill's data, so kinds derived from PassiveSkill count as well.
    return dynamic_cast<const PassiveSkill*>(&skill.data()) != nullptr;
}

// A player who can walk goes into range first; one who cannot may only cast what already reaches.
bool Castable(const PlayerSkills& skills, const Skill& skill) {
    if (skill.level <= 0 || IsPassive(skill) || !skills.CastCheckSelf(skill, true)) return false;
    if (skills.movement && skills.movement->CanNavigate()) return true;
    // The distance check needs somewhere to write a destination; only its yes or no matters here.
    Vec2 destination{};
    return skills.CastCheckDistance(skill, destination);
}

}  // namespace

void UISkillSlot::Describe(Fields& f) {
    f.optionalLink("tooltip", tooltip);
    f.optionalLink("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("button", button);
    f.value("cooldownOverlay", cooldownOverlay);
    f.value("cooldownText", cooldownText);
    f.value("cooldownCircle", cooldownCircle);
    f.value("descriptionText", descriptionText);
    f.value("upgradeButton", upgradeButton);
    f.value("upgradeText", upgradeText);
}

void UISkills::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotPrefab", slotPrefab);
    f.value("content", content);
    f.value("skillExperienceText", skillExperienceText);
    f.value("potenceButton", potenceButton);
    f.value("potencePanel", potencePanel);
}

void UISkills::RefreshPotenceButton(const Player& player) {
    if (!potenceButton) return;
    // A player without a level component counts as below the limit. Level 29 keeps the button
    // shut, level 30 opens it.
    const bool open = player.level && player.level->current >= potenceLevel;
    SetInteractable(potenceButton, open);
    if (!open) return potenceButton->onClick.RemoveListeners();
    // Copied so that the listener holds the window itself and does not depend on this panel.
    const Ref<Object> window = potencePanel;
    potenceButton->onClick.SetListener([window] { ShowObject(window, true); });
}

void UISkills::Refresh(Player& player) {
    const Ref<PlayerSkills> skills = player.skills.As<PlayerSkills>();
    if (!skills) return;
    RefreshPotenceButton(player);
    SetText(skillExperienceText, std::to_string(skills->skillExperience));
    if (!content) return;

    const int count = skills->skills.size();
    UIUtils::BalanceSlots(slotPrefab, count, *content);
    int i = 0;
    for (Object* child : content->children()) {
        // Children about to be destroyed are passed over without using up an index, so slot n
        // always shows skill n.
        if (child->isDoomed() || i >= count) continue;
        const int index = i++;
        child->name = std::to_string(index);
        UISkillSlot* shown = child->Get<UISkillSlot>();
        if (!shown) continue;
        const Skill& skill = skills->skills[index];
        const bool learned = skill.level > 0;
        if (shown->dragAndDropable) {
            shown->dragAndDropable->object().name = std::to_string(index);
            // Only what can be cast may be dragged to the hotbar, which leaves out unlearned and
            // passive skills.
            shown->dragAndDropable->dragable = learned && !IsPassive(skill);
        }
        if (shown->tooltip) {
            shown->tooltip->SetEnabled(true);
            // The text is built only while the tooltip is on screen, which spares the work for all
            // the other slots.
            if (shown->tooltip->IsVisible()) shown->tooltip->text = skill.ToolTip(!learned);
        }

        SetInteractable(shown->button, Castable(*skills, skill));
        if (shown->button)
            shown->button->onClick.SetListener([skills, index] {
                // Works by index because the `skill` reference belongs to this pass and may not
                // outlive a change of the list.
                if (skills) skills->TryUse(index, false);
            });
        SetIcon(shown->image, skill.image());
        SetText(shown->descriptionText, skill.ShowDescription());

        const bool canUpgrade = skills->CanUpgrade(skill);
        if (shown->upgradeButton) {
            // A skill at level 3 of 5 that cannot be upgraded yet keeps its button, greyed out. At
            // 5 of 5, with CanUpgrade false, the button disappears.
            ShowObject(Ref<Object>{&shown->upgradeButton->object()}, canUpgrade || skill.level < skill.maxLevel());
            SetInteractable(shown->upgradeButton, canUpgrade);
            // The label says what the button would do even while it waits: a learned skill is never offered to learn.
            SetText(shown->upgradeText, learned ? upgradeLabel : learnLabel);
            if (canUpgrade) {
                shown->upgradeButton->onClick.SetListener([skills, index] {
                    if (skills) skills->CmdUpgrade(index);
                });
            } else {
                shown->upgradeButton->onClick.RemoveListeners();
            }
        }

        const float remaining = skill.CooldownRemaining(now());
        const float cooldown = skill.cooldown();
        ShowObject(shown->cooldownOverlay, learned && remaining > 0);
        SetText(shown->cooldownText, FixedText(remaining, 0));
        // The fill is the share still to wait: 3 seconds left of 12 give 0.25. A skill without a
        // cooldown gets 0 instead of a division by zero.
        SetFill(shown->cooldownCircle, cooldown > 0 ? remaining / cooldown : 0);
    }
}

}  // namespace qinglan
