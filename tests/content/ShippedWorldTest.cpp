#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/services/NpcServices.h"
#include "items/MonsterInventory.h"
#include "items/NpcStorage.h"
#include "items/ScriptableItem.h"
#include "platform/nav/Navigation.h"
#include "platform/replication/NetworkManager.h"
#include "platform/view/Animator.h"
#include "platform/view/SpriteRenderer.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> ShippedContent() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

// The shipped templates and map in a scene without logins, so that a test's client can join at once.
std::shared_ptr<const Content> ShippedContentWithOpenDoors() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"},
                                  .files = {{"OpenMeadow.yaml",
                                             "name: OpenMeadow\nNetworkManager:\nUIItemRarity:\n"
                                             "children:\n  World: { base: Meadow }\n"}}});
    return content;
}

// The shipped world, as a dedicated server runs it.
class ShippedWorld : public testing::Test {
protected:
    Stage stage{ShippedContent(), "Main"};
};

const Npc* NpcNamed(World& world, std::string_view name) {
    for (const Npc* npc : world.FindAll<Npc>()) {
        if (npc->displayName() == name) return npc;
    }
    return nullptr;
}

TEST_F(ShippedWorld, TheMeadowHoldsItsVillageItsMonstersAndTheirElder) {
    EXPECT_EQ(NetworkStartPosition::All(stage.server).size(), 3U);  // the square, the well, the mages' own
    EXPECT_EQ(stage.server.FindAll<Monster>().size(), 11U);
    EXPECT_EQ(stage.server.FindAll<Npc>().size(), 14U);
    EXPECT_TRUE(NpcNamed(stage.server, "村长"));
    for (const Monster* monster : stage.server.FindAll<Monster>()) {
        EXPECT_EQ(monster->health->current(), monster->health->max()) << monster->name();
        EXPECT_GE(monster->level->current, monster->minlevel) << monster->name();
    }
    stage.Run(5);
    EXPECT_EQ(stage.server.logged.lines.size(), 0U);
}

TEST_F(ShippedWorld, EveryClassKnowsItsFirstSkillFromTheStart) {
    for (const char* playerClass : {"Warrior", "Archer", "Mage"}) {
        Player& player = stage.server.Make<Player>(playerClass, {8, 6});
        for (const ScriptableSkill* known : player.skills->skillTemplates) {
            player.skills->skills.Add(Skill(*known, player.now()));
        }
        ASSERT_FALSE(player.skills->skills.empty()) << playerClass;
        EXPECT_GE(player.skills->skills[0].level, 1) << playerClass;
        EXPECT_FALSE(player.className.empty()) << playerClass;
    }
}

TEST_F(ShippedWorld, TheStorageKeeperOpensTheStorageInsideTheVillage) {
    const Npc* keeper = NpcNamed(stage.server, "仓库管理员");
    ASSERT_TRUE(keeper);
    Player& hero = stage.server.Make<Player>("Warrior", keeper->position() + Vec2{1, 0});
    stage.Frames(2);
    ASSERT_EQ(keeper->OffersFor(hero).size(), 1U);
    EXPECT_TRUE(keeper->OffersFor(hero)[0].As<NpcStorage>());
    EXPECT_TRUE(hero.inSafeZone);
}

// Trees, the well and the houses stand in the way; none of them may cut a place off from the others.
TEST_F(ShippedWorld, EveryPlaceCanBeWalkedToFromTheVillageSquare) {
    const Vec2 square = NetworkStartPosition::All(stage.server)[0]->position();
    std::vector<std::pair<std::string, Vec2>> places;
    for (const Ref<NetworkStartPosition>& start : NetworkStartPosition::All(stage.server))
        places.emplace_back("start", start->position());
    for (const Npc* npc : stage.server.FindAll<Npc>()) places.emplace_back(npc->displayName(), npc->position());
    for (const Monster* monster : stage.server.FindAll<Monster>())
        places.emplace_back(monster->displayName(), monster->position());
    for (const TravelPoint& destination : stage.server.Make<Player>("Warrior").transferDestinations)
        places.emplace_back(destination.name, destination.position);
    for (const NpcTeleport* teleport : stage.server.FindAll<NpcTeleport>())
        places.emplace_back(teleport->destination.name, teleport->destination.position);
    for (const auto& [name, place] : places) {
        // Creatures stand on the mesh's edge at worst: a step beside them must be reachable.
        const std::optional<Vec2> near = Navigation::Of(stage.server).Sample(place, 1);
        ASSERT_TRUE(near) << name;
        EXPECT_EQ(Navigation::Of(stage.server).FindPath(square, *near).status, PathStatus::Complete) << name;
    }
}

TEST_F(ShippedWorld, EveryItemAndSkillHasAnIconAndEveryMonsterDropsSomething) {
    for (const ScriptableItem* item : ScriptableItem::All(stage.server.content())) {
        EXPECT_TRUE(item->image) << item->name();
    }
    for (const ScriptableSkill* skill : stage.server.content().All<ScriptableSkill>()) {
        EXPECT_TRUE(skill->image) << skill->name();
    }
    for (const Monster* monster : stage.server.FindAll<Monster>()) {
        const MonsterInventory& loot = *monster->object().Get<MonsterInventory>();
        EXPECT_FALSE(loot.dropChances.empty()) << monster->name();
        for (const ItemDropChance& drop : loot.dropChances) {
            ASSERT_TRUE(drop.item) << monster->name();
            EXPECT_GT(drop.probability, 0) << drop.item->name();
        }
    }
}

// What a player sees of a slime: it idles, dies, leaves a chest while it has loot, and the chest opens while the
// player looks into it.
TEST(ShippedLook, ADeadSlimeLeavesAChestThatOpensWhileItsLootIsLookedInto) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    Monster* slime = nullptr;
    for (Monster* monster : stage.server.FindAll<Monster>()) {
        if (monster->displayName() == "史莱姆") slime = monster;
    }
    ASSERT_TRUE(slime);
    Player& hero = stage.server.Make<Player>("Archer", slime->position() + Vec2{3, 0});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    stage.Settle();
    const Ref<Monster> seen = client.See(*slime);
    ASSERT_TRUE(seen);
    const Object& chest = *seen->object().Find("Chest");
    EXPECT_FALSE(chest.Get<SpriteRenderer>()->enabled());
    EXPECT_TRUE(seen->object().Get<SpriteRenderer>()->sprite);
    EXPECT_NE(seen->animator->currentState(), "Dead");

    slime->SetAttackedBy(&hero);
    slime->health->SetCurrent(0);
    slime->SetGold(std::max<int64_t>(slime->gold(), 1));  // gold alone is loot, whatever the roll gave
    stage.Settle();
    EXPECT_EQ(seen->animator->currentState(), "Dead");
    EXPECT_TRUE(chest.Get<SpriteRenderer>()->enabled());
    EXPECT_EQ(chest.Get<Animator>()->currentState(), "Closed");

    hero.target = slime;
    client.Service<LootPanelState>().open = true;
    stage.Settle();
    EXPECT_EQ(chest.Get<Animator>()->currentState(), "Open");
    EXPECT_EQ(chest.Get<SpriteRenderer>()->sprite.name(), "open");
}

}  // namespace
}  // namespace qinglan
