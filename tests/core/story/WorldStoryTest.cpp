/*
 * Plays short stories in a small world built from inline content, with one server and two players
 * who each have a client. Orders go in through the clients' copies, by taps, keys, navigation or
 * commands, and the outcome is read mostly from the server's objects, which are the ones the tests
 * hold. Frames must run between an order and its check for it to cross over, which is what
 * settling and the timed waits are for. A last test counts what the server's frames allocate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerExperience.h"
#include "items/ItemTypes.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/Input.h"
#include "platform/view/TextLabel.h"
#include "support/Allocations.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// A meadow split by a fence that reaches from y = -12 to the top, two start points in the west, a hunter with a bow,
// a slime that does not fight back, a wolf that does, and a dog that keeps its master.
std::shared_ptr<const Content> MeadowContent() {
    // The registry has to know every component the text names before the text is read.
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, NavSurface, NavObstacle, NavAgent>();
    types.Add<CircleCollider, BoxCollider, RigidBody, TextLabel>();
    AddCoreTypes(types);
    AddItemTypes(types);
    // Children are placed relative to their parent: the Ground at (-30, -20) puts the Fence's (30,
    // 24) at (0, 4), and a height of 32 then spans y = -12 to 20. That leaves a gap of 8 at the
    // southern edge. The event lists name Component.Method pairs and are the wiring the stories
    // rely on, such as a kill reaching PlayerExperience.
    return ContentOf(types, R"(
name: Meadow
NetworkManager: { visRange: 40 }
children:
  Ground:
    position: [-30, -20]
    NavSurface: { size: [60, 40] }
    children:
      Fence: { position: [30, 24], NavObstacle: { size: [1, 32] } }
  StartWest: { position: [-20, 0], NetworkStartPosition: }
  StartSouth: { position: [-20, -15], NetworkStartPosition: }
---
name: Hunter
NetworkIdentity:
NetworkName:
Level: { max: 20 }
Health: { baseHealth: 100, spawnFull: false, onEmpty: [Player.OnDeath, PlayerSkills.OnDeath] }
Mana: { baseMana: 100, spawnFull: false }
PlayerExperience:
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills: { skillTemplates: [Arrow], onSkillFinished: [Player.OnSkillFinished] }
Combat:
  basePATK: 30
  baseDefense: 0
  onDamageDealtTo: [Player.OnDamageDealtTo, PlayerPetControl.OnDamageDealtTo]
  onKilledEnemy: [PlayerSkills.OnKilledEnemy, PlayerExperience.OnKilledEnemy, PlayerPetControl.OnKilledEnemy]
PlayerPetControl: { petPrefeb: Dog }
PlayerMountControl:
Player:
---
name: Slime
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 100, baseRecoveryRate: 0, onEmpty: [Monster.OnDeath, MonsterSkills.OnDeath] }
Mana:
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 2 }
NetworkNavAgent2D:
RegularNavMeshMovement2D:
MonsterSkills:
Combat: { baseDefense: 0 }
Monster: { minlevel: 3, maxlevel: 3, moveProbability: 0, monsterType: hero }
---
name: Wolf
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 1000, onEmpty: [Monster.OnDeath, MonsterSkills.OnDeath] }
Mana:
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 4 }
NetworkNavAgent2D:
RegularNavMeshMovement2D:
MonsterSkills: { skillTemplates: [Bite] }
Combat: { basePATK: 20 }
Monster: { minlevel: 1, maxlevel: 1, moveProbability: 0, followDistance: 8, monsterType: hero }
children:
  Nose: { CircleCollider: { isTrigger: true, radius: 5 }, AggroArea: }
---
name: Dog
NetworkIdentity:
Level: { max: 20 }
Health: { baseHealth: 500, spawnFull: false, onEmpty: [Pet.OnDeath, PetSkills.OnDeath] }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.3 }
NavAgent: { speed: 6 }
NetworkNavAgent2D:
RegularNavMeshMovement2D:
PetBonus:
PetExperience:
PetSkills: { skillTemplates: [Bite] }
PetCombat: { basePATK: 20 }
Pet:
---
name: Dart
NetworkIdentity:
TargetProjectileSkillEffect: { speed: 12 }
---
kind: TargetProjectileSkill
name: Arrow
learnDefault: true
followupDefaultAttack: true
castRange: { baseValue: 8 }
castTime: { baseValue: 0.5 }
damage: { baseValue: 10 }
projectile: Dart
---
kind: TargetDamageSkill
name: Bite
learnDefault: true
castRange: { baseValue: 1 }
cooldown: { baseValue: 1 }
damage: { baseValue: 5 }
)");
}

class WorldStory : public testing::Test {
protected:
    // The order matters: the stage comes first, and each player must exist on the server before a
    // client can join as its object.
    Stage stage{MeadowContent(), "Meadow"};
    Player& ann = Enter("Ann", {-10, 5});
    Peer& annsClient = stage.Join(ann.object());
    Player& bob = Enter("Bob", {-12, -16});
    Peer& bobsClient = stage.Join(bob.object());

    // A Hunter's pools have spawnFull off, so they are filled by hand here; the stories count on
    // healthy players with mana to shoot.
    Player& Enter(const std::string& name, Vec2 at) {
        Player& player = stage.server.Make<Player>("Hunter", at);
        player.object().name = name;
        player.health->SetCurrent(player.health->max());
        player.mana->SetCurrent(player.mana->max());
        LearnSkills(player);
        return player;
    }

    Monster& Place(std::string_view kind, Vec2 at) { return stage.Spawn<Monster>(kind, at); }

    // A tap on a creature selects it, and a second tap attacks it.
    void Attack(Peer& client, const Player& player, const Entity& victim) {
        // The server's creature is turned into this client's copy of it, because a tap happens on
        // what the client sees. The server must have taken the selection before the second tap. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        const Ref<Entity> seen = client.See(victim);
        ASSERT_TRUE(seen);
        seen->OnPointerDown();
        stage.Settle();
        ASSERT_EQ(player.target.get(), &victim);
        seen->OnPointerDown();
        stage.Frames();
    }
};

TEST_F(WorldStory, AHunterWalksRoundTheFenceAndShootsASlimeDeadWhileAnotherWatches) {
    Monster& slime = Place("Slime", {10, 5});
    stage.Settle();
    ASSERT_EQ(slime.level->current, 3);
    // 6 × 25 = 150, the reward that the experience checks further down build on.
    ASSERT_EQ(slime.rewardExperience(), 6 * (3 + 12 + 10));
    ASSERT_TRUE(bobsClient.See(slime));

    // Ann goes round the fence's end, the only way east, and then sees the slime in a straight line.
    const Vec2 roundTheFence{3, -16};
    // The order is given to the client's copy while the wait below watches the server's Ann, so it
    // passes only if the movement reaches the server. The way is about 25 units long.
    annsClient.See(ann)->movement->Navigate(roundTheFence, 0);
    ASSERT_TRUE(stage.RunUntil([&] { return Distance(ann.position(), roundTheFence) < 0.1f; }, 10));

    // Too far for the bow: her client walks her into range and shoots.
    Attack(annsClient, ann, slime);
    // From (3, -16) the slime at (10, 5) is some 22 units off, against a bow range of 8, so this
    // wait covers the approach as well as the shots.
    ASSERT_TRUE(stage.RunUntil([&] { return slime.health->current() == 0; }, 30));

    EXPECT_LT(Distance(ann.position(), slime.position()), 8);
    EXPECT_EQ(slime.attackedBy().get(), &ann);
    // 150 pays for the 100 of level 1, at a level difference that costs nothing.
    EXPECT_EQ(ann.level->current, 2);
    EXPECT_EQ(ann.experience->current(), 50);
    // Bob saw the slime but took no part, and gets nothing.
    EXPECT_EQ(bob.experience->current(), 0);
    stage.Settle();
    EXPECT_EQ(bobsClient.See(slime)->state(), "DEAD");
    EXPECT_EQ(bobsClient.See(slime)->health->current(), 0);

    // The corpse lies, vanishes, and its monster comes back whole and unowned.
    stage.Run(slime.deathTime + 1);
    EXPECT_TRUE(slime.IsHidden());
    // Hiding also removes the copy from the client, so the reference is empty until the respawn.
    EXPECT_FALSE(bobsClient.See(slime));
    // The extra second of the run before still counts, so the respawn falls inside this one and
    // not on its edge.
    stage.Run(slime.respawnTime);
    EXPECT_EQ(slime.state(), "IDLE");
    EXPECT_EQ(slime.health->current(), slime.health->max());
    EXPECT_FALSE(slime.attackedBy());
    // An exact match is possible because the Slime's moveProbability is 0: it does not stray after
    // coming back.
    EXPECT_EQ(slime.position(), slime.startPosition);
    EXPECT_TRUE(bobsClient.See(slime));
}

TEST_F(WorldStory, AWolfChasesNoFurtherThanItsLeash) {
    Monster& wolf = Place("Wolf", {-12, -12});
    // Bob stands 4 units away, inside the Nose's trigger radius of 5, so the wolf picks him up
    // without being attacked.
    ASSERT_TRUE(stage.RunUntil([&] { return wolf.target.get() == &bob; }, 5));

    // Bob runs west, beyond the wolf's leash; it gives up and goes home.
    Input& keys = Input::Of(bobsClient);
    keys.PressKey(Key::A);
    float farthest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        stage.Frames();
        // Measured in each frame, since the wolf may already have turned back by the end of the
        // loop. Without it, a wolf that never left would pass the checks for coming home.
        farthest = std::max(farthest, Distance(wolf.position(), wolf.startPosition));
    }
    keys.ReleaseKey(Key::A);
    EXPECT_GT(farthest, 2);  // it did give chase
    ASSERT_TRUE(stage.RunUntil([&] { return !wolf.target && wolf.state() == "IDLE"; }, 10));
    EXPECT_LT(Distance(wolf.position(), wolf.startPosition), 0.5f);
}

TEST_F(WorldStory, APlayerBittenToDeathRespawnsAtTheNearestStart) {
    Monster& wolf = Place("Wolf", {-12, -14});
    // Nearly dead already, so that a short fight is enough.
    bob.health->SetCurrent(12);
    ASSERT_TRUE(stage.RunUntil([&] { return bob.state() == "DEAD"; }, 20));
    // The wolf lets go of a dead player, which leaves Bob free to return without being chased from
    // the start.
    EXPECT_FALSE(wolf.target);

    bobsClient.See(bob)->CmdRespawn();
    stage.Settle();
    EXPECT_EQ(bob.state(), "IDLE");
    // From (-12, -16) the southern start is about 8 units away and the western one about 18.
    EXPECT_EQ(bob.position(), Vec2(-20, -15));
    // A respawn gives back half of the health, not all of it.
    EXPECT_EQ(bob.health->current(), bob.health->max() / 2);
}

TEST_F(WorldStory, ADogDefendsItsMaster) {
    // Summoned before the wolf is placed, so the dog is already out when the trouble begins.
    bobsClient.See(bob)->petControl->CmdSummonPet();
    stage.Settle();
    const Ref<Pet> dog = bob.petControl->activePet.value();
    ASSERT_TRUE(dog);

    Monster& wolf = Place("Wolf", {-12, -12});
    // The wolf has been given no order and the dog neither: the wolf notices Bob 4 units away, and
    // the dog has to take it as its target by itself. The Dog's content has no AggroArea like the
    // Wolf's.
    ASSERT_TRUE(stage.RunUntil([&] { return dog->target.get() == &wolf; }, 5));
    // Losing health proves an actual bite; having a target alone would not.
    ASSERT_TRUE(stage.RunUntil([&] { return wolf.health->current() < wolf.health->max(); }, 10));
    EXPECT_TRUE(bobsClient.See(*dog));
}

TEST_F(WorldStory, AServerFrameAllocatesNothingForCreaturesThatStandOrWalk) {
    Monster& slime = Place("Slime", {10, 5});
    stage.Settle();
    slime.movement->Navigate({15, 5}, 0);
    // The walk is ordered and two frames are run before counting, so the work of setting out stays
    // outside the count. Only the server is stepped, which keeps the clients' allocations out of
    // it too.
    stage.server.Frames(2);

    const AllocationCount allocations;
    stage.server.Frames(10);
    EXPECT_EQ(allocations.count(), 0);
    // Still walking after the last counted frame, so the zero covers a moving creature and not one
    // that had arrived.
    EXPECT_TRUE(slime.movement->IsMoving());
}

}  // namespace
}  // namespace qinglan
