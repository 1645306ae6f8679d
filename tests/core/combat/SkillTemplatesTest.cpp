/*
 * Skills are loaded from YAML through a type registry and then questioned directly against one
 * caster in a small world. The fixture hands that caster a weapon and health, and a test changes
 * weapon, mana or health before it asks the skill again. Loaded skills are const and reached by
 * name, so tests that need other field values build a skill of their own on the stack. The
 * duplicate-name test works without the fixture, because it reads the problems that loading
 * reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/combat/CombatFixture.h"
#include "core/skills/templates/AreaBuffSkill.h"
#include "core/skills/templates/AreaDamageSkill.h"
#include "core/skills/templates/TargetDamageSkill.h"
#include "items/Equipment.h"
#include "platform/view/Audio.h"
#include "platform/view/AudioSource.h"

namespace qinglan::combat {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Equipment with its state in public fields, so a test swaps the weapon by assignment. The
// fighter's YAML names it as combat::Armory, which is why it must be in the registry before the
// content loads.
class Armory : public Equipment {
public:
    std::string weapon;
    std::vector<std::pair<std::string, int>> slots;

    std::string GetEquippedWeaponCategory() const override { return weapon; }
    // The first slot that matches the whole category wins. A slot whose amount has fallen to 0 or
    // below is passed over, so a used-up item reads as missing and gives -1.
    int GetItemIndexByCategory(std::string_view category) const override {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].second > 0 && slots[i].first == category) return static_cast<int>(i);
        }
        return -1;
    }
    // The amount is not held at zero. An index of -1 turns into a huge size_t, on which at()
    // throws instead of writing outside the slots.
    void DecreaseAmountAt(int index, int amount) override { slots.at(static_cast<size_t>(index)).second -= amount; }
};

TypeRegistry TemplateTypes() {
    TypeRegistry types = CombatTypes();
    AddCombatTypes(types);
    types.Add<Armory>();
    return types;
}

// The literal is joined straight onto the text from FighterYaml, so its first line continues
// whatever document that text leaves open. What the skills leave out matters as much as what they
// set: Quake has no effectRange, Rally no skillName, and Toughness lists one bonus type twice. The
// tests below depend on those gaps.
std::shared_ptr<const Content> TemplateContent() {
    return ContentOf(TemplateTypes(), FighterYaml("Fighter", "combat::Fighter", "combat::Armory:\n") + R"(name: Popup
---
kind: TargetDamageSkill
name: Slash
toolTip: "{NAME} Lv{LEVEL}: {DAMAGE}+{DAMAGERATE}% in {CASTRANGE}m, {MANACOSTS} mana, {CASTTIME}; stun {STUNCHANCE}% for {STUNTIME}s; again in {COOLDOWN}. {NAME}"
manaCosts: { baseValue: 10, bonusPerLevel: 5 }
castRange: { baseValue: 1.5, bonusPerLevel: 0.25 }
castTime: { baseValue: 0.5 }
cooldown: { baseValue: 90 }
damage: { baseValue: 7, bonusPerLevel: 3 }
stunChance: { baseValue: 0.125 }
stunTime: { baseValue: 1.25 }
requiredWeaponCategory: Sword
---
kind: PassiveSkill
name: Toughness
skillName: 坚韧
predecessor: Slash
predecessorLevel: 3
toolTip: "{CRITICALCHANCEBONUS} {BLOCKCHANCEBONUS} {SPEEDBONUS} {DAMAGEBONUS} {LOWERINGBLOCKCHANCE} {CRITDAMAGE} {POTIONBONUSPERCENT} {BONUSGATHERINGSPEED}"
critDamage: { baseValue: 20 }
GatheringSpeedBonus: { baseValue: 0.5 }
damageBonus: { baseValue: 99 }
intSkillBonus:
  - { bonusType: 伤害, intBonus: { baseValue: 5 } }
  - { bonusType: 伤害, intBonus: { baseValue: 8 } }
floatSkillBonus:
  - { bonusType: 突破格挡, floatBonus: { baseValue: 0.1 } }
  - { bonusType: 暴击, floatBonus: { baseValue: 0.125, bonusPerLevel: 0.25 } }
  - { bonusType: 速度, floatBonus: { baseValue: 1.5 } }
  - { bonusType: 药水回复, floatBonus: { baseValue: 2.5 } }
---
kind: AreaBuffSkill
name: Rally
toolTip: "{NAME} {BUFFTIME} {ATKBONUSPERCENT}"
buffTime: { baseValue: 30, bonusPerLevel: 30 }
intSkillBonus: [{ bonusType: 百分比攻击, intBonus: { baseValue: 10 } }]
---
kind: AreaDamageSkill
name: Quake
castRange: { baseValue: 4, bonusPerLevel: 1 }
---
kind: AreaDamageSkill
name: Sweep
castRange: { baseValue: 4 }
effectRange: { baseValue: 2 }
)");
}

class Templates : public testing::Test {
protected:
    // Declaration order counts here: the caster is made in the world and the armory is looked up
    // on the caster.
    TestWorld world{TemplateContent()};
    Fighter& caster = world.Make<Fighter>("Fighter");
    Armory& armory = *caster.object().Get<Armory>();

    template <class T>
    const T& Skill(std::string_view name) {
        // The result is dereferenced at once, so the name must belong to a skill of kind T in
        // TemplateContent.
        return *world.content().Find<T>(name);
    }

    void SetUp() override {
        caster.equipment = &armory;
        caster.health->SetCurrent(100);
        // Longer than the "Sword" that Slash requires, so a passing check shows that the
        // categories need not be equal.
        armory.weapon = "SwordLong";
    }
};

TEST_F(Templates, TheSelfCheckWantsLifeManaAndTheRightWeapon) {
    const auto& slash = Skill<TargetDamageSkill>("Slash");
    caster.mana->SetCurrent(20);
    EXPECT_TRUE(slash.CheckSelf(caster, 3));  // 10 + 2 × 5, exactly enough
    // Level 4 costs 10 + 3 × 5 = 25, five more than the caster has.
    EXPECT_FALSE(slash.CheckSelf(caster, 4));

    // Mana is still 20 and level 1 costs 10, so the weapon alone can cause the refusal.
    armory.weapon = "Bow";
    EXPECT_FALSE(slash.CheckSelf(caster, 1));
    armory.weapon = "";
    EXPECT_FALSE(slash.CheckSelf(caster, 1));

    // Weapon and mana are now sufficient, which leaves zero health as the reason to refuse.
    armory.weapon = "Sword";
    caster.health->SetCurrent(0);
    caster.mana->SetCurrent(100);
    EXPECT_FALSE(slash.CheckSelf(caster, 1));
}

TEST_F(Templates, ABlankWeaponRequirementIsNone) {
    armory.weapon = "";
    EXPECT_TRUE(Skill<PassiveSkill>("Toughness").CheckWeapon(caster));
    // A requirement of blanks only is none either; the caster is no player, yet the weapon check does not care.
    TargetDamageSkill blank;
    blank.requiredWeaponCategory = "   ";
    EXPECT_TRUE(blank.CheckWeapon(caster));
}

TEST_F(Templates, TooltipsFillEveryPlaceholder) {
    // Level 2 adds one bonus step: damage 7 + 3 = 10, range 1.5 + 0.25 = 1.75, mana 10 + 5 = 15.
    // The 90 seconds are split into minutes and seconds, and {NAME} is filled at both of its
    // places. Slash has no predecessor, so passing true adds no requirement line.
    EXPECT_EQ(Skill<TargetDamageSkill>("Slash").ToolTip(2, true),
              "Slash Lv2: 10+100% in 1.75m, 15 mana, 0.50s; stun 12% for 1.3s; again in 1m 30s. Slash");
    // Halves go to the even neighbour; the requirement names the predecessor's shown name.
    EXPECT_EQ(Skill<PassiveSkill>("Toughness").ToolTip(1), "12 0 1.50 8 10 20 2.5 0.5");
    // The critical chance grows to 0.125 + 0.25 = 0.375, and 37.5 is shown as 38, whereas 12.5 at
    // level 1 became 12. Passing true appends the predecessor line.
    EXPECT_EQ(Skill<PassiveSkill>("Toughness").ToolTip(2, true),
              "38 0 1.50 8 10 20 2.5 0.5\n<b><i>前置技能: Slash Lv 3 </i></b>");
    // 30 + 30 seconds make a full minute, and the seconds part is dropped when it is zero.
    EXPECT_EQ(Skill<AreaBuffSkill>("Rally").ToolTip(2), " 1m 10");  // its name was never authored
}

TEST_F(Templates, LoadingCopiesTheAuthoredBonusListsIntoTheFields) {
    const auto& toughness = Skill<PassiveSkill>("Toughness");
    EXPECT_EQ(toughness.damageBonus.baseValue, 8);  // the later entry of a type wins over the field's own value
    // The 突破格挡 entry goes to the lowering field and must not leak into the similarly named block
    // chance, which stays 0.
    EXPECT_FLOAT_EQ(toughness.loweringBlockChanceBonus.baseValue, 0.1f);
    EXPECT_FLOAT_EQ(toughness.blockChanceBonus.baseValue, 0);
    EXPECT_EQ(toughness.critDamage.baseValue, 20);  // authored, and no entry replaced it
    EXPECT_FLOAT_EQ(toughness.GatheringSpeedBonus.baseValue, 0.5f);
    EXPECT_EQ(toughness.skillName, "坚韧");
    EXPECT_EQ(Skill<AreaBuffSkill>("Rally").skillName, "");  // a bonus skill's name is authored
    // Slash authors no skillName, and the field holds its asset name.
    EXPECT_EQ(Skill<TargetDamageSkill>("Slash").skillName, "Slash");

    // An area with no range of its own reaches as far as the skill.
    EXPECT_FLOAT_EQ(Skill<AreaDamageSkill>("Quake").effectRange.Get(2), 5);
    // Quake took over the growth of its cast range too, 4 + 1 = 5 at level 2, while Sweep keeps
    // its authored 2 although its cast range is 4.
    EXPECT_FLOAT_EQ(Skill<AreaDamageSkill>("Sweep").effectRange.Get(2), 2);
}

TEST_F(Templates, APassiveSkillIsNeverCast) {
    const auto& toughness = Skill<PassiveSkill>("Toughness");
    // A place away from the origin, so that a destination left at its initial zero would be
    // noticed.
    caster.object().SetPosition({3, 4});
    Vec2 destination{};
    EXPECT_FALSE(toughness.CheckTarget(caster));
    EXPECT_FALSE(toughness.CheckDistance(caster, 1, destination));
    EXPECT_EQ(destination, Vec2(3, 4));
}

// Records the path of each one-shot clip and ignores Play and Stop, so a sound started through
// Play would leave the list empty.
class Speaker : public AudioOutput {
public:
    std::vector<std::string> played;

    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void PlayOneShot(const AudioClip& clip, float, MixerGroup) override { played.push_back(clip.path()); }
    void SetGroupVolume(MixerGroup, float) override {}
};

TEST_F(Templates, ACastStartsWithItsSoundOverWhateverPlays) {
    auto speaker = std::make_shared<Speaker>();
    Audio::Of(world).output = speaker;
    // Built here because the cast sound is changed between casts, which the const skills of the
    // content do not allow.
    TargetDamageSkill loud;
    loud.OnCastStarted(caster);  // no source to play it on
    caster.audioSource = &caster.object().Add<AudioSource>();
    loud.OnCastStarted(caster);  // nothing to play
    loud.castSound = AudioClip{"sound/whoosh.ogg"};
    loud.OnCastStarted(caster);
    // Three casts and one entry: the two earlier calls had to return without playing anything.
    EXPECT_THAT(speaker->played, ElementsAre("sound/whoosh.ogg"));
}

TEST(SkillRegistry, TwoSkillsOfOneNameStopTheStart) {
    // The two skills are of different kinds, so names must be unique across skill kinds and not
    // just within one.
    const std::vector<std::string> problems =
        ProblemsOf(TemplateTypes(), "{ kind: TargetDamageSkill, name: Hit }\n---\n{ kind: PassiveSkill, name: Hit }");
    // An assertion rather than an expectation, because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], HasSubstr("Resources folder contains multiple ScriptableSkills with the name Hit. If you "
                                       "are using subfolders like 'Warrior/NormalAttack' and 'Archer/NormalAttack', "
                                       "then rename them to 'Warrior/(Warrior)NormalAttack' and "
                                       "'Archer/(Archer)NormalAttack' instead."));
}

}  // namespace
}  // namespace qinglan::combat
