/*
 * Covers the touch buttons, the keyboard bar and the hotbar data that both of them show. Input
 * arrives either as simulated touches, mouse moves and keys that go through the widgets, or as
 * direct calls and messages to the player's own components. The server's hero then shows the
 * outcome in health, gold, target and bag, which is why most steps settle the stage before
 * checking. The fixtures share ControlsStage, and the bar they read belongs to the client's own
 * player.
 */
#include <gtest/gtest.h>

#include "platform/device/Preferences.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Joystick.h"
#include "ui/ControlsStage.h"
#include "ui/UIPopup.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UIMobileControl.h"
#include "ui/controls/UISetting.h"
#include "ui/controls/UISkillbar.h"
#include "ui/controls/UISkillbarSlot.h"

namespace qinglan::controlstest {
namespace {

using Kind = SkillbarTarget::Kind;

class TouchControls : public ControlsStage {
protected:
    UIMobileControl& touch = On<UIMobileControl>();
    PlayerSkillbar& bar = Own<PlayerSkillbar>();

    // Calls the attack action directly and lets the stage run on, for tests that do not care where
    // the button lies on the screen.
    void Press() {
        touch.Attack();
        stage.Frames();
    }
    // The screen point of a widget's centre, as the last frame laid it out.
    Vec2 CentreOf(std::string_view path) { return Part<RectTransform>(touch, path).screenRect().center(); }
};

TEST_F(TouchControls, TheAttackButtonWorksWhileAnotherFingerHoldsTheStick) {
    // With auto attack off, the wolf's lost health comes from the button press rather than from
    // the client fighting by itself.
    UISetting::autoAttack(client) = false;
    Monster& wolf = stage.Spawn<Monster>("Wolf", {2, 0});
    Target(wolf);
    ASSERT_TRUE(touch.IsShown());

    Input& input = Input::Of(client);
    const Vec2 stick = CentreOf("Panel/Stick");
    input.BeginTouch(0, stick);
    client.Frames();
    // Touch 0 is dragged 70 to the right and stays down until the end of the test, while touch 1
    // presses and releases the attack button.
    input.MoveTouch(0, stick + Vec2{70, 0});
    client.Frames();
    Joystick& joystick = Part<Joystick>(touch, "Panel/Stick");
    ASSERT_GT(joystick.Horizontal(), 0.5f);

    const Vec2 attack = CentreOf("Panel/Attack");
    input.BeginTouch(1, attack);
    stage.Frames();
    input.EndTouch(1);
    stage.Frames();
    EXPECT_GT(joystick.Horizontal(), 0.5f);  // the thumb still steers
    EXPECT_TRUE(stage.RunUntil([&] { return wolf.health->current() < wolf.health->max(); }, 3));
    input.EndTouch(0);
}

TEST_F(TouchControls, OutsideAKillingZoneAnotherPlayerTargetedGivesWayToTheNearestMonster) {
    Player& other = Enter("Other", {1, 1});
    stage.Join(other.object());
    Monster& wolf = stage.Spawn<Monster>("Wolf", {3, 0});
    // The press has to replace a target that is already set, not merely find one where there was
    // none.
    Target(other);
    Press();
    stage.Settle();
    EXPECT_EQ(hero.target.value().get(), &wolf);
}

TEST_F(TouchControls, TheAttackButtonLootsOnlyWithinThirtyLevelsTheInteractButtonAlways) {
    Monster& wolf = DeadWolf({1.5f, 0}, 50);  // level 10
    Target(wolf);
    // 41 against the wolf's level 10 is a gap of 31, one too many, so the press leaves the gold
    // where it is. At 40 the gap is exactly 30 and the loot is taken.
    hero.level->current = 41;
    stage.Settle();
    Press();
    stage.Settle();
    EXPECT_EQ(hero.gold(), 0);

    hero.level->current = 40;
    stage.Settle();
    Press();
    stage.Settle();
    EXPECT_EQ(hero.gold(), 50);
    EXPECT_EQ(Bag().Count(Made("Fang")), 5);

    Monster& second = DeadWolf({-1.2f, 0}, 70);  // nearer than the first, which the button picks first
    Target(second);
    // Back to the gap of 31 that stopped the attack button. Interact loots all the same, and 50 +
    // 70 makes 120.
    hero.level->current = 41;
    stage.Settle();
    touch.Interact();
    stage.Settle();
    EXPECT_EQ(hero.gold(), 120);
}

TEST_F(TouchControls, APotionIsDrunkOnceWhenHealthFallsToHalf) {
    bar.slots[1].reference = "Tonic";
    Put(0, "Tonic", 5);
    // One point above the threshold, so the potion must stay in the bag.
    hero.health->SetCurrent(101);
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 5);

    hero.health->SetCurrent(100);
    // If the client asked again on every frame until the answer came, more than one potion would
    // be gone. One potion gives 100 + 30 = 130.
    stage.Run(0.5);  // longer than the answer takes to come back
    EXPECT_EQ(Bag().slots[0].amount, 4);
    EXPECT_EQ(hero.health->current(), 130);
}

TEST_F(TouchControls, SlotsShowTheirEntriesAndForgetWhatIsGone) {
    bar.slots[1].reference = "Tonic";
    bar.slots[2].reference = "Mend";
    Put(2, "Tonic", 3);
    stage.Settle();
    UISkillbarSlot& potion = *touch.slots[1];
    EXPECT_EQ(potion.object().name, "1");
    EXPECT_EQ(potion.object().tag, "SkillbarSlot");  // a bag slot dropped here reaches the hotbar
    EXPECT_TRUE(potion.amountOverlay->activeSelf());
    EXPECT_EQ(potion.amountText->text, "3");
    EXPECT_TRUE(touch.slots[2]->button->interactable);

    // This was the only Tonic in the bag, so the hotbar entry is cleared and its icon turns fully
    // transparent.
    Bag().slots.Set(2, {});
    stage.Settle();
    EXPECT_EQ(bar.slots[1].reference, "");
    EXPECT_EQ(potion.image->color, (Color{0, 0, 0, 0}));
}

TEST_F(TouchControls, EveryFewThousandPressesThePresenceCheckComesUp) {
    // The first press from 2999 is still free, and the second opens the panel.
    touch.attackButtonCount = 2999;
    Press();
    const Object& check = *On<UIPopup>().LieDetectorPanel;
    EXPECT_FALSE(check.activeSelf());
    Press();
    EXPECT_TRUE(check.activeSelf());
    // The count starts over somewhere between -499 and 500, so the next check is roughly 2,500 to
    // 3,500 presses away and only the bounds can be tested.
    EXPECT_GE(touch.attackButtonCount, -499);
    EXPECT_LE(touch.attackButtonCount, 500);
}

class Hotbar : public ControlsStage {
protected:
    PlayerSkillbar& bar = Own<PlayerSkillbar>();

    // Sends the pair {from, to} to the handler of that name on the client's own player. The name
    // says which kind of slot each number refers to, and the tests read the bar right after the
    // call.
    void Drop(std::string_view handler, int from, int to) {
        OwnPlayer().object().Send(handler, std::array<int32_t, 2>{from, to});
    }
};

TEST_F(Hotbar, ANewCharacterGetsItsLearnedSkillsInOrder) {
    EXPECT_EQ(bar.slots[0].reference, "Strike");
    EXPECT_EQ(bar.slots[1].reference, "Mend");
    EXPECT_EQ(bar.slots[2].reference, "");  // Secret is not learned
    EXPECT_EQ(bar.slots[6].hotKey, Key::F1);
}

TEST_F(Hotbar, DropsFillAndSwapEntriesAndAClearEmptiesOne) {
    Put(3, "Tonic", 2);
    stage.Settle();
    Drop("OnDragAndDrop_InventorySlot_SkillbarSlot", 3, 7);
    EXPECT_EQ(bar.slots[7].reference, "Tonic");
    // Index 2 in the skill list is Secret, which is not learned. A drop still takes it, whereas
    // Load leaves such an entry out.
    Drop("OnDragAndDrop_SkillsSlot_SkillbarSlot", 2, 4);
    EXPECT_EQ(bar.slots[4].reference, "Secret");

    Drop("OnDragAndDrop_SkillbarSlot_SkillbarSlot", 1, 7);
    EXPECT_EQ(bar.slots[1].reference, "Tonic");
    EXPECT_EQ(bar.slots[7].reference, "Mend");
    // Only the entries trade places. The hot key stays with its slot, so slot 1 keeps Digit2 and
    // slot 7 keeps F2.
    EXPECT_EQ(bar.slots[1].hotKey, Key::Digit2);
    EXPECT_EQ(bar.slots[7].hotKey, Key::F2);

    OwnPlayer().object().Send("OnDragAndClear_SkillbarSlot", int32_t{1});
    EXPECT_EQ(bar.slots[1].reference, "");
}

TEST_F(Hotbar, AnEntryDraggedFromTheKeyboardBarOntoATouchButtonTradesPlaces) {
    UISkillbar& keyboard = On<UISkillbar>();
    // The keyboard bar starts switched off and needs frames to build and lay out its slots before
    // their screen rectangles can be read.
    keyboard.object().SetActive(true);
    bar.slots[9].reference = "Strike";
    stage.Frames(2);
    const Vec2 from = keyboard.content->children()[9]->Get<RectTransform>()->screenRect().center();
    const Vec2 to = On<UIMobileControl>().slots[2]->object().Get<RectTransform>()->screenRect().center();

    Input& input = Input::Of(client);
    input.MoveMouse(from);
    client.Frames();
    input.PressMouse();
    client.Frames();
    // The mouse moves in stages with a frame after each, so that press, drag and release are seen
    // as separate events.
    input.MoveMouse((from + to) * 0.5f);
    client.Frames();
    input.MoveMouse(to);
    client.Frames();
    input.ReleaseMouse();
    client.Frames(2);
    EXPECT_EQ(bar.slots[2].reference, "Strike");
    // Touch slot 2 was empty, so trading places leaves slot 9 empty.
    EXPECT_EQ(bar.slots[9].reference, "");
    EXPECT_EQ(bar.slots[9].hotKey, Key::F4);
}

TEST_F(Hotbar, EntriesAreKeptPerCharacterAndWhatCannotBeUsedIsIgnored) {
    Preferences& preferences = Preferences::Of(client);
    preferences.SetString("Hero_skillbar_0", "Mend");
    preferences.SetString("Hero_skillbar_1", "Secret");  // not learned
    preferences.SetString("Hero_skillbar_2", "Tonic");  // not carried
    preferences.SetString("Other_skillbar_3", "Strike");
    // A new character has Mend here, so the slot is cleared first. Otherwise a leftover entry
    // could not be told from a loaded one.
    bar.slots[1].reference.clear();
    bar.Load();
    EXPECT_EQ(bar.slots[0].reference, "Mend");
    EXPECT_EQ(bar.slots[1].reference, "");
    EXPECT_EQ(bar.slots[2].reference, "");
    EXPECT_EQ(bar.slots[3].reference, "");

    bar.slots[5].reference = "Strike";
    bar.Save();
    EXPECT_EQ(preferences.GetString("Hero_skillbar_5"), "Strike");
    // Save writes empty slots as well: a missing key would have returned the fallback "unset".
    EXPECT_EQ(preferences.GetString("Hero_skillbar_9", "unset"), "");
}

TEST_F(Hotbar, TheClientSavesItsBarWhenItStops) {
    const std::filesystem::path file = stage.dataFolder.path() / "preferences";
    Preferences::Of(client).Open(file);
    bar.slots[8].reference = "Mend";
    // Nothing here calls Save, so the entries found by the next peer were written while this
    // client shut down.
    stage.Remove(client);

    Peer& later = stage.AddPeer();
    Preferences::Of(later).Open(file);
    EXPECT_EQ(Preferences::Of(later).GetString("Hero_skillbar_8"), "Mend");
    EXPECT_EQ(Preferences::Of(later).GetString("Hero_skillbar_0"), "Strike");
}

TEST_F(Hotbar, TheKeyboardBarSwitchesItselfOffAndUsesItsKeysOnceSwitchedOn) {
    UISkillbar& keyboard = On<UISkillbar>();
    EXPECT_FALSE(keyboard.object().activeSelf());
    keyboard.object().SetActive(true);
    stage.Frames();
    ASSERT_EQ(keyboard.content->children().size(), 10U);
    EXPECT_EQ(keyboard.content->children()[2]->GetInChildren<Text>()->text, "3");
    EXPECT_EQ(keyboard.content->children()[7]->GetInChildren<Text>()->text, "F2");

    bar.slots[3].reference = "Tonic";
    Put(1, "Tonic", 4);
    hero.health->SetCurrent(50);
    stage.Settle();
    // Digit4 belongs to slot 3, where the Tonic was placed.
    Input::Of(client).PressKey(Key::Digit4);
    stage.Frames();
    Input::Of(client).ReleaseKey(Key::Digit4);
    stage.Settle();
    EXPECT_EQ(Bag().slots[1].amount, 3);
}

}  // namespace
}  // namespace qinglan::controlstest
