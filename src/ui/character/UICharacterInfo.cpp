/*
 * Fills the character window from the player's components on each Refresh and arms the buttons
 * that spend attribute points. Combat, health, mana, level, experience and skills are looked up
 * one by one, so a player lacking one of them leaves just those texts untouched. The attribute
 * part comes last because Refresh returns there when the player has no attribute component.
 * Nothing is spent here: a click sends a command to that component, and a later Refresh shows the
 * result.
 */
#include "ui/character/UICharacterInfo.h"

#include "core/combat/Combat.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

std::string Percent(float fraction) {
    // Takes a fraction in which 1 means the whole: 0.125 is scaled to 12.5 and then written with
    // one decimal.
    return FixedText(fraction * 100, 1) + "%";
}

}  // namespace

std::string UICharacterInfo::DamageRange(int32_t atk, int32_t mainAttack, int32_t weaponProficiency) {
    // Proficiency is the percentage of the main attack that is certain, while the plain attack
    // counts in full at both ends. With atk 10, main attack 101 and proficiency 50, the integer
    // division gives 5050 / 100 = 50, so the text reads "60~111". Multiplying before dividing
    // matters: 50 / 100 on its own would be 0.
    const int32_t low = atk + mainAttack * weaponProficiency / 100;
    return std::to_string(low) + "~" + std::to_string(atk + mainAttack);
}

std::string UICharacterInfo::BlockStrengthText(int32_t strength) {
    // Zero strength is answered separately, which also keeps it out of the division. The quotient
    // drops its remainder: 200 gives 100 - 50 = "50%", and 300 gives 100 - 33 = "67%".
    return std::to_string(strength == 0 ? 100 : 100 - 10000 / strength) + "%";
}

void UICharacterInfo::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("NameText", NameText);
    f.value("Career", Career);
    f.value("DamageText", DamageText);
    f.value("ATKText", ATKText);
    f.value("PATKText", PATKText);
    f.value("MATKText", MATKText);
    f.value("defenseText", defenseText);
    f.value("healthText", healthText);
    f.value("manaText", manaText);
    f.value("healthRecovery", healthRecovery);
    f.value("manaRecovery", manaRecovery);
    f.value("criticalChanceText", criticalChanceText);
    f.value("blockChanceText", blockChanceText);
    f.value("reduceBlockChanceValue", reduceBlockChanceValue);
    f.value("reduceCriticalChanceValue", reduceCriticalChanceValue);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("accuracyText", accuracyText);
    f.value("dodgeText", dodgeText);
    f.value("speedText", speedText);
    f.value("levelText", levelText);
    f.value("currentExperienceText", currentExperienceText);
    f.value("maximumExperienceText", maximumExperienceText);
    f.value("skillExperienceText", skillExperienceText);
    f.value("attributeText", attributeText);
    f.value("strengthText", strengthText);
    f.value("dexterityText", dexterityText);
    f.value("intelligenceText", intelligenceText);
    f.value("WeaponProficiencyText", WeaponProficiencyText);
    f.value("combatEffectivenessText", combatEffectivenessText);
    // The position in these arrays is cast to Attribute in Refresh, so strength, dexterity and
    // intelligence must stay in the order of that enum's values 0, 1 and 2. Swapping two entries
    // would make a button spend on another attribute than its name says.
    f.value("strengthButton", plusOne[0]);
    f.value("dexterityButton", plusOne[1]);
    f.value("intelligenceButton", plusOne[2]);
    f.value("strengthButton10", plusTen[0]);
    f.value("dexterityButton10", plusTen[1]);
    f.value("intelligenceButton10", plusTen[2]);
    f.value("strengthButton100", plusHundred[0]);
    f.value("dexterityButton100", plusHundred[1]);
    f.value("intelligenceButton100", plusHundred[2]);
}

void UICharacterInfo::Refresh(Player& player) {
    SetText(NameText, player.object().name);
    // The career's name; without a known career, the class's own name as the creation screen lists it.
    const std::string career = player.CareerName();
    SetText(Career, !career.empty() ? career : player.entitieName.empty() ? player.className : player.entitieName);
    if (const Combat* combat = player.combat.get()) {
        // Only one of the two special attacks enters the damage range, chosen by the kind of
        // damage the character deals; both still appear in their own texts below.
        const int32_t main = combat->magicDamage ? combat->MATK() : combat->PATK();
        SetText(DamageText, DamageRange(combat->ATK(), main, combat->weaponProficiency()));
        SetText(ATKText, std::to_string(combat->ATK()));
        SetText(PATKText, std::to_string(combat->PATK()));
        SetText(MATKText, std::to_string(combat->MATK()));
        SetText(defenseText, std::to_string(combat->defense()));
        SetText(WeaponProficiencyText, std::to_string(combat->weaponProficiency()));
        SetText(accuracyText, std::to_string(combat->accuracy()));
        SetText(dodgeText, std::to_string(combat->dodge()));
        SetText(criticalChanceText, Percent(combat->criticalChance()));
        SetText(blockChanceText, Percent(combat->blockChance()));
        SetText(reduceBlockChanceValue, Percent(combat->antiBlockPercentBonus()));
        SetText(reduceCriticalChanceValue, Percent(combat->antiCritPercentBonus()));
        // This value is already counted in percent, so it only gets the sign; passing it through
        // Percent, as the chances above are, would multiply it by 100.
        SetText(critDamage, std::to_string(combat->critDamage()) + "%");
        SetText(blockStrength, BlockStrengthText(combat->blockStrength()));
    }
    if (player.health) {
        SetText(healthText, std::to_string(player.health->max()));
        SetText(healthRecovery, std::to_string(player.health->recoveryRate()));
    }
    if (player.mana) {
        SetText(manaText, std::to_string(player.mana->max()));
        SetText(manaRecovery, std::to_string(player.mana->recoveryRate()));
    }
    SetText(speedText, FixedText(player.speed(), 1));
    if (player.level) SetText(levelText, std::to_string(player.level->current));
    if (player.experience) {
        SetText(currentExperienceText, std::to_string(player.experience->current()));
        SetText(maximumExperienceText, std::to_string(player.experience->max()));
    }
    // The cast gives null both for a missing skills component and for one of another type, so one
    // test covers the two cases.
    if (const auto* skills = dynamic_cast<const PlayerSkills*>(player.skills.get())) {
        SetText(skillExperienceText, std::to_string(skills->skillExperience));
    }
    // Brings combatEffectiveness up to date and therefore has to run before the next line reads
    // it.
    player.CalculateCombatEffectiveness();
    SetText(combatEffectivenessText, std::to_string(player.combatEffectiveness));

    PlayerAttribute* attribute = player.attribute.get();
    // Leaves the attribute texts and the buttons as they were; everything below needs the
    // component.
    if (!attribute) return;
    const int32_t points = attribute->PointsSpendable();
    SetText(attributeText, std::to_string(points));
    SetText(strengthText, std::to_string(attribute->strength));
    SetText(dexterityText, std::to_string(attribute->dexterity));
    SetText(intelligenceText, std::to_string(attribute->intelligence));
    for (int a = 0; a < 3; ++a) {
        const auto which = static_cast<Attribute>(a);
        // The listeners hold their own Ref and test it when clicked, because the component may be
        // gone by then although the button still exists.
        const Ref<PlayerAttribute> owner{attribute};
        SetInteractable(plusOne[a], points > 0);
        // The same limit as "at least 10". With 57 points the buttons for one and ten can be
        // clicked and the one for a hundred cannot.
        SetInteractable(plusTen[a], points > 9);
        SetInteractable(plusHundred[a], points >= 100);
        if (plusOne[a])
            plusOne[a]->onClick.SetListener([owner, which] {
                if (owner) owner->CmdIncrease(which);
            });
        if (plusTen[a])
            plusTen[a]->onClick.SetListener([owner, which] {
                if (owner) owner->CmdIncrease10(which);
            });
        if (plusHundred[a])
            plusHundred[a]->onClick.SetListener([owner, which] {
                if (owner) owner->CmdIncrease100(which);
            });
    }
}

}  // namespace qinglan
