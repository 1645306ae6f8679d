#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/GameTypes.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkManager.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/QuestKinds.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> ShippedContent() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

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

    std::set<std::string> kinds;
    bool daily = false;
    bool choice = false;
    for (const NpcQuests* giver : {&hunter, &herbalist}) {
        for (const ScriptableQuestOffer& offer : giver->quests) {
            const ScriptableQuest& quest = *offer.quest;
            kinds.insert(TypeName(typeid(quest)));
            daily = daily || quest.dailyQuest;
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
    EXPECT_GE(places, 1);
}

TEST(ShippedQuests, WalkingOntoTheStoneBridgeReachesItsQuest) {
    Stage stage{ShippedContent(), "Main"};
    const Object* bridge = nullptr;
    for (const Collider* area : stage.server.FindAll<Collider>()) {
        if (area->object().name == "石桥探秘") bridge = &area->object();
    }
    ASSERT_TRUE(bridge);
    Player& walker = stage.Spawn<Player>("Warrior", bridge->position() + Vec2{-6, 0});
    walker.quests->quests.Add(Quest(*stage.server.content().Find<LocationQuest>("石桥探秘")));
    stage.Frames(2);
    EXPECT_EQ(walker.quests->quests[0].progress, 0);
    walker.movement->Warp(bridge->position());
    stage.Frames(2);
    EXPECT_EQ(walker.quests->quests[0].progress, 1);
}

}  // namespace
}  // namespace qinglan
