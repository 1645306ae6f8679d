/*
 * Drives a player through its server states and sends a player's commands from a joined client.
 * PlayerStates sets what the machine reads (velocity, pending requests, end times, queued command
 * events) and calls Step, which makes one evaluation and stores its result; time moves only when a
 * test runs the stage. PlayerCommands lets the stage settle instead, so commands travel from the
 * client's copy to the server and are followed by ordinary frames. Both use the content of
 * CasterContent, whose skills have no effect when applied, which leaves only states, buffs and
 * records to look at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "core/movement/MountMovement.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/templates/BonusSkill.h"
#include "social/chat/ChatLog.h"

namespace qinglan::entitytest {
namespace {

// A skill that gives up when its target is gone.
class Jab : public ScriptableSkill {
public:
    // The checks below let every cast through, so a cast that ends because its target died ends by
    // this flag.
    Jab() { cancelCastIfTargetDied = true; }
    bool CheckTarget(Entity&) const override { return true; }
    bool CheckDistance(Entity&, int, Vec2&) const override { return true; }
    void Apply(Entity&, int, Vec2) const override {}
    void SpawnEffect(Entity&) const override {}
};

// A buff that is only given, never cast.
class Ward : public BuffSkill {
public:
    // Left empty so that no authoring rule of the base class applies to the sparse templates
    // below.
    void OnValidate(Validation&) override {}
    bool CheckTarget(Entity&) const override { return true; }
    bool CheckDistance(Entity&, int, Vec2&) const override { return true; }
    void Apply(Entity&, int, Vec2) const override {}
    void SpawnEffect(Entity&) const override {}
};

// Learned, its bonuses hold; they are authored straight into the fields here.
class Stride : public PassiveSkill {
public:
    void OnValidate(Validation&) override {}
};

// Adds a scene, the skills and two prefabs to the shared creature templates. The new types must be
// in the registry before ContentOf gets the text, because the text names them. The two starts lie
// far apart, at -15 and 15, so that a test can tell which one a respawn chose.
std::shared_ptr<const Content> CasterContent() {
    TypeRegistry types = CreatureTypes();
    types.Add<PlayerSkills, Jab, Ward, Stride, Mount, MountMovement, PlayerMountControl>();
    return ContentOf(types, creatureTemplates + R"(
---
name: Yard
NetworkManager:
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  StartWest: { position: [-15, 0], NetworkStartPosition: }
  StartEast: { position: [15, 0], NetworkStartPosition: }
---
{ kind: entitytest::Jab, name: Jab }
---
{ kind: entitytest::Ward, name: Mark, buffTime: { baseValue: 30 } }
---
{ kind: entitytest::Ward, name: Shield }
---
{ kind: entitytest::Ward, name: Haste, speedBonus: { baseValue: 1, bonusPerLevel: 0.5 } }
---
{ kind: entitytest::Stride, name: LongStride, speedBonus: { baseValue: 0.5 } }
---
name: Caster
base: Hero
PlayerSkills:
PlayerMountControl:
---
name: Horse
NetworkIdentity:
Level:
Health: { baseHealth: 80 }
MountMovement:
Mount:
)");
}

// The machine is evaluated by hand: nobody observes these players, so no frame evaluates it too.
class PlayerStates : public testing::Test {
protected:
    // The order of these members matters: Spawn needs the stage, and the references after the two
    // players point into Ann's object.
    Stage stage{CasterContent(), "Yard"};
    Player& ann = Spawn("Ann");
    Player& bob = Spawn("Bob");
    Walker& walker = *ann.object().Get<Walker>();
    PlayerCrafting& crafting = *ann.object().Get<PlayerCrafting>();
    PlayerUpgrade& upgrade = *ann.object().Get<PlayerUpgrade>();
    PlayerGathering& gathering = *ann.object().Get<PlayerGathering>();
    Skills& skills = *ann.object().Get<Skills>();

    // Name, health and mana are in place before the network server takes up the object, so it
    // never appears there nameless or dead.
    Player& Spawn(std::string name) {
        Player& player = stage.server.Make<Player>("Caster");
        player.object().name = std::move(name);
        player.health->SetCurrent(100);
        player.mana->SetCurrent(100);
        stage.server.network().server.Spawn(player.object());
        return player;
    }

    // One evaluation, as the frame makes it.
    std::string Step() {
        // UpdateServer only returns the next state. It has to be stored, because the following
        // evaluation starts from _state.
        ann._state = std::string{ann.UpdateServer()};
        return ann.state();
    }

    // Puts Ann in the middle of a cast without going through a request: the current skill, the
    // casting flag and the state are set together, as the machine expects to find them. The cast
    // has 10 seconds left, so it cannot finish while a test merely steps. The target is left to
    // the test.
    void StartCasting() {
        Skill jab;
        jab.hash = AssetKey<ScriptableSkill>(*stage.server.content().Find<ScriptableSkill>("Jab"));
        jab.level = 1;
        jab.castTimeEnd = ann.now() + 10;
        jab.effectTimeEnd = ann.now() + 20;
        skills.skills.Add(jab);
        // A second call adds a second Jab, but index 0 still means the first one, with the end
        // time it got then.
        skills.currentSkill = 0;
        skills.casting = true;
        ann._state = "CASTING";
    }
};

TEST_F(PlayerStates, DeathComesFirstAndOnlyARespawnRequestEndsIt) {
    ann.object().SetPosition({10, 3});
    ann.health->SetCurrent(0);
    // Ann is now both dead and stunned, which shows which of the two is tested first.
    ann.stunTimeEnd = ann.now() + 100;
    EXPECT_EQ(Step(), "DEAD");
    EXPECT_EQ(Step(), "DEAD");  // the dead never test the stun

    ann.cmdEvents.emplace("CancelAction");
    EXPECT_EQ(Step(), "DEAD");
    // The cancel request is used up without effect; it does not stay queued for the time after the
    // respawn.
    EXPECT_TRUE(ann.cmdEvents.empty());

    ann.cmdEvents.emplace("Respawn");
    EXPECT_EQ(Step(), "IDLE");
    // From (10, 3) the east start is about 5.8 away and the west start about 25.2.
    EXPECT_THAT(walker.warps, testing::ElementsAre(Vec2(15, 0)));  // the nearest start
    EXPECT_EQ(ann.health->current(), 50);
    // Mana stood at 100 when she died, so coming back does not leave her with what she had.
    EXPECT_EQ(ann.mana->current(), 50);
}

TEST_F(PlayerStates, ARespawnRequestOfTheLivingIsDiscarded) {
    for (const std::string_view state : {"IDLE", "MOVING", "CASTING"}) {
        // CASTING is the last of the three because it leaves a running cast behind, which would
        // disturb the other states.
        if (state == "CASTING") StartCasting();
        ann.target = &bob;
        ann._state = std::string{state};
        // The velocity must fit the state, or the machine would leave it for a reason that has
        // nothing to do with the request.
        walker.velocity = state == "MOVING" ? Vec2{1, 0} : Vec2{};
        ann.cmdEvents.emplace("Respawn");
        EXPECT_EQ(Step(), state);
        EXPECT_TRUE(ann.cmdEvents.empty()) << state;
    }
}

TEST_F(PlayerStates, AStunBreaksOffAndThenEnds) {
    walker.velocity = {1, 0};
    ann._state = "MOVING";
    // The end is a point in time, not a duration. Two steps without a run between them fall within
    // the 0.15 seconds; the run of 0.2 seconds then passes the end.
    ann.stunTimeEnd = ann.now() + 0.15;
    EXPECT_EQ(Step(), "STUNNED");
    EXPECT_EQ(walker.resets, 1);
    EXPECT_EQ(Step(), "STUNNED");
    stage.Run(0.2);
    EXPECT_EQ(Step(), "IDLE");
}

TEST_F(PlayerStates, MovementStartsAndEndsWalking) {
    walker.velocity = {1, 0};
    EXPECT_EQ(Step(), "MOVING");
    walker.velocity = {};
    EXPECT_EQ(Step(), "IDLE");
}

TEST_F(PlayerStates, CraftingCannotBeCancelledAndCraftsWhenItsTimeIsOver) {
    int crafted = 0;
    crafting.onCraft.AddListener([&] { ++crafted; });
    crafting.requestPending = true;
    // The end time is set along with the request, since the machine only compares it with the
    // clock and does not work it out from a recipe here.
    crafting.endTime = ann.now() + 1;
    EXPECT_EQ(Step(), "CRAFTING");
    EXPECT_FALSE(crafting.requestPending);

    ann.cmdEvents.emplace("CancelAction");
    // A cancel and a movement arrive together, and neither may end the crafting.
    walker.velocity = {1, 0};
    EXPECT_EQ(Step(), "CRAFTING");
    EXPECT_EQ(walker.resets, 1);  // held in place
    walker.velocity = {};
    EXPECT_EQ(Step(), "CRAFTING");
    // The cancel is swallowed during the crafting, so it cannot strike at whatever the player does
    // next.
    EXPECT_TRUE(ann.cmdEvents.empty());

    stage.Run(1.1);
    EXPECT_EQ(Step(), "IDLE");
    // Listeners are called once, by the evaluation that finds the time over.
    EXPECT_EQ(crafted, 1);
}

// Unlike a gathering request, which waits for the player to stop, a crafting request is taken up
// in the middle of a walk and resets the movement once.
TEST_F(PlayerStates, ACraftingRequestStopsAWalkingPlayer) {
    walker.velocity = {1, 0};
    EXPECT_EQ(Step(), "MOVING");
    crafting.requestPending = true;
    crafting.endTime = ann.now() + 1;
    EXPECT_EQ(Step(), "CRAFTING");
    EXPECT_EQ(walker.resets, 1);
}

// An enhancement is a crafting request with upgradePending raised beside it, and both pass through
// the CRAFTING state. The flag decides at the end which event is called, so one left over from a
// broken-off attempt would turn the next plain crafting into an upgrade.
TEST_F(PlayerStates, AnEnhancementThatNeverFinishedDoesNotReturnWithTheNextCrafting) {
    int upgraded = 0;
    int crafted = 0;
    upgrade.onUpgrade.AddListener([&] { ++upgraded; });
    crafting.onCraft.AddListener([&] { ++crafted; });

    // Stunned during the enhancement.
    upgrade.upgradePending = true;
    crafting.requestPending = true;
    crafting.endTime = ann.now() + 1;
    EXPECT_EQ(Step(), "CRAFTING");
    // A stun that ends exactly now still counts, as the clock does not move before the step.
    ann.stunTimeEnd = ann.now();
    EXPECT_EQ(Step(), "STUNNED");
    EXPECT_FALSE(upgrade.upgradePending);
    ann.stunTimeEnd = 0;

    // Asked for while dead: the request is dropped with it.
    ann.health->SetCurrent(0);
    ann._state = "DEAD";
    upgrade.upgradePending = true;
    crafting.requestPending = true;
    EXPECT_EQ(Step(), "DEAD");
    EXPECT_FALSE(upgrade.upgradePending);

    // Revived by hand, which leaves the respawn and its warp out of this test.
    ann.health->SetCurrent(100);
    ann._state = "IDLE";
    crafting.requestPending = true;
    crafting.endTime = ann.now() + 1;
    EXPECT_EQ(Step(), "CRAFTING");
    stage.Run(1.1);
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(upgraded, 0);
    EXPECT_EQ(crafted, 1);

    // The opposite case: with the flag raised and nothing in between, the same path upgrades once
    // and lowers the flag itself.
    upgrade.upgradePending = true;
    crafting.requestPending = true;
    crafting.endTime = ann.now() + 1;
    EXPECT_EQ(Step(), "CRAFTING");
    stage.Run(1.1);
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(upgrade.upgradePending);
}

TEST_F(PlayerStates, AGatheringRequestWaitsUntilThePlayerStands) {
    int resolved = 0;
    gathering.onGatheringInProgress.AddListener([&] { ++resolved; });
    walker.velocity = {1, 0};
    EXPECT_EQ(Step(), "MOVING");
    gathering.requestPending = true;
    gathering.gatheringTimeEnd = ann.now() + 1;
    // Bob's object merely serves as a place that exists; the state needs one to go on.
    gathering.gatheringPlace = &bob.object();
    EXPECT_EQ(Step(), "MOVING");
    walker.velocity = {};
    // Stopping takes an evaluation of its own. MOVING first falls back to IDLE, and the request,
    // still pending, is taken up from there by the next step.
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(Step(), "GATHERING");
    EXPECT_EQ(Step(), "GATHERING");
    stage.Run(1.1);
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(resolved, 1);

    gathering.requestPending = true;
    EXPECT_EQ(Step(), "GATHERING");
    gathering.gatheringPlace = nullptr;
    EXPECT_EQ(Step(), "IDLE");
}

TEST_F(PlayerStates, ATradeNeedsBothToAskAndHoldsTheTradersInPlace) {
    auto& annTrade = *ann.object().Get<PlayerTrading>();
    auto& bobTrade = *bob.object().Get<PlayerTrading>();
    stage.Frames();  // both enter the registry
    // Requests hold names, which are looked up among the online players; that is why frames had to
    // run first.
    annTrade.requestFrom = "Bob";
    EXPECT_EQ(Step(), "IDLE");

    bobTrade.requestFrom = "Ann";
    EXPECT_EQ(Step(), "TRADING");
    // The test never set a target: the start of the trade makes the partner Ann's target.
    EXPECT_EQ(ann.target.get(), &bob);

    walker.velocity = {1, 0};
    EXPECT_EQ(Step(), "TRADING");
    EXPECT_EQ(walker.resets, 1);
    walker.velocity = {};

    ann.cmdEvents.emplace("CancelAction");
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(annTrade.requestFrom.value(), "");
}

TEST_F(PlayerStates, AResetCastLeavesNoCurrentSkillToRead) {
    StartCasting();
    ann.target = &bob;
    EXPECT_EQ(Step(), "CASTING");

    // What a reset leaves: no target, no current skill, nothing cast.
    ann.target = nullptr;
    // The state still says CASTING although the current skill is gone, so the machine must leave
    // before it uses the index to reach into the skills.
    skills.CancelCast();
    EXPECT_EQ(Step(), "IDLE");
}

TEST_F(PlayerStates, ALostTargetCancelsAJabAndDeathTakesUpTheNextTarget) {
    StartCasting();
    ann.target = &bob;
    // Ann herself stands in for any living target other than Bob.
    ann.nextTarget = &ann;
    bob.health->SetCurrent(0);
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(ann.target.get(), &ann);
    EXPECT_EQ(skills.currentSkill, -1);

    StartCasting();
    ann.nextTarget = &bob;
    ann.health->SetCurrent(0);
    EXPECT_EQ(Step(), "DEAD");
    // Bob still has no health, so the next target is taken up on death without asking whether it
    // lives.
    EXPECT_EQ(ann.target.get(), &bob);
    EXPECT_FALSE(ann.nextTarget);
}

// During a cast the request is dropped instead of waiting, and the upgrade flag goes with it;
// otherwise both would take effect when the cast is over.
TEST_F(PlayerStates, ACraftingRequestWhileCastingIsDiscarded) {
    StartCasting();
    ann.target = &bob;
    crafting.requestPending = true;
    upgrade.upgradePending = true;
    EXPECT_EQ(Step(), "CASTING");
    EXPECT_FALSE(crafting.requestPending);
    EXPECT_FALSE(upgrade.upgradePending);
}

TEST_F(PlayerStates, ASkillAskedForOnHorsebackWaitsUntilThePlayerGetsOff) {
    Mount& horse = stage.Spawn<Mount>("Horse");
    horse.owner = &ann;
    horse.health->SetCurrent(80);
    ann.mountControl->activeMount = &horse;
    Skill jab;
    jab.hash = AssetKey<ScriptableSkill>(*stage.server.content().Find<ScriptableSkill>("Jab"));
    jab.level = 1;
    skills.skills.Add(jab);
    // Choosing the current skill is the whole request. Unlike StartCasting, this touches neither
    // the casting flag nor the state, so the machine has to begin the cast itself.
    skills.currentSkill = 0;
    ann.target = &bob;

    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(Step(), "IDLE");
    // Two evaluations in the saddle have neither begun the cast nor thrown the request away.
    EXPECT_EQ(skills.currentSkill, 0);

    ann.mountControl->activeMount = nullptr;
    EXPECT_EQ(Step(), "CASTING");
}

TEST_F(PlayerStates, AnUnknownStateIsLoggedAndBecomesIdle) {
    ann._state = "DANCING";
    EXPECT_EQ(Step(), "IDLE");
    EXPECT_EQ(stage.server.logged.Take("invalid state:DANCING"), 1);
}

// The buffs and the cast of a player whose own client sends the commands.
class PlayerCommands : public testing::Test {
protected:
    Stage stage{CasterContent(), "Yard"};
    Player& ann = Make("Ann");
    Player& bob = Make("Bob");
    // Joined with Bob as its player, so client.See(bob) is the copy through which his own commands
    // are sent.
    Peer& client = stage.Join(bob.object());
    Skills& bobsSkills = *bob.object().Get<Skills>();

    Player& Make(std::string name) {
        Player& player = stage.server.Make<Player>("Caster");
        player.object().name = std::move(name);
        player.health->SetCurrent(100);
        return player;
    }

    Buff BuffOf(std::string_view name) const {
        Buff buff;
        buff.hash = AssetKey<ScriptableSkill>(*stage.server.content().Find<ScriptableSkill>(name));
        buff.level = 1;
        // Far beyond the time any test runs, so the buff cannot expire by itself.
        buff.buffTimeEnd = 1e9;
        return buff;
    }
};

TEST_F(PlayerCommands, AResetWhileCastingLeavesTheServerStanding) {
    Skill jab;
    jab.hash = AssetKey<ScriptableSkill>(*stage.server.content().Find<ScriptableSkill>("Jab"));
    // Frames evaluate the machine here, and this end keeps the cast running through however many
    // of them it takes to settle.
    jab.castTimeEnd = 1e9;
    bobsSkills.skills.Add(jab);
    bobsSkills.currentSkill = 0;
    bobsSkills.casting = true;
    bob.target = &ann;
    bob._state = "CASTING";
    stage.Settle();
    EXPECT_EQ(bob.state(), "CASTING");

    client.See(bob)->CmdReset();
    stage.Settle();
    EXPECT_EQ(bob.state(), "IDLE");
    EXPECT_FALSE(bob.target);
    EXPECT_EQ(bobsSkills.currentSkill, -1);
    // A command that fails on the server costs the client its connection, so being connected still
    // tells that the reset went through.
    EXPECT_TRUE(client.network().client.isConnected());
}

TEST_F(PlayerCommands, BuffsAndLearnedPassiveSkillsAddToTheSpeed) {
    const auto* stride = stage.server.content().Find<ScriptableSkill>("LongStride");
    Skill learned;
    learned.hash = AssetKey<ScriptableSkill>(*stride);
    learned.level = 1;
    Skill unlearned = learned;
    // The same skill at level 0 counts as not learned and adds nothing, hence the plain speed of 3
    // below.
    unlearned.level = 0;
    bobsSkills.skills.Add(unlearned);
    EXPECT_FLOAT_EQ(bob.speed(), 3);
    bobsSkills.skills.Add(learned);
    Buff haste = BuffOf("Haste");
    haste.level = 2;
    bobsSkills.buffs.Add(haste);
    // Haste at level 2 gives 1 + 0.5 = 1.5, LongStride at level 1 gives 0.5, and the player's own
    // speed is 3: 5 in all.
    EXPECT_FLOAT_EQ(bob.speed(), 1.5f + (0.5f + 3));
    bob._state = "CASTING";
    // While casting, the player moves at a fifth of the full speed, bonuses included: 5 / 5 = 1.
    EXPECT_FLOAT_EQ(bob.speed(), 5.0f / 5);
}

TEST_F(PlayerCommands, ASecondClickOnAPlayerOneMayFightAttacksWithTheFirstSkill) {
    Peer& annsClient = stage.Join(ann.object());
    Skills& annsSkills = *ann.object().Get<Skills>();
    Skill jab;
    jab.hash = AssetKey<ScriptableSkill>(*stage.server.content().Find<ScriptableSkill>("Jab"));
    jab.level = 1;
    annsSkills.skills.Add(jab);
    bob.object().SetPosition({1, 0});
    // Zones belong to the map, which every side has.
    for (TestWorld* side : std::initializer_list<TestWorld*>{&stage.server, &annsClient, &client}) {
        side->Make("PKArea", {0.5f, 0});
    }
    stage.Settle();
    ASSERT_TRUE(ann.inPKZone && bob.inPKZone);
    int casts = 0;
    // Listens on Ann's client, so a cast counts only once word of it has come back from the
    // server.
    annsClient.See(annsSkills)->onSkillCastStarted.AddListener([&](const Skill&) { ++casts; });

    // The first click only selects Bob. Settling after each click lets that target reach Ann's
    // client before the second one, which then attacks.
    for (int click = 0; click < 2; ++click) {
        annsClient.See(bob)->mouseDown = true;
        stage.Settle();
    }
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(ann.target.get(), &bob);
}

TEST_F(PlayerCommands, TheMarksOfAnOffenderCannotBeTakenOff) {
    bob.offenderBuff = stage.server.content().Find<BuffSkill>("Mark");
    EXPECT_TRUE(bob.IsInnocent());
    bob.StartOffender();
    bob.StartMurderer();  // no murderer mark is authored
    bobsSkills.buffs.Add(BuffOf("Shield"));
    stage.Settle();
    // Mark and Shield make two, so the call without an authored buff added nothing.
    ASSERT_EQ(bobsSkills.buffs.size(), 2);
    // The buff lasts 30 seconds from the moment it was given; the tolerance covers the frames run
    // since.
    EXPECT_NEAR(bobsSkills.buffs[0].buffTimeEnd, stage.server.now() + 30, 0.5);
    EXPECT_TRUE(bob.IsOffender());
    EXPECT_FALSE(bob.IsMurderer());
    EXPECT_FALSE(bob.IsInnocent());

    // Both removals go the same way. That Shield goes shows the command works, and so that Mark
    // stays because it is refused.
    client.See(bob)->CmdRemoveBuff(BuffOf("Mark"));
    client.See(bob)->CmdRemoveBuff(BuffOf("Shield"));
    stage.Settle();
    ASSERT_EQ(bobsSkills.buffs.size(), 1);
    EXPECT_EQ(bobsSkills.buffs[0].hash, BuffOf("Mark").hash);
}

TEST_F(PlayerCommands, ABuffOfNoTemplateClosesTheConnection) {
    stage.Settle();
    Buff unknown;
    unknown.hash = AssetKey<ScriptableSkill>(12345, nullptr);
    client.See(bob)->CmdRemoveBuff(unknown);
    stage.Settle();
    EXPECT_EQ(stage.server.logged.Take("There is no ScriptableSkill with hash=12345"), 1);
    // The server gives up the client instead of going on with a buff it cannot look up.
    EXPECT_FALSE(client.network().client.active());
}

TEST_F(PlayerCommands, TheServerCanWriteALineInThePlayersChat) {
    stage.Settle();
    // Text outside ASCII also shows that the encoding survives the way to the client.
    bob.TargetSendMessageToChat("你好");
    stage.Settle();
    EXPECT_EQ(ChatLog::Of(client).Messages(ChatChannel::Info).back(), "你好");
}

}  // namespace
}  // namespace qinglan::entitytest
