/*
 * Changes a player's state on the server, lets it reach that player's client, and reads the result
 * back from the heads-up widgets drawn there. Most tests follow the same path: write to `ann`,
 * call `stage.Settle()`, then look at the fill, text or active flag of a widget found with
 * `On<T>()`. Where a button is pressed or a skill is used, control runs the other way, from the
 * client to the server and back. Widgets are read only after frames or a settle, since a change on
 * the server is not yet on the client's screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/PanelStage.h"
#include "ui/character/UIEquipment.h"
#include "ui/hud/CameraMMO2D.h"
#include "ui/hud/HudControls.h"
#include "ui/hud/UIBuffs.h"
#include "ui/hud/UITarget.h"
#include "ui/hud/UIVitals.h"

namespace qinglan::uitest {
namespace {

class Hud : public PanelStage {};

TEST_F(Hud, VitalsAndExperienceFollowTheSyncedValues) {
    ann.health->SetCurrent(40);
    ann.experience->SetCurrent(50);
    stage.Settle();
    const UIHealthMana& vitals = On<UIHealthMana>();
    EXPECT_TRUE(vitals.IsShown());
    // 40 of a maximum of 100 fills 0.4 of the bar; the text on the next line shows both numbers.
    EXPECT_FLOAT_EQ(vitals.healthSlider->fillAmount, 0.4f);
    EXPECT_EQ(vitals.healthStatus->text, "40 / 100");
    // The pool was never filled: an empty bar, not a full one.
    EXPECT_EQ(vitals.manaSlider->fillAmount, 0);
    EXPECT_EQ(vitals.manaStatus->text, "0 / 50");
    const UIExperienceBar& experience = On<UIExperienceBar>();
    // The expected text comes from the same formatter the bar is compared against, so the check
    // for the prefix "50/" below pins the number itself.
    EXPECT_EQ(experience.statusText->text, ExperienceStatus(50, ann.experience->max(), ann.experience->Percent()));
    EXPECT_THAT(experience.statusText->text, testing::StartsWith("50/"));

    // The server has the same objects and no local player: they stay hidden there.
    EXPECT_FALSE(stage.server.FindAll<UIHealthMana>().front()->IsShown());
}

// The share is passed in as a fraction, separate from the two amounts: 0.5 is written as 50.00%,
// and zero keeps its two decimals.
TEST_F(Hud, ExperienceTextAlwaysHasTwoDecimals) {
    EXPECT_EQ(ExperienceStatus(1500, 3000, 0.5f), "1500/3000(50.00%)");
    EXPECT_EQ(ExperienceStatus(0, 100, 0), "0/100(0.00%)");
}

TEST_F(Hud, TheCastBarShowsOnlyACastThatTakesTimeAndWantsABar) {
    Monster& wolf = stage.Spawn<Monster>("Wolf", {2, 0});
    ann.target = Ref<Entity>{&wolf};
    stage.Settle();
    const UICastBar& bar = On<UICastBar>();
    PlayerSkills& own = Own<PlayerSkills>();
    // The client's own copy of Ann. The waits below watch its state rather than the server's,
    // because the bar is drawn from what the client knows.
    const Player& seen = *client.See(ann);

    // A long cast with a bar: it fills as the cast goes on.
    own.TryUse(ann.skills->GetSkillIndexByName("Aim"));
    ASSERT_TRUE(stage.RunUntil([&] { return seen.state() == EntityState::casting; }, 1));
    // The wait ends as soon as the state is seen, so the bar gets further frames to react before
    // it is read.
    stage.Frames();
    ASSERT_TRUE(bar.panel->activeSelf());
    EXPECT_EQ(bar.skillNameText->text, "瞄准");
    // Anything from 1.0s to 2.9s passes, so the test does not depend on how many frames went by
    // before this line.
    EXPECT_THAT(bar.progressText->text, testing::MatchesRegex("[12]\\.[0-9]s"));
    // Taken as a plain number, since the slider goes on changing while the stage runs.
    const float early = bar.slider->fillAmount;
    stage.Run(1);
    EXPECT_GT(bar.slider->fillAmount, early);
    ASSERT_TRUE(stage.RunUntil([&] { return seen.state() != EntityState::casting; }, 3));
    stage.Frames();
    EXPECT_FALSE(bar.panel->activeSelf());

    // An instant skill, and a long one whose template wants no bar, show none at any time.
    for (const char* skill : {"Flash", "Hidden"}) {
        SCOPED_TRACE(skill);
        own.TryUse(ann.skills->GetSkillIndexByName(skill));
        bool everShown = false;
        bool everCast = false;
        // The loop ends once a cast has been seen and is over again. An instant skill may never
        // show the casting state on the client, and then all 200 turns run. The panel is looked at
        // on every turn, so a bar that appears only briefly still fails the test.
        for (int frame = 0; frame < 200 && !(everCast && seen.state() != EntityState::casting); ++frame) {
            stage.Frames();
            everShown = everShown || bar.panel->activeSelf();
            everCast = everCast || seen.state() == EntityState::casting;
        }
        EXPECT_FALSE(everShown);
    }
}

TEST_F(Hud, BuffsComeAndGoWithTheSyncedList) {
    const auto& rally = *stage.server.content().Find<BuffSkill>("Rally");
    // Added on the server with the present moment as its start, so the time that passes in the
    // settle below is already missing from the bar: about 0.98 instead of 1.
    ann.skills->AddOrRefreshBuff(Buff(rally, 1, ann.now()));
    stage.Settle();
    const UIBuffs& buffs = On<UIBuffs>();
    // Must hold before the first child is taken on the next line.
    ASSERT_EQ(buffs.panel->children().size(), 1U);
    const UIBuffSlot& slot = *buffs.panel->children()[0]->Get<UIBuffSlot>();
    EXPECT_NEAR(slot.slider->fillAmount, 0.98f, 0.01f);

    // Run out on the client's clock before the server takes it away: an empty bar, never a negative one.
    stage.Run(10.5);
    // `slot` refers to a component of the first child, so it may be read only while the panel
    // still has a child.
    if (!buffs.panel->children().empty()) {
        EXPECT_EQ(slot.slider->fillAmount, 0);
    }
    // Cleaning up on the server drops the buff that has run out; the client's row goes once the
    // shortened list has been synced.
    ann.skills->CleanupBuffs();
    stage.Settle();
    EXPECT_TRUE(buffs.panel->children().empty());
}

TEST_F(Hud, TheTargetFrameNamesTheTargetAndItsLootOwner) {
    Monster& wolf = stage.Spawn<Monster>("Wolf", {1, 0});
    ann.target = Ref<Entity>{&wolf};
    stage.Settle();
    const UITarget& frame = On<UITarget>();
    ASSERT_TRUE(frame.panel->activeSelf());
    EXPECT_EQ(frame.nameText->text, "灰狼 lv.4");
    // For a monster nobody has hit the owner line is present but empty. This differs from a player
    // as target, where the line itself is switched off.
    EXPECT_TRUE(frame.attackText->object().activeSelf());
    EXPECT_EQ(frame.attackText->text, "");
    EXPECT_FLOAT_EQ(frame.healthSlider->fillAmount, 1);

    // The hit does two things the frame has to show: it makes Ann the loot owner and it lowers the
    // health bar. How far the bar drops is left open.
    ann.combat->DealDamageAt(wolf, 25);
    stage.Settle();
    EXPECT_EQ(frame.attackText->text, "归属：Ann");
    EXPECT_LT(frame.healthSlider->fillAmount, 1);

    // Another player has no loot owner; oneself is never shown.
    Player& bob = Enter("Bob", {2, 0});
    stage.Join(bob.object());
    ann.target = Ref<Entity>{&bob};
    stage.Settle();
    EXPECT_EQ(frame.nameText->text, "Bob lv.1");
    EXPECT_FALSE(frame.attackText->object().activeSelf());
    // With oneself as target the whole panel goes, not just the owner line.
    ann.target = Ref<Entity>{&ann};
    stage.Settle();
    EXPECT_FALSE(frame.panel->activeSelf());
}

TEST_F(Hud, ALookAtAPlayersGearClosesWhenTheTargetIsNoLongerALivingPlayer) {
    Player& bob = Enter("Bob", {2, 0});
    Bag(bob).slots.Set(0, ItemSlot(Made("Sword"), 1));
    stage.Join(bob.object());
    ann.target = Ref<Entity>{&bob};
    stage.Settle();
    // Moves the sword from bag slot 0 to equipment slot 0, which is why the look below finds it in
    // its first child.
    bob.object().Get<PlayerEquipment>()->SwapInventoryEquip(0, 0);
    stage.Settle();
    const UITarget& frame = On<UITarget>();
    const UITargetEquipment& look = On<UITargetEquipment>();
    ASSERT_TRUE(frame.equipmentButton->object().activeSelf());
    frame.equipmentButton->onClick.Invoke();
    stage.Frames();
    ASSERT_TRUE(look.panel->activeSelf());
    const UIEquipmentSlot& sword = *look.content->children().at(0)->Get<UIEquipmentSlot>();
    EXPECT_EQ(sword.parts.image->color, (Color{1, 1, 1, 1}));
    // Shown, never taken: another's gear can be neither dragged nor dropped on.
    EXPECT_FALSE(sword.parts.dragAndDropable->dragable);
    EXPECT_FALSE(sword.parts.dragAndDropable->dropable);

    // First way to close: the new target is not a player, so both the open look and the button
    // that opens it go away.
    Monster& wolf = stage.Spawn<Monster>("Wolf", {3, 0});
    ann.target = Ref<Entity>{&wolf};
    stage.Settle();
    EXPECT_FALSE(look.panel->activeSelf());
    EXPECT_FALSE(frame.equipmentButton->object().activeSelf());

    ann.target = Ref<Entity>{&bob};
    stage.Settle();
    frame.equipmentButton->onClick.Invoke();
    stage.Frames();
    ASSERT_TRUE(look.panel->activeSelf());
    // Second way to close: the target is still Bob, and only his health has changed.
    bob.health->SetCurrent(0);
    stage.Settle();
    EXPECT_FALSE(look.panel->activeSelf());
}

TEST_F(Hud, TheRespawnButtonIsThereOnlyWhileDeadAndBringsThePlayerBack) {
    stage.Settle();
    const UIRespawn& respawn = On<UIRespawn>();
    EXPECT_FALSE(respawn.panel->activeSelf());
    ann.health->SetCurrent(0);
    stage.Settle();
    ASSERT_TRUE(respawn.panel->activeSelf());
    respawn.button->onClick.Invoke();
    // `ann` is the server's player, so the wait proves that the click on the client reached the
    // server and was carried out there.
    ASSERT_TRUE(stage.RunUntil([&] { return ann.health->current() > 0; }, 5));
    stage.Settle();
    EXPECT_FALSE(respawn.panel->activeSelf());
}

TEST_F(Hud, LatencyColoursAndZoomStepsStopAtTheirEnds) {
    Camera& camera = client.CreateObject("Minimap").Add<Camera>();
    UIMinimap& minimap = client.CreateObject("MinimapButtons").Add<UIMinimap>();
    // The minimap object is built bare here, so its camera has to be assigned by hand before a
    // zoom step.
    minimap.minimapCamera = &camera;
    camera.size = 5;
    minimap.ZoomIn();
    // 5 is the near end, so a step in changes nothing. From 48 a step out stops at 50, the far
    // end.
    EXPECT_EQ(camera.size, 5);
    camera.size = 48;
    minimap.ZoomOut();
    EXPECT_EQ(camera.size, 50);

    const UILatency latency;
    EXPECT_EQ(latency.ColorFor(0.3), latency.goodColor);
    // The bound belongs to the better colour: exactly 2.0 is still okay, and 2.001 is the first
    // value tested beyond it.
    EXPECT_EQ(latency.ColorFor(2.0), latency.okayColor);
    EXPECT_EQ(latency.ColorFor(2.001), latency.badColor);
    EXPECT_EQ(UILatency::TextFor(0.042), "42ms");
    EXPECT_EQ(UILatency::TextFor(0.0425), "42ms");  // a half goes to the even neighbour
    // Together the last two checks rule out cutting off, which would give 43 here, and always
    // rounding halves up, which would give 43 for 42.5.
    EXPECT_EQ(UILatency::TextFor(0.0435), "44ms");
}

}  // namespace
}  // namespace qinglan::uitest
