/*
 * Follows skill effects from the cast to their disappearance on a running server: homing and
 * straight shots, buff glows, damage zones, flashes, orbs and curves. A test places creatures,
 * casts a skill or spawns its effect, lets simulated time pass, then counts the effects left and
 * the health lost. One frame is 0.02 seconds, so positions and lifetimes follow from speed times
 * frames. The last test repeats a homing shot as a joined client sees it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/combat/CombatFixture.h"
#include "core/skills/effects/BezierEffect.h"
#include "core/skills/effects/BuffSkillEffect.h"
#include "core/skills/effects/OneTimeTargetSkillEffect.h"
#include "core/skills/effects/OverTimeSkillEffect.h"
#include "core/skills/effects/RotateEffect.h"
#include "core/skills/effects/TargetProjectileSkillEffect.h"
#include "core/skills/effects/TargetlessProjectileSkillEffect.h"
#include "core/skills/templates/BezierSkill.h"
#include "core/skills/templates/OverTimeAreaDamageSkill.h"
#include "core/skills/templates/RotateSkill.h"
#include "core/skills/templates/TargetBuffSkill.h"
#include "core/skills/templates/TargetDamageSkill.h"
#include "core/skills/templates/TargetHealSkill.h"
#include "core/skills/templates/TargetProjectileSkill.h"
#include "core/skills/templates/TargetlessProjectileSkill.h"

namespace qinglan::combat {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shots share a layer that ignores itself, so the bolts of one fan fly through each other. Pierce,
// Dart and Volley use the same Bolt and differ only in whether they go through and in how many are
// fired. Bolt moves 10 × 0.02 = 0.2 a frame.
std::shared_ptr<const Content> EffectsContent() {
    TypeRegistry types = CombatTypes();
    AddCombatTypes(types);
    return ContentOf(types, ArenaYaml() + R"(
---
kind: Layers
names: [Shot]
ignore: [[Shot, Shot]]
---
name: Arrow
NetworkIdentity:
TargetProjectileSkillEffect:
---
name: Bolt
layer: Shot
NetworkIdentity:
CircleCollider: { isTrigger: true, radius: 0.1 }
RigidBody:
TargetlessProjectileSkillEffect: { speed: 10 }
---
name: Wall
BoxCollider: { size: [1, 10] }
---
name: WaryBeast
base: Beast
children:
  Sense: { CircleCollider: { isTrigger: true, radius: 3 } }
---
name: Haven
BoxCollider: { isTrigger: true, size: [4, 4] }
---
name: Glow
NetworkIdentity:
BuffSkillEffect:
---
name: Zone
NetworkIdentity:
OverTimeSkillEffect: { range: 2, autoDestroyTime: 2 }
---
name: Flash
NetworkIdentity:
OneTimeTargetSkillEffect: { effectType: noTarget }
---
name: Spark
NetworkIdentity:
OneTimeTargetSkillEffect: { effectType: target, time: 5 }
---
name: Aura
NetworkIdentity:
OneTimeTargetSkillEffect: { effectType: self, time: 5 }
---
name: Orb
NetworkIdentity:
RotateEffect: { rotateSpeed: 90 }
---
name: Curve
NetworkIdentity:
BezierEffect:
---
kind: TargetProjectileSkill
name: Shoot
projectile: Arrow
---
kind: TargetlessProjectileSkill
name: Pierce
castRange: { baseValue: 8 }
projectile: Bolt
through: true
---
kind: TargetlessProjectileSkill
name: Dart
castRange: { baseValue: 8 }
projectile: Bolt
---
kind: TargetlessProjectileSkill
name: Volley
castRange: { baseValue: 8 }
projectile: Bolt
amount: 3
---
kind: TargetBuffSkill
name: Blessing
effect: Glow
---
kind: OverTimeAreaDamageSkill
name: Blaze
projectile: Zone
---
kind: TargetDamageSkill
name: Zap
effect: Spark
---
kind: TargetHealSkill
name: Soothe
effect: Aura
---
kind: RotateSkill
name: Halo
castRange: { baseValue: 2 }
projectile: Orb
amount: 1
movespeed: 1
---
kind: BezierSkill
name: Swarm
projectile: Curve
amount: 1
)");
}

// caster is built by Place, which spawns through stage, so stage must be declared before it.
class Effects : public testing::Test {
protected:
    Stage stage{EffectsContent(), "Arena"};
    Fighter& caster = Place<Fighter>("Fighter", {0, 0});

    template <class T>
    T& Place(std::string_view name, Vec2 at) {
        // With no PATK roll and no defence a hit costs exactly the skill's 1 plus ATK 5, the 6
        // seen throughout. Recovery is switched off because these tests run for seconds, and
        // regained health would spoil Lost.
        T& made = stage.Spawn<T>(name, at);
        made.combat->basePATK = 0;
        made.combat->baseDefense = 0;
        made.health->baseRecoveryRate = 0;
        return made;
    }

    template <class T>
    const T& Skill(std::string_view name) {
        // The result is dereferenced at once, so the name must exist in the content with exactly
        // this skill type.
        return *stage.server.content().Find<T>(name);
    }

    template <class T>
    size_t Count() {
        return stage.server.FindAll<T>().size();
    }

    void SetUp() override { stage.Frames(); }

    static int Lost(const Entity& entity) { return entity.health->max() - entity.health->current(); }
};

TEST_F(Effects, AHomingProjectileFliesItsSpeedAndStrikesOnArrival) {
    Beast& beast = Place<Beast>("Beast", {2, 0});
    caster.target = Ref<Entity>{&beast};
    Skill<TargetProjectileSkill>("Shoot").Apply(caster, 1, {1, 0});
    stage.Frames();
    const auto shots = stage.server.FindAll<TargetProjectileSkillEffect>();
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_FLOAT_EQ(shots[0]->position().x, 0.5f);  // 25 × 0.02
    EXPECT_EQ(Lost(beast), 0);

    // Four steps of 0.5 cover the 2 units to the target's centre. The hit has landed by then, and
    // the object is gone one frame later.
    stage.Frames(3);
    EXPECT_EQ(Lost(beast), 6);
    stage.Frames();
    EXPECT_EQ(Count<TargetProjectileSkillEffect>(), 0U);
}

// The target dies after two steps, halfway there. The shot vanishes without dealing a hit, so no
// damage event reaches the caster.
TEST_F(Effects, AHomingProjectileSparesATargetThatDiedOnTheWay) {
    Beast& beast = Place<Beast>("Beast", {2, 0});
    caster.target = Ref<Entity>{&beast};
    Skill<TargetProjectileSkill>("Shoot").Apply(caster, 1, {1, 0});
    stage.Frames(2);
    beast.health->SetCurrent(0);
    stage.Frames(3);
    EXPECT_EQ(Count<TargetProjectileSkillEffect>(), 0U);
    EXPECT_THAT(caster.object().Get<Tally>()->dealt, IsEmpty());
}

// In one second the shot could cover its whole range of 8, and the last beast stands at 7, so only
// the wall, which fills 5 to 6, keeps it unharmed. Kin in the line of fire is passed over without
// stopping the shot.
TEST_F(Effects, AShotThatGoesThroughStrikesEveryEnemyAndStopsAtAWall) {
    Beast& first = Place<Beast>("Beast", {1.5f, 0});
    Fighter& kin = Place<Fighter>("Fighter", {2.5f, 0});
    Beast& second = Place<Beast>("Beast", {3.5f, 0});
    Beast& behindWall = Place<Beast>("Beast", {7, 0});
    stage.server.Make("Wall", {5.5f, 0});
    Skill<TargetlessProjectileSkill>("Pierce").Apply(caster, 1, {1, 0});
    stage.Run(1);

    EXPECT_EQ(Lost(first), 6);
    EXPECT_EQ(Lost(second), 6);
    EXPECT_EQ(Lost(kin), 0);
    EXPECT_EQ(Lost(behindWall), 0);
    EXPECT_EQ(Lost(caster), 0);
    EXPECT_EQ(Count<TargetlessProjectileSkillEffect>(), 0U);
}

// The shot starts inside Haven's trigger area and must not end there. The sense begins at x = 2,
// the body at 4.5, and both belong to the same beast.
TEST_F(Effects, AShotLeavesItsZoneAndPassesASenseToStrikeTheBody) {
    stage.server.Make("Haven", {0, 0});
    Beast& beast = Place<Beast>("WaryBeast", {5, 0});
    Skill<TargetlessProjectileSkill>("Dart").Apply(caster, 1, {1, 0});
    stage.Frames();
    ASSERT_EQ(Count<TargetlessProjectileSkillEffect>(), 1U);

    // It is still flying where the sense begins, and strikes the body only.
    for (int frame = 0; frame < 12; ++frame) stage.Frames();
    // At most 13 steps of 0.2 have passed, which puts the shot at 2.6: inside the sense but well
    // short of the body.
    EXPECT_EQ(Lost(beast), 0);
    stage.Run(0.5);
    EXPECT_EQ(Lost(beast), 6);
    EXPECT_EQ(Count<TargetlessProjectileSkillEffect>(), 0U);
}

TEST_F(Effects, AShotStopsAtItsFirstEnemyOrAtTheEndOfItsRange) {
    // The side shots leave at 20 degrees to the middle one and pass about 1.03 from this beast's
    // centre; its radius of 0.5 and the bolt's 0.1 do not reach that far.
    Beast& first = Place<Beast>("Beast", {3, 0});  // out of reach of the two side shots
    Beast& second = Place<Beast>("Beast", {4, 0});
    Skill<TargetlessProjectileSkill>("Volley").Apply(caster, 1, {1, 0});
    stage.Frames();
    EXPECT_EQ(Count<TargetlessProjectileSkillEffect>(), 3U);  // the shots of a fan do not touch each other
    stage.Run(0.5);
    EXPECT_EQ(Lost(first), 6);
    EXPECT_EQ(Lost(second), 0);

    // 8 away from where it started, at 0.2 a step.
    Skill<TargetlessProjectileSkill>("Volley").Apply(caster, 1, {0, 1});
    // The side shots of the first volley have by now flown more than 40 steps and are gone, so the
    // three counted are the new ones, at 38 × 0.2 = 7.6.
    stage.Frames(38);
    EXPECT_EQ(Count<TargetlessProjectileSkillEffect>(), 3U);
    for (const auto* bolt : stage.server.FindAll<TargetlessProjectileSkillEffect>()) {
        EXPECT_LT(Distance(bolt->position(), bolt->initialPosition), 8);
    }
    stage.Frames(3);
    EXPECT_EQ(Count<TargetlessProjectileSkillEffect>(), 0U);
}

// Casting the buff again replaces its glow instead of adding a second one, and the glow also ends
// when the buff is removed from the caster.
TEST_F(Effects, ABuffGlowGivesWayToTheNextCastOfItsBuff) {
    const auto& blessing = Skill<TargetBuffSkill>("Blessing");
    ASSERT_TRUE(blessing.CheckTarget(caster));
    blessing.Apply(caster, 1, {});
    stage.Run(1);
    const auto first = stage.server.FindAll<BuffSkillEffect>();
    ASSERT_EQ(first.size(), 1U);
    // The id is copied now because the object behind first[0] is gone after the second cast.
    const uint64_t firstId = first[0]->object().id();

    blessing.Apply(caster, 1, {});
    stage.Frames(2);
    const auto now = stage.server.FindAll<BuffSkillEffect>();
    ASSERT_EQ(now.size(), 1U);
    EXPECT_NE(now[0]->object().id(), firstId);

    caster.skills->buffs.Clear();
    stage.Frames();
    EXPECT_EQ(Count<BuffSkillEffect>(), 0U);
}

TEST_F(Effects, ADamageZonePulsesFromHalfASecondOnUntilItsTimeIsOver) {
    // The beast's near edge is 2.5 from the caster, beyond the zone's range of 2, so it could not
    // be struck by a zone lying on the caster.
    Beast& beast = Place<Beast>("Beast", {3, 0});
    caster.target = Ref<Entity>{&beast};
    Skill<OverTimeAreaDamageSkill>("Blaze").Apply(caster, 1, {1, 0});
    stage.Run(0.46);
    EXPECT_EQ(Lost(beast), 0);
    stage.Run(0.06);
    EXPECT_EQ(Lost(beast), 6);
    stage.Run(2);
    EXPECT_EQ(Lost(beast), 6 * 3);  // at 0.5, 1 and 1.5 s: it ends before a pulse at 2 s
    EXPECT_EQ(Count<OverTimeSkillEffect>(), 0U);
}

// Flash sets no time of its own, so the default applies: it is there at 0.9 seconds and gone at
// 1.1. The reference may not be used after that.
TEST_F(Effects, AFlashWithoutATargetStaysWhereItWasPlacedForItsTime) {
    auto& flash =
        SkillEffect::Make(stage.server.content().FindPrefab<OneTimeTargetSkillEffect>("Flash"), caster, {5, 5});
    flash.SpawnForAll();
    stage.Run(0.9);
    ASSERT_EQ(Count<OneTimeTargetSkillEffect>(), 1U);
    EXPECT_EQ(flash.position(), Vec2(5, 5));
    stage.Run(0.2);
    EXPECT_EQ(Count<OneTimeTargetSkillEffect>(), 0U);
}

// Spark is anchored to the target and Aura to the caster. Both have a time of 5 seconds, longer
// than this test, so only the loss of its anchor can end one of them.
TEST_F(Effects, AFlashFollowsItsAnchorAndGoesWithIt) {
    Beast& beast = Place<Beast>("Beast", {3, 0});
    caster.target = Ref<Entity>{&beast};
    // SpawnEffect alone creates the effect; the damage of a full Apply would not matter here.
    Skill<TargetDamageSkill>("Zap").SpawnEffect(caster);
    caster.lookDirection = {0, 1};
    Skill<TargetHealSkill>("Soothe").SpawnEffect(caster);
    const auto flashes = stage.server.FindAll<OneTimeTargetSkillEffect>();
    ASSERT_EQ(flashes.size(), 2U);
    EXPECT_EQ(flashes[0]->position(), Vec2(3, 0));  // on the target from the start
    // Aura still records the caster's target, although it follows the caster.
    EXPECT_EQ(flashes[1]->target.get(), &beast);

    beast.object().SetPosition({3, 1});
    caster.object().SetPosition({-1, 0});
    stage.Frames();
    EXPECT_EQ(flashes[0]->position(), Vec2(3, 1));
    EXPECT_EQ(flashes[1]->position(), Vec2(-1, 0));
    // Turned as the caster faces, which is now towards its target.
    EXPECT_EQ(caster.lookDirection, Normalized(Vec2{4, 1}));
    EXPECT_FLOAT_EQ(flashes[1]->object().rotation(), static_cast<float>(std::atan2(1.0, 4.0) * 180 / std::numbers::pi));

    // Spark goes with the beast while Aura stays with the caster, hence one left. flashes[0] must
    // not be read from here on.
    beast.object().Destroy();
    stage.Frames(2);
    EXPECT_EQ(Count<OneTimeTargetSkillEffect>(), 1U);
}

TEST_F(Effects, AnOrbCirclesItsPivotAndSpiralsOutward) {
    caster.object().SetPosition({1, 1});
    Skill<RotateSkill>("Halo").Apply(caster, 1, {1, 0});
    const auto orbs = stage.server.FindAll<RotateEffect>();
    ASSERT_EQ(orbs.size(), 1U);
    EXPECT_EQ(orbs[0]->position(), Vec2(3, 1));
    stage.Run(1);  // a quarter turn counter-clockwise about the caster's mount, drifting out as it goes
    const Vec2 offset = orbs[0]->position() - Vec2(1, 1);
    EXPECT_GT(offset.y, 2);
    // Drifting along the turning radius would bring x to 0 after a quarter turn. The value fits a
    // drift of 1 unit a second that keeps its first heading: it adds 2 / π, about 0.64, to x and y
    // alike, ending near (0.64, 2.64).
    EXPECT_NEAR(offset.x, 0.65, 0.05);
    EXPECT_GT(Length(offset), 2.5);

    // The orb depends on a living caster, so its death removes the orb.
    caster.health->SetCurrent(0);
    stage.Frames(2);
    EXPECT_EQ(Count<RotateEffect>(), 0U);
}

TEST_F(Effects, ACurveReachesAStandingTargetAfterOneSecond) {
    Beast& beast = Place<Beast>("Beast", {4, 2});
    caster.target = Ref<Entity>{&beast};
    Skill<BezierSkill>("Swarm").Apply(caster, 1, {1, 0});
    // 51 frames are 1.02 seconds, just past the flight time. The curve is not removed on arrival
    // but rests on its target.
    stage.Frames(51);
    const auto curves = stage.server.FindAll<BezierEffect>();
    ASSERT_EQ(curves.size(), 1U);
    EXPECT_NEAR(Distance(curves[0]->position(), beast.position()), 0, 1e-4);

    beast.object().Destroy();
    stage.Frames(2);
    EXPECT_EQ(Count<BezierEffect>(), 0U);  // it goes with its target
}

TEST_F(Effects, ObserversSeeTheShotsThatTheServerFires) {
    Fighter& watcher = stage.server.Make<Fighter>("Fighter", {0, 3});
    Peer& client = stage.Join(watcher.object());
    Beast& beast = Place<Beast>("Beast", {4, 0});
    stage.Settle();
    caster.target = Ref<Entity>{&beast};
    Skill<TargetProjectileSkill>("Shoot").Apply(caster, 1, {1, 0});
    // Three steps of 0.5 leave the shot in flight towards a target 4 away, so the client can still
    // find it.
    stage.Frames(3);
    const auto seen = client.FindAll<TargetProjectileSkillEffect>();
    ASSERT_EQ(seen.size(), 1U);
    // Caster and target must resolve to the client's own copies, which are different objects from
    // the server's.
    EXPECT_EQ(seen[0]->caster.get(), client.See(caster).get());
    EXPECT_EQ(seen[0]->target.get(), client.See(beast).get());
    stage.Run(0.5);
    EXPECT_THAT(client.FindAll<TargetProjectileSkillEffect>(), IsEmpty());
    EXPECT_THAT(client.See(beast)->object().Get<Tally>()->shown, ElementsAre(std::pair{6, DamageType::Normal}));
}

}  // namespace
}  // namespace qinglan::combat
