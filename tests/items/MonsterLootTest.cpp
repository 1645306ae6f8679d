/*
 * Checks what a monster leaves behind: the range of its gold, the stacks it drops and the chest
 * that clients see. The MonsterLoot tests work on a TestWorld and feed RollLoot queued numbers, so
 * an outcome can be worked out by hand. The queues must follow the order in which the roll asks:
 * gold, the drop list, the one-of lists, then the draw for a second roll. The MonsterDeath tests
 * use a Stage and let the content start the roll when health runs out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/vitals/Energy.h"
#include "items/ItemTypes.h"
#include "items/MonsterInventory.h"
#include "items/TestCreatures.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/SpriteRenderer.h"
#include "support/Stage.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The drop tables cover different paths: Fang has a range of amounts, Hide leaves its amounts at
// the defaults, and the empty itemList has to be passed over even at probability 1. The onEmpty
// binding makes the wolf's death call MonsterInventory.OnDeath.
std::shared_ptr<const Content> LootContent() {
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<TestMonster, TestPlayer, Level, Health, NetworkIdentity, NetworkManager, SpriteRenderer>();
    return ContentOf(types, R"(
{ name: Fang, kind: ResourceItem, maxStack: 10 }
---
{ name: Hide, kind: ResourceItem, maxStack: 10 }
---
{ name: Horn, kind: ResourceItem }
---
name: Wolf
NetworkIdentity:
SpriteRenderer:
Level:
TestMonster:
Health: { baseHealth: 10, onEmpty: [MonsterInventory.OnDeath] }
MonsterInventory:
  dropChances:
    - { item: Fang, probability: 0.8, lootAmountMin: 2, lootAmountMax: 4 }
    - { item: Hide, probability: 0.1 }
  onceDropChance:
    - { itemList: [], probability: 1 }
    - { itemList: [Fang, Horn], probability: 0.5 }
---
name: Hero
NetworkIdentity:
Level:
Health:
TestPlayer:
---
name: Field
NetworkManager:
)");
}

class MonsterLoot : public testing::Test {
protected:
    // loot refers into the world, so the world has to be declared first.
    TestWorld world{LootContent()};
    MonsterInventory& loot = *world.Make("Wolf").Get<MonsterInventory>();

    // Lists the stacks in loot order, so a match with ElementsAre also shows that equal items from
    // separate drops were not merged.
    std::vector<std::pair<std::string, int>> Drops() const {
        std::vector<std::pair<std::string, int>> drops;
        for (const ItemSlot& slot : loot.slots) drops.emplace_back(slot.item.name(), slot.amount);
        return drops;
    }
};

TEST_F(MonsterLoot, GoldGrowsWithTheLevelAndTheType) {
    struct Case {
        int level;
        MonsterType type;
        int min;
        int max;
    };
    // At level 10 a normal monster gives 32 to 65. A boss has ten times both ends, 320 to 650, and
    // an elite three times, 96 to 195.
    for (const Case& c : {Case{1, MonsterType::normal, 5, 15}, Case{10, MonsterType::normal, 32, 65},
                          Case{10, MonsterType::boss, 320, 650}, Case{10, MonsterType::elite, 96, 195}}) {
        EXPECT_EQ(MonsterInventory::lootGoldMin(c.level, c.type), c.min) << c.level;
        EXPECT_EQ(MonsterInventory::lootGoldMax(c.level, c.type), c.max) << c.level;
    }
}

TEST_F(MonsterLoot, EachSuccessfulDropIsAStackOfItsOwn) {
    // Gold; Fang at 0.8 × 1.25 passes with 4; Hide fails; the empty list draws nothing; the list gives Horn.
    world.draws->integers = {40, 4, 1};
    // Two values sit exactly on their limits, 1.0 for Fang and 0.625 = 0.5 × 1.25 for the list,
    // and both pass: a value equal to the chance is a success. Hide's 0.2 is above 0.125, so no
    // amount is drawn for it and three integers suffice: gold, Fang's amount and the list index.
    world.draws->values = {1.0f, 0.2f, 0.625f};
    EXPECT_EQ(loot.RollLoot(10, MonsterType::normal, -1), 40);
    EXPECT_THAT(Drops(), ElementsAre(Pair("Fang", 4), Pair("Horn", 1)));
    EXPECT_TRUE(world.draws->values.empty());
    EXPECT_TRUE(world.draws->integers.empty());
}

TEST_F(MonsterLoot, AnEliteTriplesTheChanceAndTheOwnersVipMayRollAgainWithoutTheBonus) {
    // Elite: 0.8 × 1.25 × 3 for Fang and 0.375 for Hide; the second roll drops the 1.25, so Hide's 0.35 fails there.
    world.draws->integers = {100, 2, 1, 0, 99, 3, 1};
    // In the first roll Fang passes with 2, Hide passes with 1 as 0.37 is within 0.375, and index
    // 0 of the list is Fang. The draw of 99 is below 4 × 25 = 100 and wins a second roll, which
    // gives 3 Fang and, by index 1, Horn. Gold is not drawn again for it.
    world.draws->values = {0.99f, 0.37f, 1.0f, 0.9f, 0.35f, 0.99f};
    EXPECT_EQ(loot.RollLoot(10, MonsterType::elite, 4), 100);
    EXPECT_THAT(Drops(),
                ElementsAre(Pair("Fang", 2), Pair("Hide", 1), Pair("Fang", 1), Pair("Fang", 3), Pair("Horn", 1)));
    EXPECT_TRUE(world.draws->integers.empty());
}

TEST_F(MonsterLoot, TheVipRollWinsWithTwentyFiveChancesInTwoHundredAndFiftyPerLevel) {
    // Horn at probability 1 passes on the steady 0.5, so the number of stacks equals the number of
    // rolls.
    loot.dropChances = {{world.content().Find<ScriptableItem>("Horn"), 1, 1, 1}};
    loot.onceDropChance.clear();
    world.draws->steadyValue = 0.5f;
    struct Case {
        int vip;
        int draw;
        int stacks;
    };
    // VIP 4 has 100 winning numbers, 0 to 99, so 99 wins and 100 loses. VIP 0 has none and loses
    // even on 0, though the draw is still taken. VIP 10 still wins on 249.
    for (const Case& c : {Case{0, 0, 1}, Case{4, 99, 2}, Case{4, 100, 1}, Case{10, 249, 2}}) {
        loot.slots.Clear();
        world.draws->integers = {5, 1, c.draw};  // gold, the first stack, the VIP draw
        loot.RollLoot(1, MonsterType::normal, c.vip);
        EXPECT_EQ(loot.slots.size(), c.stacks) << "VIP " << c.vip << " drawing " << c.draw;
        EXPECT_TRUE(world.draws->integers.empty());
    }
    world.draws->integers = {5, 1, 0};  // nobody owns the loot: one roll, and no draw for a second
    loot.RollLoot(1, MonsterType::normal, -1);
    EXPECT_THAT(world.draws->integers, ElementsAre(0));
    world.draws->integers.clear();
}

TEST(MonsterDeath, TheRollPaysTheMonstersGoldAndLetsTheOwnersVipRollAgain) {
    Stage stage{LootContent(), "Field"};
    TestMonster& wolf = stage.server.Make<TestMonster>("Wolf");
    wolf.level->current = 10;
    wolf.monsterType = MonsterType::elite;
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    hero.vip = 10;  // 250 chances in 250
    // The owner has to be known before the death, because the roll uses the owner's vip.
    wolf.SetAttackedBy(&hero);
    const MonsterInventory& loot = *wolf.object().Get<MonsterInventory>();
    EXPECT_FALSE(loot.HasLoot());
    wolf.SetGold(7);  // gold alone is loot
    EXPECT_TRUE(loot.HasLoot());

    // Queued before the health drops, since the roll runs inside SetCurrent(0): the results are
    // read below without a Settle.
    stage.server.draws->integers = {150, 3, 1, 0, 2, 0};
    stage.server.draws->values = {0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};
    // Filling the health first makes the next line a real fall from 10 to 0.
    wolf.health->SetCurrent(10);
    wolf.health->SetCurrent(0);  // the content binds the roll to the health running out
    EXPECT_EQ(wolf.gold(), 150);  // drawn anew, not added
    // Fang and Horn; then, without the bonus, Fang at 2.4 and the one-of list at 1.5 but not Hide at 0.3.
    ASSERT_EQ(loot.slots.size(), 4);
    EXPECT_EQ(loot.slots[0], ItemSlot(Item(*stage.server.content().Find<ScriptableItem>("Fang")), 3));
    EXPECT_EQ(loot.slots[1].item.name(), "Horn");
    EXPECT_EQ(loot.slots[2].amount, 2);
    EXPECT_EQ(loot.slots[3].item.name(), "Fang");
    EXPECT_TRUE(stage.server.draws->integers.empty());
}

TEST(MonsterDeath, EveryClientSeesTheChestWhileTheDeadMonsterHasLootLeft) {
    Stage stage{LootContent(), "Field"};
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    Peer& client = stage.Join(hero.object());
    TestMonster& wolf = stage.Spawn<TestMonster>("Wolf");
    MonsterInventory& loot = *wolf.object().Get<MonsterInventory>();
    wolf.health->SetCurrent(10);
    stage.Settle();
    // The sprite is checked on the client's copy, which catches up with the server when the stage
    // settles.
    const Ref<MonsterInventory> seen = client.See(loot);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->spriteRenderer->enabled());  // alive

    wolf.health->SetCurrent(0);
    ASSERT_TRUE(loot.HasLoot());
    stage.Settle();
    EXPECT_TRUE(seen->spriteRenderer->enabled());

    wolf.SetGold(0);  // what a respawn does: the gold goes with the monster, and the stacks with the loot
    // No line here refills the health, so the chest disappears because the loot is gone and not
    // because the wolf lives.
    loot.OnRespawned();
    stage.Settle();
    EXPECT_FALSE(seen->spriteRenderer->enabled());
}

}  // namespace
}  // namespace qinglan
