/*
 * Checks the equipment, skills and character windows of one client, and the window that shows
 * another player's gear. Each test changes the player's state on the server, settles the stage and
 * reads the widgets, or clicks a widget, settles and reads the state back. Clicks raise onClick
 * directly, so a button that is not interactable can still be fired to show that nothing comes of
 * it. Many tests keep references to slot widgets across several Settles, which holds only while
 * the windows update their slots in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/combat/Combat.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/gem/PlayerGem.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "ui/PanelStage.h"
#include "ui/character/UICharacterInfo.h"
#include "ui/character/UIEquipment.h"
#include "ui/character/UISkills.h"

namespace qinglan::uitest {
namespace {

class CharacterPanels : public PanelStage {};

TEST_F(CharacterPanels, ASwordDraggedFromTheBagIsWornAndShownInItsSlot) {
    UIEquipment& gear = On<UIEquipment>();
    gear.Show();
    Put(2, "Sword", 1);
    stage.Settle();
    // Taken before the sword is worn, so the check needs only a rise and not the sword's exact
    // attack.
    const int bare = ann.combat->ATK();
    // The pair is source and destination: bag slot 2 to equipment slot 0, which takes weapons.
    Own<PlayerEquipment>().OnDragAndDrop_InventorySlot_EquipmentSlot({2, 0});
    stage.Settle();
    EXPECT_GT(ann.combat->ATK(), bare);
    EXPECT_TRUE(Bag().slots[2].isEmpty());

    ASSERT_EQ(gear.content->children().size(), 2U);
    const UIEquipmentSlot& weapon = *gear.content->children()[0]->Get<UIEquipmentSlot>();
    EXPECT_EQ(weapon.parts.image->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(weapon.parts.rarityImage->color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(weapon.categoryOverlay->activeSelf());
    EXPECT_EQ(weapon.categoryText->text, "Weapon");
    // A slot that takes nothing in particular names no category.
    const UIEquipmentSlot& any = *gear.content->children()[1]->Get<UIEquipmentSlot>();
    EXPECT_FALSE(any.categoryOverlay->activeSelf());
    EXPECT_EQ(any.parts.image->color, (Color{0, 0, 0, 0}));
}

TEST_F(CharacterPanels, TheSkillsWindowLearnsUpgradesAndCasts) {
    UISkills& window = On<UISkills>();
    window.Show();
    stage.Settle();
    const int rally = ann.skills->GetSkillIndexByName("Rally");
    // Rows stand in the order of the player's skills, so a skill's index is also its row's.
    const UISkillSlot& slot = *window.content->children().at(rally)->Get<UISkillSlot>();
    // Not learned, and the experience to learn it is missing.
    EXPECT_TRUE(slot.upgradeButton->object().activeSelf());
    EXPECT_FALSE(slot.upgradeButton->interactable);
    EXPECT_FALSE(slot.button->interactable);
    EXPECT_FALSE(slot.cooldownOverlay->activeSelf());

    Skills().skillExperience = 25;
    stage.Settle();
    ASSERT_TRUE(slot.upgradeButton->interactable);
    EXPECT_EQ(slot.upgradeText->text, "学习");
    EXPECT_EQ(window.skillExperienceText->text, "25");
    slot.upgradeButton->onClick.Invoke();
    stage.Settle();
    ASSERT_EQ(ann.skills->skills[rally].level, 1);
    EXPECT_EQ(slot.upgradeText->text, "升级");
    // Learned, but short of the experience for the next level: the waiting button still says what it will do.
    const int64_t kept = Skills().skillExperience;
    Skills().skillExperience = 0;
    stage.Settle();
    EXPECT_FALSE(slot.upgradeButton->interactable);
    EXPECT_EQ(slot.upgradeText->text, "升级");
    Skills().skillExperience = kept;
    stage.Settle();
    slot.upgradeButton->onClick.Invoke();
    stage.Settle();
    ASSERT_EQ(ann.skills->skills[rally].level, 2);
    // At its highest level there is nothing left to learn.
    EXPECT_FALSE(slot.upgradeButton->object().activeSelf());
    EXPECT_THAT(slot.descriptionText->text, testing::Not(testing::HasSubstr("需要等级")));

    // A passive skill is never cast; a learned active one is.
    const int focus = ann.skills->GetSkillIndexByName("Focus");
    EXPECT_FALSE(window.content->children().at(focus)->Get<UISkillSlot>()->button->interactable);
    const int aim = ann.skills->GetSkillIndexByName("Aim");
    const UISkillSlot& aimSlot = *window.content->children().at(aim)->Get<UISkillSlot>();
    // Gives the skill something to be aimed at before its button is expected to be on.
    Monster& wolf = stage.Spawn<Monster>("Wolf", {2, 0});
    ann.target = Ref<Entity>{&wolf};
    stage.Settle();
    ASSERT_TRUE(aimSlot.button->interactable);
    aimSlot.button->onClick.Invoke();
    ASSERT_TRUE(stage.RunUntil([&] { return ann.state() == EntityState::casting; }, 2));
    EXPECT_EQ(ann.skills->currentSkill, aim);
}

TEST_F(CharacterPanels, AttributeButtonsAskForThePointsTheySpend) {
    UICharacterInfo& info = On<UICharacterInfo>();
    info.Show();
    PlayerAttribute& attribute = *ann.attribute;
    ann.level->current = 40;
    stage.Settle();
    // Read while nothing is spent, this is the whole grant of level 40. Setting strength to
    // granted - 9 then leaves 9 points to spend. The grant has to be at least 100, or the last
    // case would need a negative strength.
    const int granted = attribute.PointsSpendable();
    struct Case {
        int points;
        bool one, ten, hundred;
    };
    // The cases stand on both sides of each threshold: a button is on when the points left cover
    // what it spends, so 9 allows one and 10 allows ten.
    for (const Case c : {Case{0, false, false, false}, Case{9, true, false, false}, Case{10, true, true, false},
                         Case{99, true, true, false}, Case{100, true, true, true}}) {
        SCOPED_TRACE(c.points);
        attribute.strength = granted - c.points;  // what is spent is no longer there to spend
        stage.Settle();
        EXPECT_EQ(info.attributeText->text, std::to_string(c.points));
        EXPECT_EQ(info.plusOne[0]->interactable, c.one);
        EXPECT_EQ(info.plusTen[0]->interactable, c.ten);
        EXPECT_EQ(info.plusHundred[0]->interactable, c.hundred);
    }
    attribute.strength = 0;
    stage.Settle();
    // Index 0 is the strength row in each of the button lists.
    info.plusTen[0]->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(attribute.strength, 10);
    EXPECT_EQ(attribute.PointsSpendable(), granted - 10);
}

TEST_F(CharacterPanels, RingsShowFromLevelNinetyAndAClickTakesOneOff) {
    UIEquipment& gear = On<UIEquipment>();
    gear.Show();
    // The ring is already worn at level 89, so the level alone decides whether the panel shows.
    ann.jewelry->Ring1 = ItemSlot(Made("Loop"), 1);
    ann.level->current = 89;
    stage.Settle();
    EXPECT_FALSE(gear.jewelryPanel->activeSelf());

    ann.level->current = 90;
    stage.Settle();
    ASSERT_TRUE(gear.jewelryPanel->activeSelf());
    EXPECT_EQ(gear.ring1Slot->parts.image->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(gear.ring2Slot->parts.image->color, (Color{0, 0, 0, 0}));
    gear.ring2Slot->parts.button->onClick.Invoke();  // an empty finger asks for nothing
    gear.ring1Slot->parts.button->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.jewelry->Ring1.value().amount, 0);
    // The ring goes back to the bag rather than being lost, and lands in the first slot, which was
    // empty.
    EXPECT_EQ(Bag().slots[0].item.name(), "Loop");
}

TEST_F(CharacterPanels, EachSlotShowsTheGemOfItsSocketAndOnlyTheOwnersWindowTakesItOut) {
    UIEquipment& gear = On<UIEquipment>();
    gear.Show();
    PlayerGem& gems = *ann.object().Get<PlayerGem>();
    // Sockets are matched to equipment slots by index, so two are made for the two slots of this
    // stage.
    for (int i = 0; i < 2; ++i) gems.slots.Add({});  // the store makes eight on a load
    gems.slots.Set(1, ItemSlot(Made("Garnet"), 1));
    stage.Settle();
    const UIEquipmentSlot& first = *gear.content->children().at(0)->Get<UIEquipmentSlot>();
    const UIEquipmentSlot& second = *gear.content->children().at(1)->Get<UIEquipmentSlot>();
    EXPECT_EQ(first.gemImage->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(second.gemImage->color, (Color{1, 1, 1, 1}));
    first.gemButton->onClick.Invoke();  // an empty socket asks for nothing
    stage.Settle();
    EXPECT_EQ(gems.slots[1].amount, 1);

    // Another's gear shows his gems, but its corner reaches neither his sockets nor the looker's.
    Player& bob = Enter("Bob", {2, 0});
    stage.Join(bob.object());
    PlayerGem& bobsGems = *bob.object().Get<PlayerGem>();
    for (int i = 0; i < 2; ++i) bobsGems.slots.Add({});
    // Bob's garnet sits at the same index as Ann's. A click in the wrong window would therefore
    // empty a socket whichever player the command reached, and both amounts are checked after it.
    bobsGems.slots.Set(1, ItemSlot(Made("Garnet"), 1));
    ann.target = Ref<Entity>{&bob};
    stage.Settle();
    UITargetEquipment& look = On<UITargetEquipment>();
    look.Toggle();
    stage.Frames();
    ASSERT_TRUE(look.panel->activeSelf());
    const UIEquipmentSlot& hisFirst = *look.content->children().at(0)->Get<UIEquipmentSlot>();
    const UIEquipmentSlot& hisSecond = *look.content->children().at(1)->Get<UIEquipmentSlot>();
    EXPECT_EQ(hisFirst.gemImage->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(hisSecond.gemImage->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(hisSecond.gemButton->interactable);
    // Fired although the button is off, so the handler too must leave both players' sockets alone.
    hisSecond.gemButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(gems.slots[1].amount, 1);
    EXPECT_EQ(bobsGems.slots[1].amount, 1);

    // The same click in Ann's own window does work: her garnet leaves the socket for her bag and
    // the slot's picture turns transparent.
    second.gemButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(gems.slots[1].amount, 0);
    EXPECT_EQ(Bag().slots[0].item.name(), "Garnet");
    EXPECT_EQ(second.gemImage->color, (Color{0, 0, 0, 0}));
}

TEST_F(CharacterPanels, TheSkinButtonShowsWhileASkinIsWornAndTakesItOff) {
    UIEquipment& gear = On<UIEquipment>();
    gear.Show();
    stage.Settle();
    EXPECT_FALSE(gear.removeSkinButton->object().activeSelf());
    // Set on the server without any window, so the button has to follow the worn skin and not a
    // click.
    ann.jewelry->skin = ItemSlot(Made("Veil"), 1);
    stage.Settle();
    ASSERT_TRUE(gear.removeSkinButton->object().activeSelf());
    gear.removeSkinButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.jewelry->skin.value().amount, 0);
    EXPECT_EQ(Bag().slots[0].item.name(), "Veil");
    EXPECT_FALSE(gear.removeSkinButton->object().activeSelf());
}

TEST_F(CharacterPanels, TheInfoWindowNamesTheCareerAndShowsItsBonus) {
    UICharacterInfo& info = On<UICharacterInfo>();
    info.Show();
    ann.level->current = 30;
    stage.Settle();
    EXPECT_EQ(info.Career->text, "追踪者");
    // Text and chance are both kept from before the career changes, one for the window and one for
    // the value behind it.
    const std::string withCareer = info.criticalChanceText->text;
    const float chance = ann.combat->criticalChance();

    ann.career = 3;  // a career the table lacks: no bonus, and the class's own name
    stage.Settle();
    EXPECT_NEAR(chance - ann.combat->criticalChance(), 0.06f, 1e-6f);  // 0.002 a level at level 30
    EXPECT_NE(info.criticalChanceText->text, withCareer);
    EXPECT_NE(info.Career->text, "追踪者");
}

TEST(CharacterValues, DamageRangeAndBlockStrength) {
    // The first number is added to both ends: 10 + 50 gives 60 and 10 + 101 gives 111, so the
    // upper bound is passed before the lower one.
    EXPECT_EQ(UICharacterInfo::DamageRange(10, 101, 50), "60~111");
    // The texts fit 100 minus 10000 / value in whole numbers: 200 gives 100 - 50 = 50, and 150
    // gives 100 - 66 = 34, where the exact share is 33.3. Zero cannot be divided by and reads
    // 100%.
    EXPECT_EQ(UICharacterInfo::BlockStrengthText(0), "100%");
    EXPECT_EQ(UICharacterInfo::BlockStrengthText(200), "50%");
    EXPECT_EQ(UICharacterInfo::BlockStrengthText(150), "34%");
}

}  // namespace
}  // namespace qinglan::uitest
