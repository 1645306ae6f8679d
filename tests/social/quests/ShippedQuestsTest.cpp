/*
 * Loads the shipped content with its "Main" scene into a new stage for each test and checks that
 * the quests placed there can be taken, finished and handed in. The first test reads the offers of
 * two givers by name, the second gathers what the world holds into sets and measures the quests
 * that can be accepted against them, and the third moves a player onto a quest place and watches
 * the progress. Quests and items are matched by pointer, monsters and places by name, so the sets
 * hold only for the stage they were filled from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/shop/NpcShops.h"
#include "items/MonsterInventory.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkManager.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/QuestKinds.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Takes the first NPC of that name and throws if there is none, or if its quests are null or of
// another type than NpcQuests, so that a mistake in the content fails the test with a message that
// names the NPC. The reference belongs to the NPC and holds only while the stage lives.
const NpcQuests& GiverNamed(World& world, std::string_view name) {
    for (const Npc* npc : world.FindAll<Npc>()) {
        if (npc->entitieName != name) continue;
        const auto* offers = dynamic_cast<const NpcQuests*>(npc->quests.get());
        if (!offers) throw std::logic_error(std::string{name} + " gives no quests");
        return *offers;
    }
    throw std::logic_error("no " + std::string{name} + " in the world");
}

TEST(ShippedQuests, TheVillageGiversOfferAChainOfEveryKindForNewCharacters) {
    Stage stage{ShippedContent(), "Main"};
    const NpcQuests& hunter = GiverNamed(stage.server, "猎人");
    const NpcQuests& herbalist = GiverNamed(stage.server, "药师");

    // Both givers add to the same three findings, so it is enough that one of them offers a daily
    // quest or a choice of reward.
    std::set<std::string> kinds;
    bool daily = false;
    bool choice = false;
    for (const NpcQuests* giver : {&hunter, &herbalist}) {
        for (const ScriptableQuestOffer& offer : giver->quests) {
            const ScriptableQuest& quest = *offer.quest;
            // typeid on the referenced quest gives its dynamic type, so a KillQuest held as a
            // ScriptableQuest is entered as "KillQuest".
            kinds.insert(TypeName(typeid(quest)));
            daily = daily || quest.dailyQuest;
            // The flag alone is no choice: with a single reward item there is nothing to pick
            // from, so two or more are asked for.
            choice = choice || (quest.chooseReward && quest.rewardItems.size() > 1);
            EXPECT_LE(quest.requiredLevel, 10) << quest.name();
        }
    }
    EXPECT_THAT(kinds, testing::IsSupersetOf({"KillQuest", "GatherQuest", "GatherGoldQuest", "GatherCoinQuest",
                                              "LocationQuest", "FindNPCQuest"}));
    EXPECT_TRUE(daily);
    EXPECT_TRUE(choice);

    // The errand to find the herbalist is taken at the hunter and handed in at her only.
    const auto offerOf = [](const NpcQuests& giver, std::string_view name) {
        // A negative index would become a huge size_t in the cast, past the end of any list.
        return giver.quests.at(static_cast<size_t>(giver.GetIndexByName(name)));
    };
    const ScriptableQuestOffer atHunter = offerOf(hunter, "拜访药师");
    const ScriptableQuestOffer atHerbalist = offerOf(herbalist, "拜访药师");
    EXPECT_TRUE(dynamic_cast<const FindNPCQuest*>(atHunter.quest));
    EXPECT_TRUE(atHunter.acceptHere && !atHunter.completeHere);
    EXPECT_TRUE(!atHerbalist.acceptHere && atHerbalist.completeHere);

    // Each quest place of the map is the place of a location quest of its name.
    int places = 0;
    for (const Collider* area : stage.server.FindAll<Collider>()) {
        if (area->object().tag != "QuestLocation") continue;
        ++places;
        EXPECT_TRUE(stage.server.content().Find<LocationQuest>(area->object().name)) << area->object().name;
        EXPECT_TRUE(area->isTrigger);
    }
    // Without this the loop above would also pass on a map that has no quest place at all.
    EXPECT_GE(places, 1);
}

// Past the meadow the errands lead on to the great foes. Each that a character is handed must be one he can finish:
// its creature stands in the world, its goods are dropped, sold, dug or paid out there, and its place lies on ground
// that can be walked to from the village square. And they go on past level 20, so a grown character still has work.
TEST(ShippedQuests, TheChainLeadsPastLevelTwentyToGoalsTheWorldHolds) {
    Stage stage{ShippedContent(), "Main"};
    World& world = stage.server;

    // A quest may be accepted at one NPC and handed in at another, so both sets are filled over
    // all givers before any quest is judged.
    std::set<const ScriptableQuest*> accepted;
    std::set<const ScriptableQuest*> handedIn;
    std::set<const ScriptableItem*> obtainable;
    for (const NpcQuests* giver : world.FindAll<NpcQuests>()) {
        for (const ScriptableQuestOffer& offer : giver->quests) {
            if (offer.acceptHere) accepted.insert(offer.quest);
            if (offer.completeHere) handedIn.insert(offer.quest);
            // Rewards are a source of goods too, so a gather quest may ask for what another quest
            // pays out.
            for (const ScriptableItemAndAmount& reward : offer.quest->rewardItems) obtainable.insert(reward.item);
        }
    }
    for (const MonsterInventory* loot : world.FindAll<MonsterInventory>()) {
        // Being in the table is enough here; how likely the drop is plays no part.
        for (const ItemDropChance& drop : loot->dropChances) obtainable.insert(drop.item);
    }
    for (const NpcTrading* shop : world.FindAll<NpcTrading>())
        obtainable.insert(shop->saleItems.begin(), shop->saleItems.end());
    for (const GatheringPlace* place : world.FindAll<GatheringPlace>()) {
        for (const gatheringItems& row : place->items) obtainable.insert(row.item);
    }
    std::set<std::string> monsters;
    // Kept by name because a kill quest is matched below through the entitieName of its
    // killTarget, not through the object that stands in the world.
    for (const Monster* monster : world.FindAll<Monster>()) monsters.insert(monster->entitieName);
    std::map<std::string, Vec2> places;
    for (const Collider* area : world.FindAll<Collider>()) {
        if (area->object().tag == "QuestLocation") places.emplace(area->object().name, area->object().position());
    }
    // The first start position stands for the village square, so the scene must have at least one.
    const Vec2 square = NetworkStartPosition::All(world)[0]->position();
    const Navigation& navigation = Navigation::Of(world);

    int32_t highest = 0;
    for (const ScriptableQuest* quest : accepted) {
        const std::string& name = quest->name();
        EXPECT_TRUE(handedIn.contains(quest)) << name << " is handed out but nobody takes it back";
        bool open = true;
        // Goes back over every predecessor, not just the nearest: if C follows B and B follows A,
        // C is open only when both A and B are given out and taken back somewhere. One gap closes
        // all that comes behind it.
        for (const ScriptableQuest* before = quest->predecessor; before; before = before->predecessor)
            open = open && accepted.contains(before) && handedIn.contains(before);
        EXPECT_TRUE(open) << name << " follows a quest that nobody gives or takes back";
        // Only quests with an unbroken chain count, so one of level 25 behind a gap cannot satisfy
        // the check at the end.
        if (open) highest = std::max(highest, quest->requiredLevel);

        // A quest that is none of these three kinds is held only to the checks above.
        if (const auto* kill = dynamic_cast<const KillQuest*>(quest)) {
            EXPECT_TRUE(monsters.contains(kill->killTarget->entitieName)) << name;
        } else if (const auto* gather = dynamic_cast<const GatherQuest*>(quest)) {
            EXPECT_TRUE(obtainable.contains(gather->gatherItem)) << name;
        } else if (dynamic_cast<const LocationQuest*>(quest)) {
            const auto place = places.find(name);
            // An ASSERT, since the next line reads through the iterator, which must not be the
            // end. The same goes for the empty optional two lines on.
            ASSERT_NE(place, places.end()) << name << " has no place in the map";
            const std::optional<Vec2> near = navigation.Sample(place->second, 1);
            ASSERT_TRUE(near) << name;
            // The path leads to the sampled point, not to the centre of the place, and any status
            // but Complete fails the quest.
            EXPECT_EQ(navigation.FindPath(square, *near).status, PathStatus::Complete) << name;
        }
    }
    // Strictly above: a chain that stops at 20 fails, one that reaches 21 passes.
    EXPECT_GT(highest, 20);
}

TEST(ShippedQuests, WalkingOntoTheStoneBridgeReachesItsQuest) {
    Stage stage{ShippedContent(), "Main"};
    const Object* bridge = nullptr;
    for (const Collider* area : stage.server.FindAll<Collider>()) {
        if (area->object().name == "石桥探秘") bridge = &area->object();
    }
    ASSERT_TRUE(bridge);
    // Starts 6 units to the side of the bridge, so that the later warp is what brings the walker
    // onto it.
    Player& walker = stage.Spawn<Player>("Warrior", bridge->position() + Vec2{-6, 0});
    // Put straight into the player's list, so no giver, level or predecessor has a part in the
    // result.
    walker.quests->quests.Add(Quest(*stage.server.content().Find<LocationQuest>("石桥探秘")));
    stage.Frames(2);
    // Two frames with the quest in hand but away from the bridge give no progress, so the 1 below
    // can only come from the move.
    EXPECT_EQ(walker.quests->quests[0].progress, 0);
    walker.movement->Warp(bridge->position());
    stage.Frames(2);
    EXPECT_EQ(walker.quests->quests[0].progress, 1);
}

}  // namespace
}  // namespace qinglan
