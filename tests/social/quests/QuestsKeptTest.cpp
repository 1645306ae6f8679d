/*
 * Saves a player's quests, loads them on a second server and compares the two lists. The second
 * server has its own transport but reads the same data folder, and its clock can be moved ahead by
 * whole days to bring on the daily refresh.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "social/quests/QuestFixture.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;

class QuestsKept : public Quests {
protected:
    // The refresh time is set to now so that a load on the same day does not look like the first
    // of a new one.
    void SetUp() override {
        Quests::SetUp();
        Database::singleton(stage.server)->Connect();
        ann.player.lastDailyRefresh = stage.server.wallClock().LocalNow();
    }

    // Saves Ann, starts the server again on the same store after `days`, and loads her.
    std::vector<Held> SavedAndLoaded(int days = 0) {
        Database::singleton(stage.server)->CharacterSave(ann.player, false);
        Peer restarted{QuestContent(), "Village", std::make_shared<MemoryTransport>(), stage.dataFolder.path()};
        // Counted from the first server's clock, so 0 days is the same moment and 1 day is 86400
        // seconds later.
        restarted.clock->utc = stage.server.clock->utc.AddSeconds(days * 86400.0);
        Database& store = *Database::singleton(restarted);
        store.Connect();
        const std::vector<Prefab<Player>> classes{restarted.content().FindPrefab<Player>("Adventurer")};
        Player* loaded = store.CharacterLoad("Ann", classes, false);
        if (!loaded) throw std::logic_error("Ann was not stored");
        // Copied out because the loaded player belongs to the restarted server, which ends with
        // this method.
        std::vector<Held> held = HeldBy(*loaded->quests);
        canTakeChoresAgain = loaded->quests->CanAccept(*restarted.content().Find<ScriptableQuest>("Chores"));
        return held;
    }
    bool canTakeChoresAgain = false;
};

TEST_F(QuestsKept, EveryKindOfQuestComesBackAsItWasAfterARestart) {
    TalkTo(ann, giver);
    // Exactly the five that the quest takes.
    ann.bag().slots.Set(0, ItemSlot(Fresh("Jelly"), 5));
    Accept(ann, jelly);
    Complete(ann, jelly);
    Accept(ann, errand);
    Complete(ann, errand);
    for (const int offer : {hunt, bridge, tithe, donation}) Accept(ann, offer);
    Kill(ann, "Slime1");
    Kill(ann, "Slime1");
    ann.player.object().SetPosition({20, 10});
    stage.Settle();

    // Six quests fit under a limit of four because the two handed in no longer count as open.
    const std::vector<Held> expected{{"Jelly", 0, true},   {"Errand", 0, true}, {"Hunt", 2, false},
                                     {"Bridge", 1, false}, {"Tithe", 0, false}, {"Donation", 0, false}};
    ASSERT_EQ(HeldBy(ann.server()), expected);
    EXPECT_EQ(SavedAndLoaded(), expected);
}

TEST_F(QuestsKept, ADailyQuestLeavesOnTheFirstLoadOfANewLocalDayAndMayBeTakenAgain) {
    TalkTo(ann, giver);
    Accept(ann, chores);
    Accept(ann, hunt);
    Complete(ann, chores);
    EXPECT_THAT(SavedAndLoaded(), ElementsAre(Held{"Chores", 0, true}, Held{"Hunt", 0, false}));
    EXPECT_FALSE(canTakeChoresAgain) << "the same day";
    // Only the daily quest goes; Hunt stays although it is a day old as well.
    EXPECT_THAT(SavedAndLoaded(1), ElementsAre(Held{"Hunt", 0, false}));
    EXPECT_TRUE(canTakeChoresAgain);
}

}  // namespace
}  // namespace qinglan::entitytest
