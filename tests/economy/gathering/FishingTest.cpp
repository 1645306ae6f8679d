// Fishing at two ponds of a small shore, one for beginners and one that asks for the second stage of bait, with the
// world's random source scripted so that every bite, roll, pick and double catch can be called for. The angler's
// client sends the real commands through the real codec.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/gathering/Fishing.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/Equipment.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Builds a shore with two ponds and one angler, and drives fishing from the angler's client
// against the server's state. A catch runs through a fixed order: claim a pond, choose a bait
// slot, cast, wait for the bite, then reel before the deadline. The cast draws the time of the
// bite, and the reel draws a roll and then two integers, so the tests load the server's draws
// afresh between the two. Answers are gathered from listeners on the client's copy, while bag,
// tool, experience and state are read on the server.
std::shared_ptr<const Content> ShoreContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    return ContentOf(types, R"(
name: Shore
NetworkManager: { visRange: 20 }
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
---
{ name: Worm, kind: ResourceItem, category: 鱼饵, stage: 一阶, maxStack: 50 }
---
{ name: Grub, kind: ResourceItem, category: 鱼饵, stage: 二阶, maxStack: 50 }
---
{ name: Pebble, kind: ResourceItem, category: 杂物, maxStack: 50 }
---
{ name: Carp, kind: ResourceItem, itemName: 鲤鱼, maxStack: 50 }
---
{ name: Koi, kind: ResourceItem, itemName: 锦鲤, maxStack: 50 }
---
{ name: Rod, kind: GatheringToolItem, category: 武器鱼竿, toolType: Fishing_Rod, resource: fish, multiple: 3, maxStack: 5 }
---
{ name: Twig, kind: GatheringToolItem, category: 武器鱼竿, toolType: Fishing_Rod, resource: fish, multiple: 1, maxStack: 5 }
---
name: Pond
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 1 }
GatheringPlace:
  resource: fish
  skillRequired: 5
  gatheringTime: 3
  gatheringTimesMin: 2
  gatheringTimesMax: 2
  items: [{ item: Carp, amount: 3 }, { item: Koi, amount: 1 }]
  sum: 4
---
name: DeepPond
base: Pond
GatheringPlace: { skillRequired: 15 }
---
name: Angler
NetworkIdentity:
NetworkName:
Level: { current: 10, max: 60 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { spawnFull: false }
PlayerExperience:
CircleCollider: { radius: 0.4 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills:
Combat:
PlayerInventory: { size: 4 }
PlayerEquipment: { slotInfo: [{ requiredCategory: 武器 }] }
PlayerCrafting:
PlayerGathering:
Player:
)");
}

constexpr int baitSlot = 0;
constexpr int otherSlot = 1;

// The members are built in the order they are declared, and each needs the ones above it: the
// stage makes the ponds and the angler, and the client joins with the angler's object. Moving one
// up would use something not yet built.
class Fishing : public testing::Test {
protected:
    Stage stage{ShoreContent(), "Shore"};
    // The ponds lie one unit to either side of the angler at the origin. With radii of 1 and 0.4
    // the angler touches both, so a test can change ponds without walking.
    GatheringPlace& pond = stage.Spawn<GatheringPlace>("Pond", {1, 0});
    GatheringPlace& deepPond = stage.Spawn<GatheringPlace>("DeepPond", {-1, 0});
    Player& angler = MakeAngler();
    Peer& client = stage.Join(angler.object());
    PlayerGathering& fishing = *angler.gathering;
    std::vector<std::string> answers;  // what the angler's client heard, in order

    // Runs while the fixture's members are being built, so it may use the stage but not the client
    // or the fields after it. The prefab does not spawn with full health, hence the filling by
    // hand.
    Player& MakeAngler() {
        Player& made = stage.server.Make<Player>("Angler", Vec2{0, 0});
        made.object().name = "渔夫";
        made.health->SetCurrent(made.health->max());
        AddBagSlots(made);
        AddWornSlots(made);  // the one slot, where tools are worn
        return made;
    }

    // The first Settle has to come before own(), so that the client has its copy of the angler to
    // listen on. The listeners write into one list, which lets a test check the order of the
    // answers as well as their number.
    void SetUp() override {
        fishing.fishLevel = 5;  // what the beginners' pond needs
        pond.alreadyGatheringTimes = 2;
        deepPond.alreadyGatheringTimes = 2;
        stage.Settle();
        PlayerGathering& heard = own();
        heard.onGatheringStarted.AddListener([this] { answers.emplace_back("started"); });
        heard.onGatheringFailed.AddListener([this] { answers.emplace_back("failed"); });
        heard.onGatheringFailedInventoryFull.AddListener([this] { answers.emplace_back("full"); });
        heard.onGatheringCancel.AddListener([this] { answers.emplace_back("cancel"); });
        // The name heard is the item's display name, such as 鲤鱼, while CountOf looks for the
        // content name, Carp.
        heard.onGatheringSuccess.AddListener([this](const std::string& name, int32_t amount) {
            answers.push_back(name + "×" + std::to_string(amount));
        });
    }

    PlayerGathering& own() { return *client.See(fishing); }
    const ItemSlot& bag(int index) const { return angler.inventory->slots[index]; }
    // Adds up every stack of the item over the whole bag. The amount is tested first, so an empty
    // slot's item is never asked for its name.
    int CountOf(std::string_view name) const {
        int count = 0;
        for (const ItemSlot& slot : angler.inventory->slots) {
            if (slot.amount > 0 && slot.item.name() == name) count += slot.amount;
        }
        return count;
    }
    void Give(int index, std::string_view name, int amount) {
        angler.inventory->slots.Set(index, ItemSlot{Item{*stage.server.content().Find<ScriptableItem>(name)}, amount});
    }
    void Wear(std::string_view tool, int amount) {
        angler.equipment->slots.Set(0, ItemSlot{Item{*stage.server.content().Find<ScriptableItem>(tool)}, amount});
    }
    // Walks up to a place: the client's trigger area tells the server, which takes the claim as sent.
    void Claim(GatheringPlace& place) {
        // The claim is written to the server's component directly, with no command from the
        // client.
        fishing.gatheringPlace = Ref<Object>{&place.object()};
        stage.Settle();
    }
    void ChooseBait(int index) {
        own().CmdSwapInventoryStosh(index);
        stage.Settle();
    }
    // Casts, with the bite drawn from `biteDraw`, and waits for the bite.
    void Cast(float biteDraw = 0) {
        // Replaces whatever draws a test had left. The run of 1.6 seconds outlasts the slowest
        // bite of 1.5 and stays short of the deadline at 3, so a Reel sent right afterwards falls
        // between the two.
        stage.server.draws->values = {biteDraw};
        own().CmdGatheringStart();
        stage.Run(1.6);
    }
    void Reel(float chance) {
        own().CmdGatheringFishStop(chance);
        stage.Settle();
    }
    long long experience() const { return angler.experience->current(); }
};

// Refused choices leave the index at -1, whether the bait is of the wrong stage, the item is no
// bait or the slot does not exist. The grub is accepted at the deep pond while the angler's
// fishing level is still 5: the choice looks at the place's need, and the level is raised just
// before the cast.
TEST_F(Fishing, OnlyBaitOfThePlacesStageGoesOnTheSlotAndEveryCastTakesOneFromIt) {
    Give(baitSlot, "Grub", 5);
    Give(otherSlot, "Pebble", 5);
    Claim(pond);
    ChooseBait(baitSlot);  // a second-stage grub at a place that needs 5
    ChooseBait(otherSlot);  // not bait at all
    EXPECT_EQ(fishing.stoshIndices, -1);

    Claim(deepPond);  // needs 15: the second stage
    ChooseBait(otherSlot);
    ChooseBait(7);  // outside the bag
    EXPECT_EQ(fishing.stoshIndices, -1);
    ChooseBait(baitSlot);
    EXPECT_EQ(fishing.stoshIndices, baitSlot);

    fishing.fishLevel = 15;  // just what the deep pond needs
    // Taken before the command is sent, so the two times below also hold the frames it travels;
    // the tolerance of 0.05 covers them.
    const double castAt = angler.now();
    stage.server.draws->values = {1};  // the slowest bite
    own().CmdGatheringStart();
    stage.Frames(2);
    EXPECT_EQ(answers, std::vector<std::string>{"started"});
    EXPECT_EQ(bag(baitSlot).amount, 4);
    EXPECT_EQ(angler.state(), EntityState::gathering);
    // No level above the need and no bonus: the bite is the whole draw, between one and one and a half seconds.
    EXPECT_NEAR(fishing.fishTimeEnd - castAt, 1.5, 0.05);
    EXPECT_NEAR(fishing.gatheringTimeEnd - castAt, 3, 0.05);
    EXPECT_EQ(fishing.gatheringFishChance, 0);
}

// The bait is chosen while it is good and the slot is changed afterwards, so the chosen index
// still points at it. The cast therefore has to look at the slot again: its amount, its lock and
// its kind of item.
TEST_F(Fishing, ACastWithoutUsableBaitIsIgnoredWithoutAnAnswer) {
    struct Case {
        const char* story;
        int amount;
        bool reserved;
        bool swapped;  // the slot now holds something else than bait
    };
    const std::vector<Case> cases = {
        {"the last bait is gone", 0, false, false},
        {"the stack is on offer in a trade", 5, true, false},
        {"another item took the bait's place", 5, false, true},
    };
    Claim(pond);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Give(baitSlot, "Worm", 5);
        ChooseBait(baitSlot);
        ASSERT_EQ(fishing.stoshIndices, baitSlot);
        // An amount of 0 still carries the worm as its item, so in the first case it is the amount
        // alone that stops the cast.
        ItemSlot changed{Item{*stage.server.content().Find<ScriptableItem>(c.swapped ? "Pebble" : "Worm")}, c.amount};
        changed.isLock = c.reserved;
        angler.inventory->slots.Set(baitSlot, changed);
        answers.clear();

        own().CmdGatheringStart();
        stage.Settle();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(angler.state(), EntityState::idle);
        EXPECT_EQ(bag(baitSlot).amount, c.amount);
    }
}

// Each case casts once and reels once. A roll up to and including the chance catches. The first
// integer picks a row by weight, 0 to 2 for the carp and 3 for the koi; the second doubles the
// catch when it is below the skill's lead over the need, here 30 - 5 = 25. A tool multiplies the
// catch if the slot still holds its extra baits, one fewer than its multiple. The multiple raises
// the experience too, 3 × 41 = 123, but a double catch does not.
TEST_F(Fishing, TheCatchFollowsTheReelTheDrawsAndTheTool) {
    struct Case {
        const char* story;
        int32_t fishLevel;
        float chance;
        float roll;
        std::vector<int> integers;  // the row pick, then the double-catch draw
        const char* tool;  // worn in the first equipment slot, or none
        // Counted after the cast has taken its own bait, so the test puts one more than this into
        // the bag.
        int baitAfterCast;
        std::vector<std::string> heard;
        int carp;
        int koi;
        int baitLeft;
        int toolLeft;
        int64_t experienceGained;  // 41 for one plain catch at a place that needs 5, at level 10
    };
    const std::vector<Case> cases = {
        {"a roll above the reel's chance loses the fish", 5, 0.5f, 0.6f, {}, nullptr, 3, {"failed"}, 0, 0, 3, 0, 0},
        {"a chance of 0 still catches on a roll of exactly 0",
         5,
         0,
         0,
         {0, 99},
         nullptr,
         3,
         {"鲤鱼×1"},
         1,
         0,
         3,
         0,
         41},
        {"the weight past the carp's rows picks the koi", 5, 1, 0.99f, {3, 99}, nullptr, 3, {"锦鲤×1"}, 0, 1, 3, 0, 41},
        {"a skill 25 above the need doubles below 25", 30, 1, 0, {0, 24}, nullptr, 3, {"鲤鱼×2"}, 2, 0, 3, 0, 41},
        {"and not from 25 on", 30, 1, 0, {0, 25}, nullptr, 3, {"鲤鱼×1"}, 1, 0, 3, 0, 41},
        {"a rod of three takes two more baits and one rod for three fish",
         5,
         1,
         0,
         {0, 99},
         "Rod",
         2,
         {"鲤鱼×3"},
         3,
         0,
         0,
         1,
         123},
        {"and trebles a double catch", 30, 1, 0, {0, 0}, "Rod", 2, {"鲤鱼×6"}, 6, 0, 0, 1, 123},
        {"a rod of three with one bait left fishes plainly", 5, 1, 0, {0, 99}, "Rod", 1, {"鲤鱼×1"}, 1, 0, 1, 2, 41},
        {"a rod of one still wears out, with no bait of its own",
         5,
         1,
         0,
         {0, 99},
         "Twig",
         3,
         {"鲤鱼×1"},
         1,
         0,
         3,
         1,
         41},
        {"and wears on the last bait too", 5, 1, 0, {0, 99}, "Twig", 0, {"鲤鱼×1"}, 1, 0, 0, 1, 41},
    };
    Claim(pond);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Bag, worn slot and skill are set anew, so that no fish, tool or skill point of an
        // earlier case counts in this one.
        for (int i = 0; i < angler.inventory->size; ++i) angler.inventory->slots.Set(i, {});
        Give(baitSlot, "Worm", c.baitAfterCast + 1);
        angler.equipment->slots.Set(0, {});
        if (c.tool) Wear(c.tool, 2);
        fishing.fishLevel = c.fishLevel;
        fishing.fishExp = 0;
        ChooseBait(baitSlot);
        Cast();
        answers.clear();
        // Experience is not reset between the cases, so each one is measured by the difference.
        const int64_t before = experience();

        // Loaded after the cast, which has its own draw for the bite; set any earlier, the roll
        // would be replaced by Cast.
        stage.server.draws->values = {c.roll};
        stage.server.draws->integers = {c.integers.begin(), c.integers.end()};
        Reel(c.chance);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back(), "cancel");  // the reel ends the attempt, which the client hears as a stop
        answers.pop_back();
        EXPECT_EQ(answers, c.heard);
        EXPECT_EQ(CountOf("Carp"), c.carp);
        EXPECT_EQ(CountOf("Koi"), c.koi);
        EXPECT_EQ(CountOf("Worm"), c.baitLeft);
        EXPECT_EQ(angler.equipment->slots[0].amount, c.toolLeft);
        EXPECT_EQ(experience() - before, c.experienceGained);
        // Fishing never uses up a place.
        EXPECT_EQ(pond.alreadyGatheringTimes, 2);
        EXPECT_EQ(angler.state(), EntityState::idle);
    }
}

TEST_F(Fishing, AFullBagWastesTheCatchButKeepsWhatItEarned) {
    Claim(pond);
    // Two worms, so that one stays behind after the cast and keeps its slot taken. With a single
    // worm the slot would be empty and the carp would fit. The pebbles are full stacks of 50.
    Give(baitSlot, "Worm", 2);
    Give(1, "Pebble", 50);
    Give(2, "Pebble", 50);
    Give(3, "Pebble", 50);
    ChooseBait(baitSlot);
    Cast();
    stage.server.draws->values = {0};
    stage.server.draws->integers = {0, 99};
    answers.clear();

    Reel(1);
    EXPECT_EQ(answers.front(), "full");
    EXPECT_EQ(CountOf("Carp"), 0);
    EXPECT_EQ(bag(baitSlot).amount, 1);
    EXPECT_EQ(experience(), 41);
    EXPECT_EQ(fishing.fishExp, 1);  // one point of fishing for a place that needs under 10
}

// The cast has already run 1.6 seconds, so another 1.6 brings the attempt to 3.2, past its
// deadline at 3. Unlike a reel, the deadline gives no "cancel" after the "failed".
TEST_F(Fishing, NoReelBeforeTheDeadlineLosesTheFish) {
    Claim(pond);
    Give(baitSlot, "Worm", 2);
    ChooseBait(baitSlot);
    Cast();
    answers.clear();
    // Has to be above 0: without a reel the chance stays 0, and a roll of exactly 0 would still
    // catch.
    stage.server.draws->values = {0.5f};
    stage.Run(1.6);  // past the deadline three seconds after the cast
    EXPECT_EQ(answers, std::vector<std::string>{"failed"});
    EXPECT_EQ(angler.state(), EntityState::idle);

    // A reel result with no attempt running is no catch.
    stage.server.draws->values = {0};
    stage.server.draws->integers = {0, 99};
    Reel(1);
    EXPECT_EQ(answers, std::vector<std::string>{"failed"});
    EXPECT_EQ(CountOf("Carp"), 0);
}

// Three reel results are sent before the stage moves on. The first ends the attempt and the others
// must find nothing to finish, or one bait would pay for several fish.
TEST_F(Fishing, TwoReelResultsInOneFrameLandOneCatchForTheOneBait) {
    Claim(pond);
    Give(baitSlot, "Worm", 2);
    ChooseBait(baitSlot);
    Cast();
    stage.server.draws->steadyValue = 0;
    // Enough picks and double-catch draws for three catches, so that a repeated catch would show
    // up as more carp and more experience.
    stage.server.draws->integers = {0, 99, 0, 99, 0, 99};

    own().CmdGatheringFishStop(1);
    own().CmdGatheringFishStop(1);
    own().CmdGatheringFishStop(1);
    stage.Settle();
    EXPECT_EQ(CountOf("Carp"), 1);
    EXPECT_EQ(experience(), 41);
    EXPECT_EQ(angler.state(), EntityState::idle);
}

TEST_F(Fishing, TwoCastsInOneFrameTakeOneBait) {
    Claim(pond);
    Give(baitSlot, "Worm", 3);
    ChooseBait(baitSlot);
    stage.server.draws->steadyValue = 0;

    // Both commands go out before the server has taken either, so the second reaches an angler who
    // has already cast. It must take no bait and give no second "started".
    own().CmdGatheringStart();
    own().CmdGatheringStart();
    stage.Settle();
    EXPECT_EQ(bag(baitSlot).amount, 2);
    EXPECT_EQ(answers, std::vector<std::string>{"started"});
}

// Five pebbles would be enough for the rod's two extra baits by number, so the item has to be
// checked as well. The catch then counts as a plain one: one carp, 41 experience and no wear on
// the rod.
TEST_F(Fishing, ARodTakesNoExtraBaitFromAStackThatTookTheBaitsPlaceDuringTheWait) {
    Claim(pond);
    Wear("Rod", 2);
    Give(baitSlot, "Worm", 3);
    ChooseBait(baitSlot);
    Cast();
    Give(baitSlot, "Pebble", 5);  // the worms moved elsewhere, and pebbles lie where they were
    stage.server.draws->values = {0};
    stage.server.draws->integers = {0, 99};

    Reel(1);
    EXPECT_EQ(CountOf("Pebble"), 5);
    EXPECT_EQ(CountOf("Carp"), 1);
    EXPECT_EQ(angler.equipment->slots[0].amount, 2);
    EXPECT_EQ(experience(), 41);
}

// Every ordering comparison with a NaN is false, so a test for a roll above the chance would let
// the fish be caught. The value has to become 0 before the roll, and the roll of 0.5 then loses.
TEST_F(Fishing, AReelChanceThatIsNotANumberCountsAsNone) {
    Claim(pond);
    Give(baitSlot, "Worm", 2);
    ChooseBait(baitSlot);
    Cast();
    stage.server.draws->values = {0.5f};
    stage.server.draws->integers = {0, 99};
    answers.clear();

    Reel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(answers.front(), "failed");
    EXPECT_EQ(CountOf("Carp"), 0);
    EXPECT_EQ(fishing.gatheringFishChance, 0);
}

// The expected values follow (need / 10 + 1) × level × (level + 1) / 2, divided by 1 + level / 30,
// with the fraction dropped. For a need of 15 at level 10 that is 2 × 55 = 110, and 110 / 1.3333 =
// 82.5 gives 82. The row for level 20 lies right on 126, where a quotient rounded slightly lower
// would give 125.
TEST(FishingExperience, IsReckonedFromTheNeedAndTheLevelInSinglePrecision) {
    struct Case {
        int32_t skillRequired;
        int32_t level;
        int32_t experience;
    };
    for (const Case& c : std::vector<Case>{
             {5, 1, 0},  // 1 / 1.0333
             {5, 10, 41},  // 55 / 1.3333
             {15, 10, 82},  // 110 / 1.3333
             {5, 20, 126},  // 210 / 1.6667, just at a whole number
             {45, 60, 3050},  // 5 × 1830 / 3
         }) {
        EXPECT_EQ(CatchExperience(c.skillRequired, c.level), c.experience) << c.skillRequired << " " << c.level;
    }
}

}  // namespace
}  // namespace qinglan
