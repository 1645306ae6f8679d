/*
 * Checks the rules of the skill templates: whom a skill may reach, from what distance, where its
 * area lies, and what a cast creates or costs. CheckSelf, CheckTarget and CheckDistance are tried
 * before Apply, and CheckTarget may change the caster's target, which Apply then works on. Results
 * are read right after the cast, without further frames. Some tests take skills from the content,
 * while others build one locally to vary its settings, since content is read-only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/combat/CombatFixture.h"
#include "core/skills/effects/BuffSkillEffect.h"
#include "core/skills/effects/RotateEffect.h"
#include "core/skills/effects/TargetlessProjectileSkillEffect.h"
#include "core/skills/templates/AreaBuffSkill.h"
#include "core/skills/templates/AreaDamageSkill.h"
#include "core/skills/templates/AreaHealSkill.h"
#include "core/skills/templates/BezierSkill.h"
#include "core/skills/templates/OverTimeAreaDamageSkill.h"
#include "core/skills/templates/ProjectileAmmo.h"
#include "core/skills/templates/RotateSkill.h"
#include "core/skills/templates/TargetBuffSkill.h"
#include "core/skills/templates/TargetDamageSkill.h"
#include "core/skills/templates/TargetHealSkill.h"
#include "core/skills/templates/TargetlessProjectileSkill.h"
#include "items/Equipment.h"

namespace qinglan::combat {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Quiver : public Equipment {
public:
    std::vector<std::pair<std::string, int>> slots;

    // Longer than the Bow that Volley asks for, so the weapon check passes only if it accepts more
    // than an exact match.
    std::string GetEquippedWeaponCategory() const override { return "BowShort"; }
    // Gives the first slot of exactly this category that is not used up. Of Potion 3, Arrow 1 and
    // Arrow 5 that is index 1, and index 2 once the single arrow is spent; -1 means none.
    int GetItemIndexByCategory(std::string_view category) const override {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].second > 0 && slots[i].first == category) return static_cast<int>(i);
        }
        return -1;
    }
    // A -1 from the search turns into a huge index here, and at() throws instead of writing
    // outside the list.
    void DecreaseAmountAt(int index, int amount) override { slots.at(static_cast<size_t>(index)).second -= amount; }
};

// Swarm and Blaze name no projectile, which the missing-projectile test relies on. Archer is the
// only template here with a Quiver.
std::shared_ptr<const Content> KindsContent() {
    TypeRegistry types = CombatTypes();
    AddCombatTypes(types);
    types.Add<Quiver>();
    return ContentOf(types, ArenaYaml() + R"(
---
name: Archer
NetworkIdentity:
Level:
Health: { baseHealth: 1000 }
Mana:
CircleCollider:
combat::Kit:
combat::Tally:
combat::Quiver:
Combat:
combat::Hero:
---
name: Glow
NetworkIdentity:
BuffSkillEffect:
---
name: Bolt
NetworkIdentity:
CircleCollider: { isTrigger: true, radius: 0.1 }
RigidBody:
TargetlessProjectileSkillEffect:
---
name: Orb
NetworkIdentity:
CircleCollider: { isTrigger: true, radius: 0.1 }
RotateEffect:
---
kind: AreaBuffSkill
name: Rally
castRange: { baseValue: 5 }
effect: Glow
---
kind: AreaHealSkill
name: Renewal
castRange: { baseValue: 3 }
healsHealth: { baseValue: 50 }
---
kind: TargetBuffSkill
name: Blessing
castRange: { baseValue: 3 }
---
kind: TargetHealSkill
name: Mend
castRange: { baseValue: 3 }
healsHealth: { baseValue: 100 }
healsMana: { baseValue: 7 }
---
kind: AreaDamageSkill
name: Quake
castRange: { baseValue: 10 }
effectRange: { baseValue: 2 }
---
kind: TargetDamageSkill
name: Slash
castRange: { baseValue: 1 }
---
kind: TargetlessProjectileSkill
name: Volley
castRange: { baseValue: 8, bonusPerLevel: 1 }
projectile: Bolt
amount: 3
requiredWeaponCategory: Bow
damage: { baseValue: 4 }
---
kind: RotateSkill
name: Halo
castRange: { baseValue: 2 }
projectile: Orb
amount: 4
movespeed: 1.5
---
kind: BezierSkill
name: Swarm
amount: 2
---
kind: OverTimeAreaDamageSkill
name: Blaze
)");
}

// Skills are cast by one Fighter at the origin. Fighters count as its kind, while a Beast is an
// enemy.
class Kinds : public testing::Test {
protected:
    Stage stage{KindsContent(), "Arena"};
    Fighter& caster = Place<Fighter>("Fighter", {0, 0});

    template <class T>
    T& Place(std::string_view name, Vec2 at) {
        T& made = stage.Spawn<T>(name, at);
        // Hits of exactly the skill's figures: no roll, no defence.
        made.combat->basePATK = 0;
        // Natural recovery is not switched off, so health should be compared before more frames
        // run.
        made.combat->baseDefense = 0;
        return made;
    }

    template <class T>
    const T& Skill(std::string_view name) {
        return *stage.server.content().Find<T>(name);
    }

    void SetUp() override { stage.Frames(); }

    static int Lost(const Entity& entity) { return entity.health->max() - entity.health->current(); }
};

// Rally reaches 5 units. The creatures left out each fail for one reason: too far at 9, dead, an
// enemy, or a Hero rather than a Fighter.
TEST_F(Kinds, AnAreaBuffReachesTheLivingOfTheCastersKindAround) {
    Fighter& friendNear = Place<Fighter>("Fighter", {2, 0});
    Fighter& friendFar = Place<Fighter>("Fighter", {9, 0});
    Fighter& friendDead = Place<Fighter>("Fighter", {0, 2});
    Beast& beast = Place<Beast>("Beast", {1, 1});
    Hero& hero = Place<Hero>("Hero", {-1, 0});
    stage.Frames();
    friendDead.health->SetCurrent(0);

    const auto& rally = Skill<AreaBuffSkill>("Rally");
    ASSERT_TRUE(rally.CheckTarget(caster));
    // The check itself makes the caster its own target; no target was set before.
    EXPECT_EQ(caster.target.get(), &caster);
    rally.Apply(caster, 1, {1, 0});

    for (const Entity* buffed : {static_cast<const Entity*>(&caster), static_cast<const Entity*>(&friendNear)}) {
        // Stops the test if there is no buff, because the next lines read entry 0.
        ASSERT_EQ(buffed->skills->buffs.size(), 1);
        EXPECT_EQ(buffed->skills->buffs[0].name(), "Rally");
        EXPECT_DOUBLE_EQ(buffed->skills->buffs[0].buffTimeEnd, stage.server.now() + 60);
    }
    // The casts give the braced list one element type; pointers to Fighter, Beast and Hero would
    // not deduce to a common one.
    for (const Entity* left : {static_cast<const Entity*>(&friendFar), static_cast<const Entity*>(&friendDead),
                               static_cast<const Entity*>(&beast), static_cast<const Entity*>(&hero)}) {
        EXPECT_EQ(left->skills->buffs.size(), 0) << left->name();
    }
    EXPECT_EQ(stage.server.FindAll<BuffSkillEffect>().size(), 2U);  // one glow per creature reached
}

// Renewal gives 50: the caster at 980 stops at its maximum of 1000, the hurt Fighter goes from 100
// to 150, and the enemy within range gets nothing.
TEST_F(Kinds, AnAreaHealKeepsEachPoolWithinItsMaximum) {
    Fighter& hurt = Place<Fighter>("Fighter", {1, 0});
    Beast& beast = Place<Beast>("Beast", {0, 1});
    stage.Frames();
    caster.health->SetCurrent(980);
    hurt.health->SetCurrent(100);
    beast.health->SetCurrent(100);
    Skill<AreaHealSkill>("Renewal").Apply(caster, 1, {});
    EXPECT_EQ(caster.health->current(), 1000);
    EXPECT_EQ(hurt.health->current(), 150);
    EXPECT_EQ(beast.health->current(), 100);
}

TEST_F(Kinds, ATargetBuffFallsBackToTheCasterUnlessItMayReachTheTarget) {
    Fighter& other = Place<Fighter>("Fighter", {1, 0});
    Beast& beast = Place<Beast>("Beast", {1, 0});
    // Built locally because its three permissions change from case to case.
    TargetBuffSkill blessing;
    struct Case {
        Entity* target;
        bool others;
        bool enemies;
        bool self;
        Entity* expected;
    };
    // canBuffOthers covers a creature of the same kind but not an enemy, which needs
    // canBuffEnemies. A target that is not permitted gives way to the caster if canBuffSelf is
    // set, otherwise the result is null. Having no target at all also leads to the caster.
    for (const Case& c : {Case{&other, false, false, true, &caster}, Case{&other, true, false, true, &other},
                          Case{&beast, true, false, true, &caster}, Case{&beast, false, true, true, &beast},
                          Case{&beast, false, false, false, nullptr}, Case{nullptr, true, true, true, &caster}}) {
        blessing.canBuffOthers = c.others;
        blessing.canBuffEnemies = c.enemies;
        blessing.canBuffSelf = c.self;
        caster.target = Ref<Entity>{c.target};
        EXPECT_EQ(blessing.CorrectedTarget(caster), c.expected);
    }

    // A dead enemy cannot be attacked, so it is never the one buffed.
    beast.health->SetCurrent(0);
    // Without the fallback to the caster a refused target leaves nobody, so the check fails
    // instead of choosing someone else.
    blessing.canBuffSelf = false;
    caster.target = Ref<Entity>{&beast};
    EXPECT_FALSE(blessing.CheckTarget(caster));
}

TEST_F(Kinds, ATargetHealNeverHealsAnEnemy) {
    Beast& beast = Place<Beast>("Beast", {1, 0});
    const auto& mend = Skill<TargetHealSkill>("Mend");
    caster.target = Ref<Entity>{&beast};
    caster.health->SetCurrent(500);
    caster.mana->SetCurrent(0);
    // This call moves the target from the beast to the caster. It has to come before Apply, which
    // heals the target then set.
    ASSERT_TRUE(mend.CheckTarget(caster));
    EXPECT_EQ(caster.target.get(), &caster);
    mend.Apply(caster, 1, {});
    EXPECT_EQ(caster.health->current(), 600);
    EXPECT_EQ(caster.mana->current(), 7);

    // With the enemy refused and the caster excluded as well, nobody is left to heal.
    TargetHealSkill selfless;
    selfless.canHealSelf = false;
    caster.target = Ref<Entity>{&beast};
    EXPECT_FALSE(selfless.CheckTarget(caster));
}

TEST_F(Kinds, ATargetedSkillWalksToTheTargetsNearestPoint) {
    TargetHealSkill healer;
    healer.canHealOthers = true;
    Fighter& other = Place<Fighter>("Fighter", {5, 0});
    caster.target = Ref<Entity>{&other};
    Vec2 destination{};
    healer.castRange = {3, 0};
    // The centres are 5 apart and both bodies have a radius of 0.5. Even on failure destination
    // receives the target's nearest point, 5 - 0.5 = 4.5, which is where the caster should walk.
    EXPECT_FALSE(healer.CheckDistance(caster, 1, destination));  // 4 apart, edge to edge
    EXPECT_EQ(destination, Vec2(4.5f, 0));
    other.object().SetPosition({4, 0});
    // Now 4 - 1 = 3, exactly the range, which still counts as within reach.
    EXPECT_TRUE(healer.CheckDistance(caster, 1, destination));

    // With no target and no fallback to itself the caster gets its own position as destination,
    // replacing the point from the previous call.
    healer.canHealSelf = false;
    caster.target = nullptr;
    EXPECT_FALSE(healer.CheckDistance(caster, 1, destination));
    EXPECT_EQ(destination, Vec2(0, 0));
}

// The beasts are placed so that each shape gives a different list. An effect range of 2 is the
// circle's radius and half the side of the box.
TEST_F(Kinds, AreaShapesDecideWhomTheyStrike) {
    Beast& ahead = Place<Beast>("Beast", {1.9f, 0});
    // Its centre is 3.25 away, so even the near edge at 2.75 misses the circle. The corner of the
    // square at (2, 2) is only 0.42 from its centre, inside the body radius of 0.5.
    Beast& corner = Place<Beast>("Beast", {2.3f, 2.3f});  // body reaches into the square, not the circle
    Beast& aside = Place<Beast>("Beast", {1, 1.2f});  // 50 degrees off
    // It stands exactly on the caster, where there is no direction to measure an angle from, and a
    // sector still strikes it.
    Beast& inside = Place<Beast>("Beast", {0, 0});
    Fighter& kin = Place<Fighter>("Fighter", {1, 0});
    stage.Frames();
    AreaDamageSkill area;
    area.effectRange = {2, 0};
    // Being its own target keeps the area around the caster, even for a skill that centres on the
    // target.
    caster.target = Ref<Entity>{&caster};
    struct Case {
        AreaShapeType shape;
        std::vector<Entity*> struck;
    };
    for (const Case& c : {Case{AreaShapeType::circle, {&ahead, &aside, &inside}},
                          Case{AreaShapeType::box, {&ahead, &corner, &aside, &inside}},
                          Case{AreaShapeType::sector, {&ahead, &inside}}}) {
        area.areaShapeType = c.shape;
        // The angle is the full opening, 45 degrees to either side of the cast direction, so the
        // beast at 50 degrees escapes.
        area.angle = 90;
        // Health is restored before each shape, as Lost would otherwise count strikes from the one
        // before.
        for (Beast* beast : {&ahead, &corner, &aside, &inside}) beast->health->SetCurrent(1000);
        area.Apply(caster, 1, {1, 0});
        std::vector<Entity*> struck;
        for (Beast* beast : {&ahead, &corner, &aside, &inside}) {
            if (Lost(*beast) > 0) struck.push_back(beast);
        }
        EXPECT_EQ(struck, c.struck) << static_cast<int>(c.shape);
        EXPECT_EQ(Lost(kin), 0);
    }
    EXPECT_EQ(Lost(ahead), 6);  // 1 + the caster's roll of 5
}

// The centre type decides both where the area lies and what the range is measured to: the target's
// edge, the aimed point, or the caster itself.
TEST_F(Kinds, AnAreaIsCentredOnTheTargetOrTheAimedPoint) {
    Beast& beast = Place<Beast>("Beast", {4, 0});
    Hero& hero = Place<Hero>("Hero", {0, 5});
    AreaDamageSkill area;
    area.castRange = {3, 0};
    area.areaCenterType = AreaCenterType::target;
    caster.target = Ref<Entity>{&beast};
    EXPECT_EQ(area.GetCenter(caster), Vec2(4, 0));
    Vec2 destination{};
    EXPECT_TRUE(area.CheckDistance(caster, 1, destination));  // 3 apart, edge to edge
    EXPECT_EQ(destination, Vec2(3.5f, 0));

    area.areaCenterType = AreaCenterType::mouse;
    hero.mousePosition = {2, 7};
    hero.target = Ref<Entity>{&hero};
    EXPECT_EQ(area.GetCenter(hero), Vec2(2, 7));
    // The aimed point is about 2.83 from the hero at (0, 5), within the range of 3. Unlike a
    // creature it has no body, so destination is the point itself.
    EXPECT_TRUE(area.CheckDistance(hero, 1, destination));
    EXPECT_EQ(destination, Vec2(2, 7));
    caster.target = Ref<Entity>{&caster};
    EXPECT_EQ(area.GetCenter(caster), Vec2(0, 0));  // no aimed point but its own place

    area.areaCenterType = AreaCenterType::self;
    caster.target = nullptr;
    // For an area around the caster the check succeeds without a target and sets the caster as
    // one.
    EXPECT_TRUE(area.CheckTarget(caster));
    EXPECT_EQ(caster.target.get(), &caster);
}

// A strike costs 6, exactly the health left. The second Apply does not even report damage,
// although DealDamageAt called directly on a corpse would, so the dead are sorted out by the skill
// before the hit.
TEST_F(Kinds, AStrikeOnACorpsePaysNoSecondKill) {
    Beast& beast = Place<Beast>("Beast", {1, 0});
    const auto& slash = Skill<TargetDamageSkill>("Slash");
    caster.target = Ref<Entity>{&beast};
    beast.health->SetCurrent(6);
    ASSERT_TRUE(slash.CheckTarget(caster));
    slash.Apply(caster, 1, {1, 0});
    slash.Apply(caster, 1, {1, 0});
    EXPECT_THAT(caster.object().Get<Tally>()->killed, ElementsAre("Beast"));
    EXPECT_THAT(caster.object().Get<Tally>()->dealt, ElementsAre("Beast"));
    EXPECT_FALSE(slash.CheckTarget(caster));
}

// Three shots leave 20 degrees apart with the middle one on the cast direction, and the whole fan
// takes a single arrow.
TEST_F(Kinds, AFanOfShotsIsCentredOnTheDirectionAndCostsOneArrow) {
    Hero& archer = Place<Hero>("Archer", {0, 0});
    Quiver& quiver = *archer.object().Get<Quiver>();
    archer.equipment = &quiver;
    archer.requiredAmmo = "Arrow";
    const auto& volley = Skill<TargetlessProjectileSkill>("Volley");
    // Enough mana rules it out as a cause, so the failure on the next line comes from the empty
    // quiver.
    archer.mana->SetCurrent(100);
    EXPECT_FALSE(volley.CheckSelf(archer, 1));  // no arrows
    quiver.slots = {{"Potion", 3}, {"Arrow", 1}, {"Arrow", 5}};
    EXPECT_TRUE(volley.CheckSelf(archer, 1));
    EXPECT_TRUE(ProjectileAmmo::HasRequiredWeaponAndAmmo(volley, &archer));
    EXPECT_FALSE(ProjectileAmmo::HasRequiredWeaponAndAmmo(volley, &caster));  // only players carry ammunition

    ASSERT_TRUE(volley.CheckTarget(archer));
    EXPECT_EQ(archer.target.get(), &archer);
    // Cast at level 2, so that the range bonus per level shows: 8 + 1 × (2 - 1) = 9.
    volley.Apply(archer, 2, DirectionOf(90));
    // The one arrow of the first matching slot is spent, and the second slot is left alone.
    EXPECT_EQ(quiver.slots[1].second, 0);
    EXPECT_EQ(quiver.slots[2].second, 5);

    std::vector<float> angles;
    for (const TargetlessProjectileSkillEffect* bolt : stage.server.FindAll<TargetlessProjectileSkillEffect>()) {
        angles.push_back(std::round(AngleOf(bolt->direction.value())));
        EXPECT_FLOAT_EQ(bolt->autoDestroyDistance, 9);
        // The shot carries the skill's own figure of 4, without the attack value of the caster.
        EXPECT_EQ(bolt->hit.damage, 4);
        EXPECT_EQ(bolt->caster.get(), &archer);
    }
    // The angles are what matters, not the order in which the server lists the shots.
    std::ranges::sort(angles);
    EXPECT_THAT(angles, ElementsAre(70, 90, 110));
}

// Four orbs share the circle in steps of 90 degrees at the cast range of 2. The cast direction of
// 30 degrees does not move them; it is only added to their rotation, so the orb at 90 is turned to
// 120.
TEST_F(Kinds, ARingOfOrbsIsLaidOutByItsSlots) {
    const auto& halo = Skill<RotateSkill>("Halo");
    caster.object().SetPosition({1, 1});
    halo.Apply(caster, 1, DirectionOf(30));
    std::vector<std::pair<float, float>> placed;
    for (const RotateEffect* orb : stage.server.FindAll<RotateEffect>()) {
        const Vec2 offset = orb->position() - Vec2(1, 1);
        EXPECT_NEAR(Length(offset), 2, 1e-5);
        // Comparing unit vectors avoids the jump between 0 and 360 degrees that comparing angles
        // would meet.
        EXPECT_NEAR(Distance(Normalized(offset), DirectionOf(orb->degree)), 0, 1e-5);
        EXPECT_FLOAT_EQ(orb->moveSpeed, 1.5f);
        placed.emplace_back(orb->degree, orb->object().rotation());
    }
    std::ranges::sort(placed);
    EXPECT_THAT(placed, ElementsAre(std::pair{0.f, 30.f}, std::pair{90.f, 120.f}, std::pair{180.f, 210.f},
                                    std::pair{270.f, 300.f}));
}

// Take gives the number of matching log entries. Swarm has an amount of 2 and reports each shot,
// Blaze reports once, and neither cast breaks off.
TEST_F(Kinds, AMissingProjectileIsToldForEachShotAndTheCastGoesOn) {
    Beast& beast = Place<Beast>("Beast", {3, 0});
    caster.target = Ref<Entity>{&beast};
    Skill<BezierSkill>("Swarm").Apply(caster, 1, {1, 0});
    EXPECT_EQ(stage.server.logged.Take("Swarm: missing projectile"), 2);
    Skill<OverTimeAreaDamageSkill>("Blaze").Apply(caster, 1, {1, 0});
    EXPECT_EQ(stage.server.logged.Take("Blaze: missing projectile"), 1);
}

TEST_F(Kinds, CurvesAndZonesNeedTheirTargetInSight) {
    Beast& beast = Place<Beast>("Beast", {9, 0});
    const auto& swarm = Skill<BezierSkill>("Swarm");
    const auto& blaze = Skill<OverTimeAreaDamageSkill>("Blaze");
    caster.target = Ref<Entity>{&beast};
    caster.lookDirection = {0, 1};
    Vec2 destination{};
    EXPECT_TRUE(swarm.CheckDistance(caster, 1, destination));
    // With the target in sight the destination is one unit ahead of the caster, along its look
    // direction, and not at the beast 9 away. The caster is thus not sent towards it.
    EXPECT_EQ(destination, Vec2(0, 1));
    beast.object().SetPosition({51, 0});  // beyond the arena's visibility range
    EXPECT_FALSE(swarm.CheckDistance(caster, 1, destination));
    EXPECT_FALSE(blaze.CheckDistance(caster, 1, destination));

    // Without a target Blaze passes both checks, so the sight rule matters only for a target that
    // is set.
    caster.target = nullptr;
    EXPECT_TRUE(blaze.CheckTarget(caster));
    EXPECT_TRUE(blaze.CheckDistance(caster, 1, destination));
}

}  // namespace
}  // namespace qinglan::combat
