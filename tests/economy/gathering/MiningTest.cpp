// Ore attempts from the miner's client: the time an attempt takes, the row it yields, the experience it pays, the
// refusals and what a client may try with its claim and its commands.
#include "economy/gathering/Quarry.h"

namespace qinglan {
namespace {

class Mining : public Quarry {
protected:
    GatheringPlace& vein = Vein({1.2f, 0});
    Miner ann = Join("Ann", {0, 0});
    Answers heard{ann.own()};

    void SetUp() override {
        Wear(ann.player, "Pickaxe");
        Claim(ann, &vein);
    }

    // From the server's taking up of the start to its deadline; a command arrives two frames after it is sent.
    double Start(const Miner& miner) {
        const double taken = stage.server.now() + 2 * TestWorld::frameSeconds;
        miner.own().CmdGatheringStart();
        stage.Settle();
        return miner.gathering.gatheringTimeEnd - taken;
    }

    void Mine(const Miner& miner) {
        Start(miner);
        stage.Run(3.5);
    }
};

TEST_F(Mining, AnAttemptTakesThePlacesTimeLessItsSkillAndToolBonuses) {
    struct Case {
        const char* story;
        int32_t oreLevel;
        const char* tool;
        float gatheringTime;
        std::vector<float> draws;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"two levels above the need take 2 % off", 12, "Pickaxe", 3, {}, 2.94},
        {"fifty levels above halve it, and more do no better", 80, "Pickaxe", 3, {}, 1.5},
        {"the worn tool's bonus shortens it", 10, "QuickPick", 3, {}, 2.4},
        {"a place without a fixed time draws one between its bounds", 10, "Pickaxe", 0, {0.25f}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        ann.gathering.oreLevel = c.oreLevel;
        Wear(ann.player, c.tool);
        vein.gatheringTime = c.gatheringTime;
        stage.server.draws->values.assign(c.draws.begin(), c.draws.end());
        EXPECT_NEAR(Start(ann), c.seconds, 0.001);
        EXPECT_EQ(ann.player.state(), EntityState::gathering);
        ann.own().CmdGatheringStop();
        stage.Settle();
        EXPECT_EQ(ann.player.state(), EntityState::idle);
        EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "cancel"}));
    }
}

TEST_F(Mining, ASuccessYieldsTheDrawnRowAndPaysTheCharacterAndTheSkill) {
    // Five levels above the need skip the first five of the weight: all the copper.
    ann.gathering.oreLevel = 15;
    stage.server.draws->integers = {5};
    Mine(ann);
    EXPECT_EQ(Held(ann.player, "Iron"), 1);
    EXPECT_EQ(Held(ann.player, "Copper"), 0);
    EXPECT_EQ(vein.alreadyGatheringTimes, 2);
    EXPECT_EQ(ann.player.experience->current(), 9 * 11 / 15);  // the place's level 9, the character's 10
    EXPECT_EQ(ann.gathering.oreExp, 2);  // a place that needs level 10 pays 10 / 10 + 1
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "铁矿 x1"}));
    EXPECT_EQ(ann.player.state(), EntityState::idle);

    // Forty above skip thirty: the cap of the skip.
    ann.gathering.oreLevel = 50;
    stage.server.draws->integers = {30};
    Mine(ann);
    EXPECT_EQ(Held(ann.player, "Silver"), 1);
}

TEST_F(Mining, AFailedRollOrAFullBagEndTheAttemptAndOnlyTheBagUsesUpATime) {
    vein.gatheringChance = 0.5f;
    stage.server.draws->values = {0.6f};
    Mine(ann);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "failed"}));
    EXPECT_EQ(vein.alreadyGatheringTimes, 3);

    for (int i = 0; i < 3; ++i) ann.player.inventory->slots.Set(i, ItemSlot{ItemOf("Copper"), 20});
    stage.server.draws->values = {0.1f};
    stage.server.draws->integers = {50};
    Mine(ann);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "bag full"}));
    EXPECT_EQ(vein.alreadyGatheringTimes, 2) << "the ore was broken out, and lies where it fell";
    EXPECT_EQ(Held(ann.player, "Silver"), 0);
    EXPECT_EQ(ann.player.experience->current(), 0);
}

TEST_F(Mining, AStartIsRefusedWithTheReasonItsPanelShows) {
    struct Case {
        const char* story;
        std::function<void()> arrange;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"an axe is not a pickaxe", [&] { Wear(ann.player, "Axe"); }, "tool Pickaxe"},
        {"bare hands", [&] { ann.player.equipment->slots.Set(0, ItemSlot{}); }, "tool Pickaxe"},
        {"mining level below the need", [&] { ann.gathering.oreLevel = 9; }, "level"},
        {"a character below the place's level", [&] { vein.level->current = 11; }, "level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Wear(ann.player, "Pickaxe");
        ann.gathering.oreLevel = 10;
        vein.level->current = 9;
        c.arrange();
        ann.own().CmdGatheringStart();
        stage.Settle();
        EXPECT_EQ(heard.Take(), std::vector<std::string>{c.answer});
        EXPECT_EQ(ann.player.state(), EntityState::idle);
    }
    EXPECT_EQ(ann.gathering.neededSpecialTool, "Pickaxe");
}

TEST_F(Mining, AClaimOnAUsedUpOrDistantPlaceIsDroppedAtTheStart) {
    vein.alreadyGatheringTimes = 0;
    ann.own().CmdGatheringStart();
    stage.Settle();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"used up"});
    EXPECT_FALSE(ann.gathering.gatheringPlace.value());
    EXPECT_FALSE(ann.own().gatheringPlace.value()) << "the client's copy of the claim goes too";

    // The claim is the client's word: a vein across the map is not mined from here.
    GatheringPlace& far = Vein({30, 0});
    stage.Settle();
    Claim(ann, &far);
    ann.own().CmdGatheringStart();
    stage.Run(4);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"used up"});
    EXPECT_FALSE(ann.gathering.gatheringPlace.value());
    EXPECT_FALSE(ann.own().gatheringPlace.value()) << "the client drops the claim, and claims again on walking in";
    EXPECT_EQ(far.alreadyGatheringTimes, 3);
    EXPECT_EQ(Held(ann.player, "Silver") + Held(ann.player, "Iron") + Held(ann.player, "Copper"), 0);
}

TEST_F(Mining, AChangedClaimEndsTheAttemptAndTakesNothingFromEitherPlace) {
    GatheringPlace& other = Vein({-1.2f, 0});
    stage.Settle();
    Claim(ann, &vein);  // the client's trigger claimed the new vein as it appeared
    Start(ann);
    Claim(ann, &other);
    stage.Run(4);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "cancel"}));
    EXPECT_EQ(vein.alreadyGatheringTimes, 3);
    EXPECT_EQ(other.alreadyGatheringTimes, 3);
    EXPECT_EQ(Held(ann.player, "Silver") + Held(ann.player, "Iron") + Held(ann.player, "Copper"), 0);
}

TEST_F(Mining, AClaimChangedBeforeTheAttemptBeginsCancelsIt) {
    // Started at the miner's own vein, then, in the same frame, a claim on another: the other place was never
    // tested, so nothing may come of it.
    GatheringPlace& other = Vein({-1.2f, 0});
    stage.Settle();
    Claim(ann, &vein);  // the client's trigger claimed the new vein as it appeared
    stage.server.draws->integers = {50};
    ann.own().CmdGatheringStart();
    ann.own().CmdSetGatheringPlace(Ref<Object>{&other.object()});
    stage.Run(4);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "cancel"}));
    EXPECT_EQ(other.alreadyGatheringTimes, 3);
    EXPECT_EQ(Held(ann.player, "Silver") + Held(ann.player, "Iron") + Held(ann.player, "Copper"), 0);
}

TEST_F(Mining, TwoStartsInOneFrameAreOneAttempt) {
    stage.server.draws->integers = {50};
    ann.own().CmdGatheringStart();
    ann.own().CmdGatheringStart();
    stage.Run(3.5);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "银矿 x1"}));
    EXPECT_EQ(vein.alreadyGatheringTimes, 2);
}

TEST_F(Mining, AStopSentWhileNothingRanDoesNotEndTheNextAttempt) {
    ann.own().CmdGatheringStop();
    stage.Settle();
    stage.server.draws->integers = {50};
    Mine(ann);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "银矿 x1"}));
    EXPECT_EQ(vein.alreadyGatheringTimes, 2);
}

TEST_F(Mining, TheLastTimeOfAVeinGoesToOneMinerAndTheVeinComesBackLater) {
    Miner bob = Join("Bob", {2.4f, 0});
    Answers bobHeard{bob.own()};
    Wear(bob.player, "Pickaxe");
    Claim(bob, &vein);
    vein.alreadyGatheringTimes = 1;
    stage.server.draws->integers = {50, 50};
    ann.own().CmdGatheringStart();
    bob.own().CmdGatheringStart();
    stage.Run(3.5);
    EXPECT_EQ(Held(ann.player, "Silver") + Held(bob.player, "Silver"), 1);
    const std::vector<std::string> both = {heard.heard.back(), bobHeard.heard.back()};
    EXPECT_EQ(std::ranges::count(both, "failed"), 1);
    EXPECT_EQ(vein.alreadyGatheringTimes, 0);
    stage.Settle();
    EXPECT_EQ(vein.state(), EntityState::dead);
    EXPECT_FALSE(ann.client.See(vein)) << "hidden while it waits";

    vein.gatheringTimesMax = 5;
    stage.server.draws->integers = {4};
    stage.Run(vein.respawnTime);
    EXPECT_EQ(vein.state(), EntityState::idle);
    EXPECT_EQ(vein.alreadyGatheringTimes, 4);
    EXPECT_TRUE(ann.client.See(vein));
}

TEST_F(Mining, AStunEndsTheAttemptAndTheClientHearsOfIt) {
    Start(ann);
    ann.player.stunTimeEnd = stage.server.now() + 1;
    stage.Settle();
    EXPECT_EQ(ann.player.state(), EntityState::stunned);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "cancel"}));
    EXPECT_EQ(ann.own().gatheringState, GatheringState::None);
    stage.Run(4);
    EXPECT_EQ(vein.alreadyGatheringTimes, 3);
}

TEST_F(Mining, AStartOvertakenByAStunIsDroppedNotKeptForLater) {
    // The stun lands in the frame the start arrives: the start must not wait out the stun and then finish at once.
    stage.server.draws->integers = {50};
    ann.own().CmdGatheringStart();
    stage.Run(TestWorld::frameSeconds);  // the command is on its way: it is taken in the frame the stun lands
    ann.player.stunTimeEnd = stage.server.now() + 5;
    stage.Run(6);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "cancel"}));
    EXPECT_EQ(vein.alreadyGatheringTimes, 3);
    EXPECT_EQ(Held(ann.player, "Silver"), 0);
}

TEST_F(Mining, AVeinThatDoesNotComeBackIsRemovedAfterItsWait) {
    vein.respawn = false;
    vein.alreadyGatheringTimes = 1;
    Mine(ann);
    stage.Run(vein.respawnTime + 0.5);
    EXPECT_TRUE(stage.server.FindAll<GatheringPlace>().empty());
    EXPECT_FALSE(ann.gathering.gatheringPlace.value());
}

}  // namespace
}  // namespace qinglan
