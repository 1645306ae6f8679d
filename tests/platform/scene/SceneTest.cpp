/*
 * Runs small scenes in a TestWorld and checks when components are called, how links follow their
 * objects, and how timers, routines, events and scene loads behave. Witness writes its calls to a
 * Diary that the world holds, and Actor runs whatever function a test gives it. Destroying takes
 * effect during a later frame, so the tests call Frames or Run before they look at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Fields.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Diary = std::vector<std::string>;

// Writes its life into the world's diary.
class Witness : public Component {
public:
    Ref<Object> other;

    void Describe(Fields& f) override { f.value("other", other); }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note(other ? "destroy beside " + other->name : "destroy"); }

    // The Diary is the world's, so calls on different objects land in one list and their order
    // across objects can be compared.
    void Note(const std::string& what) { world().Service<Diary>().push_back(name() + " " + what); }
};

class Actor : public Component {
public:
    std::function<void()> onUpdate;
    int steps = 0;

    void Update() override {
        if (onUpdate) onUpdate();
    }

    // Counts 1 when started, 2 in the next frame and 3 after a further second.
    Routine Count() {
        ++steps;
        co_await NextFrame();
        ++steps;
        co_await Wait{1};
        ++steps;
    }
};

// Its object is left out when its scene is added and comes in through PlaceHeldBack.
class Late : public Component {
    bool IsHeldBackInScenes() const override { return true; }
};

// Links to a component of another object of its scene.
class Keeper : public Component {
public:
    Ref<Witness> guard;

    void Describe(Fields& f) override { f.value("guard", guard); }
};

// `..` leads to the parent, `/` to the template's root and Square/Guard down through the children.
// Guard stands at (10, 0) + (1, 1) = (11, 1), and the tests place it as object 2: Town is 0,
// Square 1.
constexpr const char* yaml = R"(
name: Pair
Witness: { other: B }
children:
  B: { position: [1, 0], Witness: { other: .. } }
---
name: Actor
Actor:
---
name: Town
Witness: { other: Square/Guard }
Keeper: { guard: Square/Guard }
children:
  Square:
    position: [10, 0]
    children:
      Guard: { position: [1, 1], Late: , Witness: { other: / } }
)";

class Scenes : public testing::Test {
protected:
    // Empties the diary as it reads, so each expectation covers just what happened since the last
    // one.
    Diary TakeDiary() { return std::exchange(world.Service<Diary>(), {}); }

    TestWorld world{ContentOf(TypeRegistry{}.Add<Witness, Actor, Late, Keeper>(), yaml)};
};

TEST_F(Scenes, TheLifeCycleFollowsTemplateOrder) {
    const Ref<Object> pair = world.Make("Pair");
    EXPECT_THAT(TakeDiary(), ElementsAre("Pair awake", "B awake", "Pair enable", "B enable"));

    world.Frames();
    EXPECT_THAT(TakeDiary(), ElementsAre("Pair start", "B start", "Pair fixed", "B fixed", "Pair update", "B update",
                                         "Pair late", "B late"));

    pair->SetActive(false);
    world.Frames();
    pair->SetActive(true);
    EXPECT_THAT(TakeDiary(), ElementsAre("Pair disable", "B disable", "Pair enable", "B enable"));

    pair->Destroy();
    // Destroy only marks the object: the link holds until the frame runs. In OnDestroy both links
    // can still be read, which is why each entry names the other object.
    EXPECT_TRUE(pair);
    world.Frames();
    EXPECT_THAT(TakeDiary(),
                ElementsAre("Pair disable", "Pair destroy beside B", "B disable", "B destroy beside Pair"));
    EXPECT_FALSE(pair);
    EXPECT_THROW(pair->Destroy(), std::logic_error);
}

TEST_F(Scenes, InstancesLinkWithinThemselvesAndCarryTheirChildren) {
    Object& first = world.Instantiate(world.content().FindPrefab("Pair"), {5, 5}, 90);
    const Object& second = world.Make("Pair");
    EXPECT_EQ(first.Get<Witness>()->other, first.Find("B"));
    EXPECT_EQ(second.Find("B")->Get<Witness>()->other, &second);
    // Turned by 90 degrees, B's offset (1, 0) becomes (0, 1), and (5, 5) + (0, 1) = (5, 6). Below,
    // the offset (-2, 0) is turned back to (0, 2).
    EXPECT_TRUE(IsNear(first.Find("B")->position(), {5, 6}));

    first.Find("B")->SetPosition({3, 5});
    EXPECT_TRUE(IsNear(first.Find("B")->localPosition(), {0, 2}));
}

TEST_F(Scenes, UpdatesKeepTheirOrderThroughDestructionAndErrors) {
    std::vector<int> order;
    std::vector<Ref<Actor>> actors;
    for (int i = 0; i < 6; ++i) {
        actors.emplace_back(world.Make<Actor>("Actor"))->onUpdate = [&order, i] {
            order.push_back(i);
            // An error ends just this call: the actors after it still run, and actor 1 is called
            // again in the next frames, hence three logged entries.
            if (i == 1) throw std::runtime_error("stumbled");
        };
    }
    world.Frames();
    for (const int i : {0, 2, 4}) actors[i]->object().Destroy();
    world.Frames();
    actors[3]->object().Destroy();
    world.Frames();
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4, 5, 1, 3, 5, 1, 5));
    EXPECT_EQ(world.logged.Take("Actor of 'Actor': stumbled"), 3);
}

// A component that leaves its updates, or is disabled, is passed over; it comes back to its own place, also after
// the list has closed the gaps that destruction left.
TEST_F(Scenes, AComponentLeavesItsUpdatesAndComesBackToItsPlace) {
    std::vector<int> order;
    std::vector<Ref<Actor>> actors;
    for (int i = 0; i < 5; ++i) {
        Actor& actor = world.Make<Actor>("Actor");
        actor.onUpdate = [&order, &actor, i] {
            order.push_back(i);
            if (i == 1) actor.SetUpdating(Phase::Update, false);
        };
        actors.emplace_back(actor);
    }
    // The frames give 0 1 2 3 4, then 0 2 4 with 1 and 3 out, then 4 alone. The last gives 1 3 4:
    // 3 is switched on first, but places count and not the order of return.
    world.Frames();
    actors[3]->SetEnabled(false);
    world.Frames();
    for (const int i : {0, 2}) actors[i]->object().Destroy();
    world.Frames();
    actors[3]->SetEnabled(true);
    actors[1]->SetUpdating(Phase::Update, true);
    world.Frames();
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4, 0, 2, 4, 4, 1, 3, 4));
}

TEST_F(Scenes, TimersKeepTheirBeatAndCanBeCancelledFromInside) {
    auto& actor = world.Make<Actor>("Actor");
    int beats = 0;
    int once = 0;
    // Beats fall at 1, 1.25, 1.5, 1.75 and 2 seconds, and the two runs below add up to 2. The
    // fifth beat cancels the timer from its own call, so the next second adds none.
    actor.InvokeRepeating("Beat", 1, 0.25, [&] {
        if (++beats == 5) actor.CancelInvoke("Beat");
    });
    actor.Invoke("Once", 0.5, [&] { ++once; });

    world.Run(0.98);
    EXPECT_EQ(beats, 0);
    EXPECT_FALSE(actor.IsInvoking("Once"));
    world.Run(1.02);
    EXPECT_EQ(beats, 5);
    world.Run(1);
    EXPECT_EQ(beats, 5);
    EXPECT_EQ(once, 1);
}

TEST_F(Scenes, RoutinesWaitAndDieWithTheirComponent) {
    auto& actor = world.Make<Actor>("Actor");
    actor.StartRoutine(actor.Count());
    EXPECT_EQ(actor.steps, 1);
    world.Run(1);
    // The second of waiting starts at the frame that counted 2, not at the start of the routine,
    // so it takes one more frame to end.
    EXPECT_EQ(actor.steps, 2);
    world.Frames();
    EXPECT_EQ(actor.steps, 3);

    bool called = false;
    const Ref<Actor> link = actor;
    actor.StartRoutine(actor.Count());
    actor.Invoke("Call", 0.5, [&] { called = true; });
    // The actor goes after 0.2 seconds, before the call due at 0.5, so `called` stays false.
    actor.object().Destroy(0.2);
    world.Run(2);
    EXPECT_FALSE(link);
    EXPECT_FALSE(called);
}

TEST_F(Scenes, ListenersMayBeReplacedFromInsideTheirCallAndEndWithTheirOwner) {
    Event<int> event;
    std::vector<int> heard;
    const auto& owner = world.Make<Actor>("Actor");
    event.AddListener([&, kept = std::vector{10}](int value) {
        // Removes the listener that is running. Its captured `kept` must outlive the call, as it
        // is read below: 1 + 10 = 11. The listener added here is not called for the 1, but hears
        // the 2.
        event.RemoveListeners();
        event.AddListener(owner, [&](int later) { heard.push_back(later); });
        heard.push_back(value + kept[0]);
    });
    event.Invoke(1);
    event.Invoke(2);
    owner.object().Destroy();
    world.Frames();
    event.Invoke(3);
    EXPECT_THAT(heard, ElementsAre(11, 2));
}

TEST_F(Scenes, AHeldBackObjectJoinsItsSceneEachTimeItIsPlaced) {
    const Object& town = world.AddScene("Town");
    const Ref<Object>& guard = town.Get<Witness>()->other;
    EXPECT_FALSE(guard);

    for (int visit = 0; visit < 2; ++visit) {
        const Ref<Object> placed = world.PlaceHeldBack(*town.source(), 2);
        EXPECT_EQ(guard, placed);
        EXPECT_EQ(placed->Get<Witness>()->other, &town);
        EXPECT_EQ(placed->position(), Vec2(11, 1));
        placed->Destroy();
        world.Frames();
        EXPECT_FALSE(guard);
    }
    EXPECT_THROW(world.PlaceHeldBack(*town.source(), 1), std::invalid_argument);
}

// A link keeps the component it found between reads: whatever its object goes through, and whichever object its
// handle comes to lead to, it must read what finding the component anew reads.
TEST_F(Scenes, ALinkReadsWhatItLeadsToNowThroughEveryChangeOfItsObject) {
    const Object& town = world.AddScene("Town");
    const Ref<Witness>& kept = town.Get<Keeper>()->guard;
    Ref<Witness> copied;  // made from the link while it led to an earlier guard
    bool copiedYet = false;
    Object* guard = nullptr;
    const auto Holds = [&](std::string_view after) {
        SCOPED_TRACE(after);
        const Witness* now = guard ? guard->Get<Witness>() : nullptr;
        // The cast gives both pointers one type, without which the list would not compile.
        for (const Ref<Witness>* link : {&kept, static_cast<const Ref<Witness>*>(&copied)}) {
            // Until the first copy, `copied` is empty even while a guard stands, so it is not
            // compared.
            if (link == &copied && !copiedYet) continue;
            EXPECT_EQ(link->get(), now);
            EXPECT_EQ(static_cast<bool>(*link), now != nullptr);
            EXPECT_EQ(link->get(), now);  // read again, from what it kept
        }
    };
    Holds("the scene placed without its guard");

    for (int visit = 0; visit < 3; ++visit) {
        guard = &world.PlaceHeldBack(*town.source(), 2);
        Holds("the guard placed");
        world.Frames();
        Holds("a frame");
        guard->Add<Actor>();
        Holds("a component added to the guard");
        copied = kept;
        copiedYet = true;
        guard->Destroy();
        world.Frames();
        // The frame has destroyed the object, so Holds must not go through the old pointer.
        guard = nullptr;
        Holds("the guard destroyed");
    }
}

TEST_F(Scenes, LoadingASceneReplacesOnlyTheLoadedOne) {
    const Ref<Object> town = world.AddScene("Town");
    world.LoadScene("Actor");
    world.Frames();
    const Ref<Actor> first = world.FindAll<Actor>().at(0);

    // Loads the scene anew under its own name: the old actor goes and a single new one stands,
    // while the added Town stays.
    world.LoadScene(world.loadedSceneName());
    world.Frames();
    EXPECT_FALSE(first);
    EXPECT_EQ(world.FindAll<Actor>().size(), 1U);

    world.UnloadScene();
    world.Frames();
    EXPECT_THAT(world.FindAll<Actor>(), IsEmpty());
    EXPECT_TRUE(town);
}

}  // namespace
}  // namespace qinglan
