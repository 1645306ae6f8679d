/*
 * Checks distances, queries and trigger contacts of the physics world. Objects are made from the
 * prefabs in the fixture, moved or changed directly, and then either queried at once or stepped by
 * a frame, after which their Feeler tells which enters, stays and exits it heard. The last test
 * changes a crowd at random and compares the contacts that were kept with a search of every pair,
 * which rests on the same DistanceBetween that the first test pins down with exact numbers.
 */
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Random.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerListener.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes what it hears into one string, + for enter, = for stay and - for exit, so a test checks
// both the events and their order: -Body+Body is a leaving followed by an entering.
class Feeler : public Component, public TriggerListener {
public:
    bool wantsStay = false;
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        // The event is noted before onEnter runs, so it is kept even if onEnter throws or destroys
        // the object.
        _heard += "+" + other.name();
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { _heard += "=" + other.name(); }
    void OnTriggerExit(Collider& other) override { _heard += "-" + other.name(); }
    bool WantsTriggerStay(const Collider&) const override { return wantsStay; }

    // Taking also empties the string, so each check sees only what came since the one before.
    std::string Take() { return std::exchange(_heard, {}); }

private:
    std::string _heard;
};

class PhysicsTest : public testing::Test {
protected:
    // Ghost takes everything from Body but its layer, and that layer ignores Default, so a Ghost
    // in a Zone is not noticed.
    TestWorld world{ContentOf(TypeRegistry{}.Add<CircleCollider, BoxCollider, RigidBody, Feeler>(), R"(
{kind: Layers, names: [Ghost], ignore: [[Ghost, Default]]}
--- {name: Body, CircleCollider: {radius: 0.3}, Feeler: ~}
--- {name: Ghost, base: Body, layer: Ghost}
--- {name: Wall, BoxCollider: {size: [1, 4]}}
--- {name: Zone, BoxCollider: {size: [4, 4], isTrigger: true}, Feeler: ~}
--- {name: Arrow, CircleCollider: {radius: 0.15, isTrigger: true}, RigidBody: {velocity: [25, 0]}, Feeler: ~}
--- {name: Rider, Feeler: ~, children: {Foot: {CircleCollider: ~}}}
--- {name: Sense, CircleCollider: {radius: 1.5, isTrigger: true}}
)")};
    Physics& physics = Physics::Of(world);

    Collider& Put(std::string_view name, Vec2 position = {}) { return world.Make<Collider>(name, position); }

    // A frame moves the whole world on, but only this listener's string is emptied. What others
    // heard stays until they are asked, perhaps several frames later.
    std::string Step(const Component& listening) {
        world.Frames();
        return listening.object().Get<Feeler>()->Take();
    }
};

TEST_F(PhysicsTest, GeometryIsExactAndCurrent) {
    Collider& wall = Put("Wall");
    auto& a = world.Make<CircleCollider>("Body", {2, 0});
    auto& b = world.Make<CircleCollider>("Body", {4, 0});
    // The radius is written straight into the field, and the distances below must use it at once.
    // They also count the disabled circle: 4 - 2 less two radii of 0.5 is 1.
    a.radius = b.radius = 0.5f;
    b.SetEnabled(false);
    EXPECT_EQ(DistanceBetween(a, b).distance, 1);
    EXPECT_EQ(DistanceBetween(a, wall).distance, 1);
    EXPECT_EQ(DistanceBetween(wall, Put("Wall", {3, 1})).distance, 2);
    // The prefab's collider is not placed in the world and can be measured all the same.
    EXPECT_TRUE(DistanceBetween(wall, *world.content().FindPrefab<Collider>("Zone")).overlapping);
    EXPECT_EQ(a.ClosestPoint({2, 9}), Vec2(2, 0.5f));

    wall.object().SetRotation(90);
    // The wall of 1 by 4 becomes 2 by 4 and, turned by 90 degrees, 4 by 2, so its corner is at (2,
    // 1). The negative scale mirrors it and must not turn its bounds inside out.
    wall.object().SetLocalScale({2, -1});
    EXPECT_EQ(wall.bounds().max, Vec2(2, 1));
    EXPECT_EQ(wall.ClosestPoint({5, 5}), Vec2(2, 1));
    EXPECT_TRUE(DistanceBetween(a, wall).overlapping);
}

TEST_F(PhysicsTest, QueriesSeeMovesAtOnceAndListTheOldestFirst) {
    Collider& zone = Put("Zone");
    Collider& wall = Put("Wall", {50, 0});
    Collider& body = Put("Body", {1, 0});
    // The body reaches from 0.7 to 1.3, so this point just misses it, though it is inside the
    // zone.
    EXPECT_THAT(physics.OverlapPoint({1.35f, 0}), ElementsAre(&zone));
    wall.object().SetPosition({0.5f, 0});
    EXPECT_THAT(physics.OverlapBox({1, 0}, {1, 1}), ElementsAre(&zone, &wall, &body));
    std::array<Collider*, 2> buffer{};
    // Three colliders are in reach, but the buffer has room for two. It is filled from the oldest,
    // and the count is of those written.
    EXPECT_EQ(physics.OverlapCircle({}, 9, buffer), 2);
    EXPECT_THAT(buffer, ElementsAre(&zone, &wall));

    EXPECT_EQ(physics.Pick({0.1f, 0}), &wall);
    // Wall, zone and body all cover this point, and the one made last is picked.
    EXPECT_EQ(physics.Pick({0.9f, 0}), &body);
    // The direction need not have length 1, and the ray may be endless.
    EXPECT_EQ(physics.Raycast({9, 0}, {-3, 0}, INFINITY).point, Vec2(2, 0));
    // The layer hides the zone from picks and rays but not from overlap searches, which still list
    // it below.
    zone.object().layer = Layer::IgnoreRaycast;
    EXPECT_EQ(physics.Pick({-1, 0}), nullptr);
    EXPECT_EQ(physics.Raycast({9, 0}, {-1, 0}, 20).collider, &body);
    // From x = 9 to the body's edge at 1.3 is 7.7, beyond a ray of 7 and within the one of 20
    // above.
    EXPECT_FALSE(physics.Raycast({9, 0}, {-1, 0}, 7));
    wall.SetEnabled(false);
    EXPECT_THAT(physics.OverlapCircle({}, 9), ElementsAre(&zone, &body));
}

TEST_F(PhysicsTest, WildNumbersTouchNothing) {
    Collider& zone = Put("Zone");
    Collider& body = Put("Body");
    // The last value is finite, but its square overflows a float, so testing the position alone
    // for infinity would miss it.
    for (const float wild : {NAN, INFINITY, -3e38f}) {
        body.object().SetPosition({});
        EXPECT_EQ(Step(zone), "+Body");
        // A body at no real place must leave its contacts as if it had gone far away; the next
        // round then enters again from the origin.
        body.object().SetPosition({wild, 0});
        EXPECT_EQ(Step(zone), "-Body");
        EXPECT_FALSE(DistanceBetween(zone, body).overlapping);
        EXPECT_THAT(physics.OverlapBox({}, {wild, 1}), IsEmpty());
        EXPECT_FALSE(physics.Raycast({wild, 0}, {1, 0}, 5));
        EXPECT_FALSE(physics.Raycast({9, 0}, {wild, 0}, 5));
        EXPECT_FALSE(physics.Raycast({9, 0}, {}, wild));
    }
}

TEST_F(PhysicsTest, ContactsFollowWarpsTogglesAndDestruction) {
    Collider& zone = Put("Zone");
    Collider& body = Put("Body");
    Collider& ghost = Put("Ghost");
    EXPECT_EQ(Step(zone), "+Body");
    // The body heard of the zone in the frame run for the zone. The frame run here adds nothing,
    // as neither asks for stays.
    EXPECT_EQ(Step(body), "+Zone");
    EXPECT_EQ(Step(ghost), "");

    zone.SetEnabled(false);
    zone.SetEnabled(true);
    body.object().SetPosition({1, 0});
    // Switched off and on between two frames, the zone counts as new: the old contact ends and
    // another begins, though the body was inside throughout.
    EXPECT_EQ(Step(zone), "-Body+Body");
    body.object().SetPosition({90, 0});
    EXPECT_EQ(Step(zone), "-Body");
    body.object().SetPosition({-90, 0});
    EXPECT_EQ(Step(zone), "");
    body.object().SetPosition({});
    EXPECT_EQ(Step(zone), "+Body");
    body.object().SetActive(false);
    EXPECT_EQ(Step(zone), "-Body");
    body.object().SetActive(true);
    zone.object().Get<Feeler>()->wantsStay = true;
    EXPECT_EQ(Step(zone), "+Body");
    // A stay is told from the frame after the enter, never together with it.
    EXPECT_EQ(Step(zone), "=Body");
    body.object().Destroy();
    // The exit is still told after the body was destroyed, with its name, and only once.
    EXPECT_EQ(Step(zone), "-Body");
    EXPECT_EQ(Step(zone), "");
}

TEST_F(PhysicsTest, AParentListensForItsChildAndMayChangeTheWorldOrFail) {
    Collider& zone = Put("Zone");
    auto& rider = world.Make<Feeler>("Rider");
    std::vector<Collider*> touching;
    // The listener moves itself, makes a new collider and throws, all while contacts are being
    // told. None of it may disturb the current step.
    rider.onEnter = [&](Collider& other) {
        other.ForEachTouching([&](Collider& contact) { touching.push_back(&contact); });
        rider.object().SetPosition({50, 0});
        Put("Body");
        throw std::runtime_error("thrown off");
    };
    EXPECT_EQ(Step(rider), "+Zone");
    EXPECT_THAT(touching, ElementsAre(rider.object().GetInChildren<Collider>()));
    EXPECT_EQ(world.logged.Take("thrown off"), 1);
    // The first frame gave the zone +Foot. The move and the new Body made during it count only
    // from the second, which adds -Foot+Body.
    EXPECT_EQ(Step(zone), "+Foot-Foot+Body");
}

TEST_F(PhysicsTest, AFastArrowNoticesWhatItGrazesAndASpentOneHitsOnce) {
    // The radii add up to 0.45, so the arrow touches the body at 0.44 and misses the one at 0.46.
    // It moves 0.5 a frame, and the contact lasts only from x = 1.16 to 1.34, between its stops at
    // 1.0 and 1.5, so looking at the stops alone would miss it.
    Put("Body", {1.25f, 0.44f});
    Put("Body", {2.25f, 0.46f});
    Put("Wall", {4, 0});
    Collider& arrow = Put("Arrow");
    world.Frames(11);
    EXPECT_EQ(Step(arrow), "+Body-Body+Wall-Wall");
    // Twelve frames of 0.5, the eleven above and the one in Step.
    EXPECT_FLOAT_EQ(arrow.position().x, 6);

    // Both bodies are met at the same moment. Once the first has destroyed the arrow, the second
    // must not be told to it.
    Put("Body", {7, 0});
    Put("Body", {7, 0});
    int hits = 0;
    arrow.object().Get<Feeler>()->onEnter = [&](Collider&) {
        ++hits;
        arrow.object().Destroy();
    };
    world.Frames(5);
    EXPECT_EQ(hits, 1);
}

// The contacts are kept from step to step and only what moved is looked at again; whatever happened, they must be
// the pairs that a search of every collider against every other finds.
TEST_F(PhysicsTest, ContactsAreThePairsThatOverlapWhateverMoves) {
    // The seed is fixed, so a failure comes back in the same frame.
    Random random{7};
    const Layers& layers = world.content().layers();
    const auto area = [&] { return Vec2{random.Between(0, 24), random.Between(0, 24)}; };
    const auto Touching = [&](const Collider& self) {
        std::vector<const Collider*> found;
        self.ForEachTouching([&](const Collider& other) { found.push_back(&other); });
        return found;
    };
    // The slow answer: a pair counts when both run, at least one is a trigger, they belong to
    // different objects, their layers may touch and their shapes overlap.
    const auto Overlapping = [&](const Collider& self, const std::vector<Collider*>& all) {
        std::vector<const Collider*> found;
        if (!self.isRunning()) return found;
        for (const Collider* other : all) {
            const bool mayTouch = (self.isTrigger || other->isTrigger) && &self.object() != &other->object() &&
                                  layers.Touch(self.object().layer, other->object().layer);
            if (mayTouch && other->isRunning() && DistanceBetween(self, *other).overlapping) found.push_back(other);
        }
        return found;
    };

    const std::array<std::string_view, 4> kinds{"Body", "Ghost", "Zone", "Sense"};
    std::vector<Collider*> all;
    // In every other frame listeners move what they meet, and search, while the contacts are told; that counts from
    // the next step, so the contacts are compared after the frames in between.
    bool shoving = false;
    const auto Shove = [&](Collider& other) {
        // Range leaves out its upper end, as its use as an index below requires, so one meeting in
        // four leads to a shove.
        if (!shoving || random.Range(0, 4) > 0) return;
        other.object().SetPosition(other.object().position() + random.InsideUnitCircle());
        physics.OverlapCircle(other.object().position(), 2);
    };
    const auto MakeOne = [&](std::string_view kind) {
        Collider& made = Put(kind, area());
        // A Sense has no Feeler and stays silent, though its contacts are compared like the
        // others.
        if (auto* feeler = made.object().Get<Feeler>()) feeler->onEnter = Shove;
        return &made;
    };
    for (int i = 0; i < 60; ++i) all.push_back(MakeOne(kinds[i % kinds.size()]));
    const Layer ghostly = *layers.Find("Ghost");
    for (int frame = 0; frame < 400; ++frame) {
        for (Collider* collider : all) {
            Object& object = collider->object();
            // From 72 upwards the collider is left alone, so some contacts have to last without
            // either side moving.
            const int roll = random.Range(0, 100);
            if (roll < 60) {
                // Walking: mostly within the box the broad phase holds, now and then out of it.
                object.SetPosition(object.position() + random.InsideUnitCircle() * random.Between(0, 0.4f));
            } else if (roll < 63) {
                object.SetPosition(area());
            } else if (roll < 66) {
                collider->SetEnabled(!collider->enabled());
            } else if (roll < 68) {
                object.layer = object.layer == ghostly ? Layer::Default : ghostly;
                // A layer or radius written into its field has to be announced with Refresh,
                // whereas the setters used here need no further call.
                collider->Refresh();
            } else if (roll < 70) {
                if (auto* circle = dynamic_cast<CircleCollider*>(collider)) {
                    circle->radius = random.Between(0.1f, 3);
                    collider->Refresh();
                }
            } else if (roll < 72) {
                object.SetRotation(random.Between(0, 90));
            }
            if (roll % 10 == 0) physics.OverlapCircle(area(), 1);  // the trees catch up between steps
        }
        if (frame % 10 == 0) {
            const size_t doomed = random.Range(0, static_cast<int>(all.size()));
            all[doomed]->object().Destroy();
            // The slot is filled again at once, so the list holds no destroyed collider when the
            // next loop reads it.
            all[doomed] = MakeOne(kinds[random.Range(0, kinds.size())]);
        }
        shoving = frame % 2 == 1;
        world.Frames();
        if (shoving) continue;
        for (const Collider* collider : all) {
            // The kept contacts come in no promised order, so only the sets are compared.
            ASSERT_THAT(Touching(*collider), testing::UnorderedElementsAreArray(Overlapping(*collider, all)))
                << collider->name() << " in frame " << frame;
        }
    }
}

}  // namespace
}  // namespace qinglan
