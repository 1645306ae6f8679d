// The character window (hot key T): name, the combat values with every bonus counted, health and mana, level and
// experience, and the attribute points with the buttons that spend one, ten or a hundred of them. The server checks
// every spending again; the buttons only leave out what cannot be paid.
#pragma once

#include <array>

#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIPanel.h"

namespace qinglan {

class UICharacterInfo : public UIPanel {
public:
    Ref<Text> NameText;
    Ref<Text> Career;  // the class's name
    Ref<Text> DamageText;
    Ref<Text> ATKText;
    Ref<Text> PATKText;
    Ref<Text> MATKText;
    Ref<Text> defenseText;
    Ref<Text> healthText;
    Ref<Text> manaText;
    Ref<Text> healthRecovery;
    Ref<Text> manaRecovery;
    Ref<Text> criticalChanceText;
    Ref<Text> blockChanceText;
    Ref<Text> reduceBlockChanceValue;
    Ref<Text> reduceCriticalChanceValue;
    Ref<Text> critDamage;
    Ref<Text> blockStrength;
    Ref<Text> accuracyText;
    Ref<Text> dodgeText;
    Ref<Text> speedText;
    Ref<Text> levelText;
    Ref<Text> currentExperienceText;
    Ref<Text> maximumExperienceText;
    Ref<Text> skillExperienceText;
    Ref<Text> attributeText;
    Ref<Text> strengthText;
    Ref<Text> dexterityText;
    Ref<Text> intelligenceText;
    Ref<Text> WeaponProficiencyText;
    Ref<Text> combatEffectivenessText;
    // By attribute (strength, dexterity, intelligence): the buttons that spend 1, 10 and 100 points on it.
    std::array<Ref<Button>, 3> plusOne;
    std::array<Ref<Button>, 3> plusTen;
    std::array<Ref<Button>, 3> plusHundred;

    UICharacterInfo() { hotKey = Key::T; }
    void Describe(Fields& f) override;

    // "60~111": the least and the most a hit deals before the target's defence.
    static std::string DamageRange(int32_t atk, int32_t mainAttack, int32_t weaponProficiency);
    // "50%": what a block lets through is 10000 ÷ strength percent; the rest is what it stops.
    static std::string BlockStrengthText(int32_t strength);

protected:
    void Refresh(Player& player) override;
};

}  // namespace qinglan
