// A turnip crop from its planting to its last harvest: it grows while nobody looks, ripens for its planter, yields
// its seed until it has fully grown, and opens a harvest to others every half hour after that.
#include "economy/gathering/Quarry.h"

namespace qinglan {
namespace {

// Steps the clocks of server and clients by hand and follows one turnip crop from its planting to
// a harvest by another character. The long test is a single chain: growth, remaining harvests and
// the count open to others carry over from step to step, so a changed wait or an added harvest
// shifts the numbers checked further down. The short test shows that a refused planting costs no
// seed.
class Crops : public Quarry {
protected:
    const Vec2 field{0, 20};

    // The clocks of every process go on together in steps of a second, which a crop's waits may overrun by up to
    // that second each.
    void Skip(double seconds, std::initializer_list<Peer*> clients) {
        // The server steps before the clients in each second, and a fraction costs a full step:
        // 2.5 seconds would make three.
        for (double left = seconds; left > 0; left -= 1) {
            stage.server.Step(1);
            for (Peer* client : clients) client->Step(1);
        }
        stage.Settle();
    }

    PlantPlace* Crop() {
        const std::vector<PlantPlace*> crops = stage.server.FindAll<PlantPlace>();
        // Two crops give null just as none does, so the test's check for a crop also catches a
        // doubled planting.
        return crops.size() == 1 ? crops[0] : nullptr;
    }

    void Harvest(const Miner& farmer) {
        farmer.own().CmdGatheringStart();
        stage.Run(2.5);
    }
};

TEST_F(Crops, ACropGrowsUnseenRipensForItsPlanterAndOpensAHarvestToOthersEveryHalfHour) {
    Miner ann = Join("Ann", field);
    ann.gathering.plantsLevel = 25;
    ann.player.inventory->slots.Set(0, ItemSlot{ItemOf("TurnipSeed"), 10});
    ann.client.See(*ann.player.inventory)->CmdUseItem(0);
    stage.Settle();
    PlantPlace* crop = Crop();
    ASSERT_TRUE(crop);
    EXPECT_EQ(Held(ann.player, "TurnipSeed"), 5) << "25 / 10 + 3 seeds go into the ground";
    EXPECT_EQ(crop->alreadyGatheringTimes, 5);
    EXPECT_EQ(crop->plantBy.value(), "Ann");
    EXPECT_EQ(ann.gathering.plantsExp, 5);
    ASSERT_EQ(ann.gathering.place(), crop) << "standing in it, the planter has claimed it";
    ann.client.See(*ann.player.inventory)->CmdUseItem(0);
    stage.Settle();
    EXPECT_EQ(Held(ann.player, "TurnipSeed"), 5) << "nothing is planted on a claimed place";

    // With the client gone and an empty list passed below, the server alone steps through the 150
    // seconds.
    stage.Remove(ann.client);
    Skip(150, {});
    EXPECT_EQ(crop->growthState, 2);

    Miner bob = Join("Bob", field + Vec2{0.8f, 0});
    Answers bobHeard{bob.own()};
    ASSERT_EQ(bob.gathering.place(), crop);
    PlantPlace& seen = *bob.client.See(*crop);
    EXPECT_FLOAT_EQ(seen.spriteRenderer->color.a, 0.5f) << "another's crop shows faintly";
    Skip(40, {&bob.client});
    EXPECT_EQ(crop->growthState, 3);
    Harvest(bob);
    EXPECT_TRUE(bobHeard.Take().empty()) << "ripe, but not open to others";

    // The crop knows its planter by name, so this newly joined Ann may harvest, although she
    // starts at plants level 1 and not at 25.
    Miner planter = Join("Ann", field + Vec2{-0.8f, 0});
    Answers annHeard{planter.own()};
    Harvest(planter);
    EXPECT_EQ(annHeard.Take(), (std::vector<std::string>{"started", "萝卜种子 x1"})) << "not fully grown yet";
    EXPECT_EQ(crop->canSteal, -1) << "the planter's harvest counts against the others' too";

    Skip(60, {&bob.client, &planter.client});
    Harvest(planter);
    EXPECT_EQ(annHeard.Take(), (std::vector<std::string>{"started", "萝卜 x1"}));
    EXPECT_EQ(crop->alreadyGatheringTimes, 3);
    EXPECT_EQ(planter.player.experience->current(), 2 * (10 * 11 / 10));
    EXPECT_EQ(planter.gathering.plantsLevel, 2) << "a point a harvest: level 1 needs one, level 2 three";
    EXPECT_EQ(planter.gathering.plantsExp, 1);

    // The planter's two harvests leave the count at -2, and three intervals raise it to 1. The 20
    // seconds give room for the overrun of the waits.
    Skip(3 * PlantPlace::stealInterval + 20, {&bob.client, &planter.client});
    EXPECT_EQ(crop->canSteal, 1);
    EXPECT_FLOAT_EQ(seen.spriteRenderer->color.a, 1.0f);
    Harvest(bob);
    EXPECT_EQ(bobHeard.Take(), (std::vector<std::string>{"started", "萝卜 x1"}));
    Harvest(bob);
    EXPECT_TRUE(bobHeard.Take().empty()) << "one harvest for each half hour";
    EXPECT_EQ(Held(bob.player, "Turnip"), 1);
    // 5 - 2 - 1 = 2: the refused second try of Bob's uses up nothing.
    EXPECT_EQ(crop->alreadyGatheringTimes, 2);
}

TEST_F(Crops, SeedsOutsideTheFieldStayInTheBag) {
    Miner ann = Join("Ann", {0, 0});
    ann.player.inventory->slots.Set(0, ItemSlot{ItemOf("TurnipSeed"), 10});
    ann.client.See(*ann.player.inventory)->CmdUseItem(0);
    stage.Settle();
    EXPECT_EQ(Held(ann.player, "TurnipSeed"), 10);
    EXPECT_FALSE(Crop());
}

}  // namespace
}  // namespace qinglan
