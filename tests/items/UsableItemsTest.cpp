/*
 * Tries the usable items on a simulated server, with a hero whose bag has four slots and a client
 * that sees it. A test puts an item into a slot, sets up the hero, uses the item and compares the
 * stack, the cooldown and the effect. UseFrom returning true only says that CanUse agreed; Use can
 * still decline and leave the stack as it was, so the held amount tells the two apart. Checks on
 * replicated values come after Settle, when the server's changes have reached the client's copies.
 */
#include <gtest/gtest.h>

#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/movement/MountMovement.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/vitals/Energy.h"
#include "core/vitals/PlayerAttribute.h"
#include "core/vitals/PlayerExperience.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "items/ItemTypes.h"
#include "items/MonsterInventory.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/SummonableItem.h"
#include "items/TestCreatures.h"
#include "items/UIItemRarity.h"
#include "items/UserItems.h"
#include "items/WorldItems.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/SpriteRenderer.h"
#include "social/chat/ChatLog.h"
#include "social/chat/PlayerChat.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/QuestKinds.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The bounds of the Chest are equal and its drop has probability 1, so opening it yields exactly 5
// gold and 30 herbs, with no chance involved. Entries refer to each other by name: Notice gives
// the quest Hunt, Seed grows Sprout, Saddle summons Horse. A change to a stack size, cooldown or
// level here shifts the numbers that the tests expect.
std::shared_ptr<const Content> UsableContent() {
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<TestPlayer, TestMonster, Level, Health, Mana, NetworkIdentity, NetworkManager, SpriteRenderer>();
    types.Add<PlayerAttribute, PlayerExperience, PlayerChat, PlayerItemMall, PlayerOwnerSyncVar, PlayerDailyRewards>();
    types.Add<PlayerMountControl, Mount, MountMovement, PlayerCrafting, PlayerGathering, PlantPlace>();
    types.Add<FindNPCQuest, PlayerQuests>();
    return ContentOf(types, R"(
{ name: Tonic, kind: PotionItem, maxStack: 10, usageHealth: 100, usageMana: 20, cooldown: 1 }
---
{ name: Draught, kind: PotionItem, maxStack: 10, usageHealthPercent: 10, usageExperience: 7 }
---
{ name: Scroll, kind: ExpItem, maxStack: 10, amount: 1, toolTip: "{USAGEEXPERIENCE}" }
---
{ name: PetScroll, kind: ExpItem, maxStack: 10, amount: 1, pet: true, cooldown: 5 }
---
{ name: Gold3, kind: VIPItem, maxStack: 10, vip: 3, day: 30 }
---
{ name: Gold1, kind: VIPItem, maxStack: 10, vip: 1, day: 30 }
---
{ name: Coins, kind: CoinItem, maxStack: 10, coin: 50 }
---
{ name: Smith, kind: CareerItem, maxStack: 10, career: 2, cooldown: 9 }
---
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword }
---
{ name: Rebirth, kind: ChangeClassItem, maxStack: 10, className: Mage, cooldown: 60 }
---
{ name: Manual, kind: LivingSkillItem, maxStack: 10, craftingEquipmentExp: 1 }
---
{ name: Bond, kind: PlayerExpToPetItem, maxStack: 10 }
---
{ name: Hunt, kind: FindNPCQuest, requiredLevel: 2 }
---
{ name: Notice, kind: AddQuestItem, maxStack: 10, quest: Hunt }
---
{ name: Seed, kind: CropItem, maxStack: 10, growthTimes: [10, 20, 0, 0], plant: Sprout, item: Herb,
  growthSprites: [~, ~, ~, ~] }
---
name: Sprout
NetworkIdentity:
Level:
Health:
PlantPlace: { items: [{ item: Seed }, { item: Seed }, { item: Seed }, { item: Herb }], sum: 4 }
---
name: Chest
kind: BoxItem
maxStack: 10
cooldown: 3
GoldMin: 5
GoldMax: 5
dropChances: [{ item: Herb, probability: 1, lootAmountMin: 30, lootAmountMax: 30 }]
---
{ name: Phoenix, kind: ReviveItem, maxStack: 10, cooldown: 3 }
---
{ name: Saddle, kind: MountItem, summonPrefab: Horse }
---
name: Horse
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 80, spawnFull: false }
MountMovement:
Mount:
---
name: Boss
NetworkIdentity:
SpriteRenderer:
Level:
TestMonster: { monsterType: boss }
Health: { baseHealth: 10 }
MonsterInventory:
---
name: Hero
NetworkIdentity:
Level: { max: 100 }
Health: { baseHealth: 1000 }
Mana: { baseMana: 1000 }
TestPlayer:
PlayerAttribute:
PlayerExperience:
PlayerChat:
PlayerItemMall:
PlayerOwnerSyncVar:
PlayerDailyRewards:
PlayerMountControl:
PlayerCrafting:
PlayerGathering:
PlayerQuests:
PlayerEquipment: { slotInfo: [{ requiredCategory: Weapon }] }
PlayerInventory: { size: 4 }
---
name: Field
NetworkManager:
UIItemRarity: { types: [{ rarity: 默认, color: "#FFFFFF" }] }
PickerWheelOpener:
---
{ name: Wheel, kind: PickerWheelItem }
---
{ name: Bell, kind: LieDetectorItem, cooldown: 4 }
)");
}

class UsableItems : public testing::Test {
protected:
    // Declared first because members are initialised in this order: hero is made on the stage, bag
    // is taken from hero, and Join needs both stage and hero.
    Stage stage{UsableContent(), "Field"};
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    PlayerInventory& bag = *hero.object().Get<PlayerInventory>();
    Peer& client = Join();

    // The slots are added before the client joins, so the bag has its places by the time it is
    // first seen, and the tests can replace them by index with Set.
    Peer& Join() {
        AddBagSlots(hero);
        return stage.Join(hero.object());
    }
    template <class T = UsableItem>
    const T& Template(std::string_view name) const {
        return *stage.server.content().Find<T>(name);
    }
    // Asks for the wider ScriptableItem, so that the item need not be usable. Each call wraps the
    // same definition in a new Item, and what varies per item, such as summonedHealth, is set on
    // that.
    Item Made(std::string_view name) const { return Item(Template<ScriptableItem>(name)); }
    // Uses the item in that slot the way the bag's command does: only when it may be used.
    bool UseFrom(int index) {
        // The cast to a reference throws std::bad_cast when the item is not usable, so a wrongly
        // filled slot fails the test instead of looking like a refusal.
        const auto& data = dynamic_cast<const UsableItem&>(bag.slots[index].item.data());
        if (!data.CanUse(hero, index)) return false;
        data.Use(hero, index);
        return true;
    }
    int Held(int index) const { return bag.slots[index].amount; }
};

TEST_F(UsableItems, PotionsHealByTheirFormulasAndGiveExperience) {
    hero.attribute->strength = 10;
    hero.attribute->intelligence = 20;
    hero.health->SetCurrent(1);
    hero.mana->SetCurrent(1);
    bag.slots.Set(0, ItemSlot(Made("Tonic"), 2));
    ASSERT_TRUE(UseFrom(0));
    // 100 + 10 × 101 × 3 / 100, and 20 + 20 × 101 × 2 / 100
    EXPECT_EQ(hero.health->current(), 1 + 130);
    // The fractions are dropped: 3030 / 100 adds 30 to the 100 health, and 4040 / 100 adds 40 to
    // the 20 mana.
    EXPECT_EQ(hero.mana->current(), 1 + 60);
    EXPECT_EQ(Held(0), 1);
    EXPECT_FALSE(UseFrom(0));  // its cooldown

    hero.attribute->strength = 0;
    hero.attribute->intelligence = 0;
    hero.health->SetCurrent(1);
    // No time has passed, so the Tonic is still cooling down, yet the Draught can be drunk: one
    // potion's cooldown does not hold up the other.
    bag.slots.Set(1, ItemSlot(Made("Draught"), 1));
    const int64_t experience = hero.experience->current();
    const int32_t max = hero.health->max();
    ASSERT_TRUE(UseFrom(1));
    EXPECT_EQ(hero.health->current(), 1 + max / 10);  // trunc(300 × (max / 10) / 300)
    EXPECT_EQ(hero.experience->current(), experience + 7);
    EXPECT_TRUE(bag.slots[1].isEmpty());
}

// Goes through the client's command instead of UseFrom. Commands are called on own, the client's
// copy of the bag, and the results are read from the server's bag and hero.
TEST_F(UsableItems, ThePlayerDrinksFromTheBagOnlyOutsideThePotionsCooldownAndRidesFromIt) {
    hero.health->SetCurrent(1);
    bag.slots.Set(0, ItemSlot(Made("Tonic"), 3));
    Item saddle = Made("Saddle");
    saddle.summonedHealth = 40;
    bag.slots.Set(1, ItemSlot(saddle, 1));
    stage.Settle();
    PlayerInventory& own = *client.See(bag);
    own.CmdUseItem(0);
    own.CmdUseItem(0);  // under the cooldown of the first
    stage.Settle();
    EXPECT_EQ(Held(0), 2);
    EXPECT_EQ(hero.health->current(), 101);
    stage.Run(1);
    own.CmdUseItem(0);
    stage.Settle();
    EXPECT_EQ(Held(0), 1);

    own.CmdUseItem(1);
    stage.Settle();
    ASSERT_TRUE(hero.mountControl->activeMount.value());
    EXPECT_TRUE(client.See(*hero.mountControl)->activeMount.value());
}

TEST_F(UsableItems, ExperienceScrollsPayALevelsWorthAndReportIt) {
    hero.level->current = 10;
    bag.slots.Set(0, ItemSlot(Made("Scroll"), 2));
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(hero.experience->current(), 95);
    EXPECT_EQ(Held(0), 1);
    stage.Settle();
    EXPECT_EQ(ChatLog::Of(client).Messages(ChatChannel::GameInfo), std::vector<std::string>{"获得95经验"});
    EXPECT_EQ(Template<ExpItem>("Scroll").ToolTip(UIItemRarity::singleton(client)), "95");  // at the reader's level

    bag.slots.Set(1, ItemSlot(Made("PetScroll"), 1));  // no pet out: kept, but its cooldown runs
    ASSERT_TRUE(UseFrom(1));
    EXPECT_EQ(Held(1), 1);
    // Unlike a career card that changes nothing, a pet scroll that finds no pet still starts its
    // cooldown, so a kept stack does not imply that the item is ready again.
    EXPECT_GT(hero.GetItemCooldown("PetScroll"), 0);
}

TEST_F(UsableItems, VipCardsRaiseOrExtendAndPayTheStepWhenTodaysRewardWasClaimed) {
    const DateTime now = stage.server.wallClock().LocalNow();
    auto& rewards = *hero.object().Get<PlayerDailyRewards>();
    hero.vip = 1;
    bag.slots.Set(0, ItemSlot(Made("Gold3"), 2));
    ASSERT_TRUE(UseFrom(0));  // the calendar holds no day yet: nothing was claimed
    EXPECT_EQ(hero.vip, 3);
    EXPECT_EQ(hero.itemMall->coins, 0);
    EXPECT_EQ(Held(0), 1);
    EXPECT_GE(hero.ownerSyncVar->vipEndTime.value(), now.AddDays(30));
    EXPECT_FALSE(hero.ownerSyncVar->vipEndTime_.value().empty());

    // Fills the calendar from the 1st up to today, with the last flag set for today alone, which
    // marks it as claimed. On the 5th that makes five entries, the fifth one claimed.
    for (int day = 1; day <= now.day(); ++day) rewards.rewards.Add(DailyRewardsStruct(day, true, day == now.day()));
    hero.vip = 1;
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(hero.itemMall->coins, 300);  // the bonus of VIP 2, the step from 1 to 3

    const DateTime end = hero.ownerSyncVar->vipEndTime.value();
    bag.slots.Set(1, ItemSlot(Made("Gold1"), 1));
    ASSERT_TRUE(UseFrom(1));  // lower than the contract held
    EXPECT_EQ(Held(1), 1);
    EXPECT_EQ(hero.vip, 3);

    // Lowering the field by hand makes the Gold1 card equal to the VIP held, while the stored end
    // date stays. The 30 days are added to that end and not to the current time, so the check can
    // be exact.
    hero.vip = 1;
    ASSERT_TRUE(UseFrom(1));  // the same value extends from the end still ahead
    EXPECT_EQ(hero.ownerSyncVar->vipEndTime.value(), end.AddDays(30));
    EXPECT_EQ(Held(1), 0);
}

TEST_F(UsableItems, CoinsAndCareerCards) {
    bag.slots.Set(0, ItemSlot(Made("Coins"), 1));
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(hero.itemMall->coins, 50);

    bag.slots.Set(1, ItemSlot(Made("Smith"), 2));
    hero.career = 2;
    ASSERT_TRUE(UseFrom(1));  // already that career: kept, and no cooldown
    EXPECT_EQ(Held(1), 2);
    EXPECT_EQ(hero.GetItemCooldown("Smith"), 0);
    hero.career = 1;
    ASSERT_TRUE(UseFrom(1));
    EXPECT_EQ(hero.career, 2);
    EXPECT_EQ(Held(1), 1);
}

TEST_F(UsableItems, AClassChangeNeedsLevelThirtyOneAndNothingWornAndCostsFiveLevels) {
    auto& gear = *hero.object().Get<PlayerEquipment>();
    gear.slots.Add(ItemSlot(Made("Sword"), 1));
    hero.className = "Warrior";
    hero.level->current = 31;
    bag.slots.Set(0, ItemSlot(Made("Rebirth"), 2));
    ASSERT_TRUE(UseFrom(0));  // a sword is worn
    EXPECT_EQ(Held(0), 2);
    // A refused change starts a short cooldown of 3 seconds, not the 60 that the item declares;
    // those come only with a change that succeeds.
    EXPECT_FLOAT_EQ(hero.GetItemCooldown("Rebirth"), 3);

    gear.slots.Set(0, {});
    stage.Run(3.1);
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(hero.className, "Mage");
    // 31 is the lowest level that qualifies, and five levels are taken from it: 31 - 5 = 26.
    EXPECT_EQ(hero.level->current, 26);
    EXPECT_EQ(Held(0), 1);
    EXPECT_FLOAT_EQ(hero.GetItemCooldown("Rebirth"), 60);
}

TEST_F(UsableItems, ManualsTrainCraftingAndNoLevelIsGivenToAPetAtLevelOne) {
    bag.slots.Set(0, ItemSlot(Made("Manual"), 2));
    ASSERT_TRUE(UseFrom(0));  // 100 points: level 1 needs 1, so one level up and 99 kept
    EXPECT_EQ(hero.crafting->craftingEquipmentLevel, 2);
    EXPECT_EQ(hero.crafting->craftingEquipmentExp, 99);
    EXPECT_EQ(Held(0), 1);

    bag.slots.Set(1, ItemSlot(Made("Bond"), 1));
    EXPECT_FALSE(UseFrom(1));
    hero.level->current = 2;
    // Asks CanUse alone: at level 2 there is a level to give, so the refusal above came from the
    // level and not from the absence of a pet.
    EXPECT_TRUE(Template("Bond").CanUse(hero, 1));
}

TEST_F(UsableItems, AQuestNoticeGivesItsQuestOrRestartsItWhenDone) {
    auto& quests = *hero.object().Get<PlayerQuests>();
    bag.slots.Set(0, ItemSlot(Made("Notice"), 3));
    ASSERT_TRUE(UseFrom(0));  // level 1 is too low
    EXPECT_EQ(Held(0), 3);
    hero.level->current = 2;
    ASSERT_TRUE(UseFrom(0));
    ASSERT_EQ(quests.quests.size(), 1);
    ASSERT_TRUE(UseFrom(0));  // already taken and not done
    EXPECT_EQ(Held(0), 2);

    Quest done = quests.quests[0];
    done.completed = true;
    done.progress = 4;
    quests.quests.Set(0, done);
    ASSERT_TRUE(UseFrom(0));
    // A restart resets the entry in place; a second entry for Hunt would make the size 2.
    EXPECT_EQ(quests.quests.size(), 1);
    EXPECT_FALSE(quests.quests[0].completed);
    EXPECT_EQ(quests.quests[0].progress, 0);
    EXPECT_EQ(Held(0), 1);
}

TEST_F(UsableItems, SeedsArePlantedAFewAtATimeInAPlantingZone) {
    bag.slots.Set(0, ItemSlot(Made("Seed"), 2));
    ASSERT_TRUE(UseFrom(0));  // outside a planting zone
    EXPECT_EQ(Held(0), 2);
    hero.inPlantZone = true;
    hero.gathering->plantsLevel = 15;  // 4 wanted, 2 held
    // Plants the smaller of the seeds wanted and the seeds held, min(4, 2) = 2, and spends just
    // those.
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(Held(0), 0);
    const std::vector<PlantPlace*> crops = stage.server.FindAll<PlantPlace>();
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0]->gatheringTimesMax, 2);
    EXPECT_EQ(crops[0]->plantBy.value(), hero.name());
    EXPECT_EQ(Template<CropItem>("Seed").TotalGrowthTimes(), 30);
}

TEST_F(UsableItems, ThePresenceCheckNeedsAnotherPlayerWhoIsCastingAndTheWheelOpensForItsUserAlone) {
    TestPlayer& other = stage.server.Make<TestPlayer>("Hero", {1, 0});
    other.object().name = "Other";
    bag.slots.Set(0, ItemSlot(Made("Bell"), 1));
    // A target that is the user itself is declined. The Bell stays in the bag either way, so the
    // cooldown is what shows whether a check took place.
    hero.target = Ref<Entity>{&hero};
    ASSERT_TRUE(UseFrom(0));
    hero.target = Ref<Entity>{&other};
    ASSERT_TRUE(UseFrom(0));  // walking, not casting
    EXPECT_EQ(hero.GetItemCooldown("Bell"), 0);
    // Written straight into the field. TestPlayer's UpdateServer returns the current state, so the
    // other player's own update does not end the casting.
    other._state = std::string{EntityState::casting};
    ASSERT_TRUE(UseFrom(0));
    EXPECT_GT(hero.GetItemCooldown("Bell"), 0);
    EXPECT_EQ(Held(0), 1);  // it stays

    // Every observer runs the ticket's OnUsed; only the user's own client opens the wheel.
    Peer& watcher = stage.Join(other.object());
    int openedHere = 0;
    int openedThere = 0;
    client.Singleton<PickerWheelOpener>()->onOpen.AddListener([&] { ++openedHere; });
    watcher.Singleton<PickerWheelOpener>()->onOpen.AddListener([&] { ++openedThere; });
    const UsableItem& wheel = Template("Wheel");
    // Both calls take the same item and the same hero; they differ only in whose copy of the hero
    // is passed, and that decides whether the wheel opens.
    wheel.OnUsed(*client.See(hero));
    wheel.OnUsed(*watcher.See(hero));
    EXPECT_EQ(openedHere, 1);
    EXPECT_EQ(openedThere, 0);
}

TEST_F(UsableItems, ABoxOpensOnlyWhenAllItHoldsFits) {
    // 30 herbs need two slots, though the box has a single entry.
    bag.slots.Set(0, ItemSlot(Made("Chest"), 2));
    // With the Chests in slot 0 and these two, only slot 3 is left. The herbs stack to 20, so 30
    // need 20 + 10 and do not fit.
    bag.slots.Set(1, ItemSlot(Made("Tonic"), 1));
    bag.slots.Set(2, ItemSlot(Made("Tonic"), 1));
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(Held(0), 2);
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_TRUE(bag.slots[3].isEmpty());
    EXPECT_GT(hero.GetItemCooldown("Chest"), 0);

    stage.Run(3.1);
    // Slots 2 and 3 are free now, just enough for both stacks, as the second Chest keeps slot 0
    // taken.
    bag.slots.Set(2, {});
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(Held(0), 1);
    EXPECT_EQ(hero.gold(), 5);
    EXPECT_EQ(bag.Count(Made("Herb")), 30);
}

TEST_F(UsableItems, AMountItemSummonsItsMountAndDismissesIt) {
    Item saddle = Made("Saddle");
    bag.slots.Set(0, ItemSlot(saddle, 1));
    EXPECT_FALSE(UseFrom(0));  // a fresh mount item is dead until revived
    saddle.summonedHealth = 40;
    bag.slots.Set(0, ItemSlot(saddle, 1));
    // The same saddle in a second slot: equal in data and health, so only the link to the summoned
    // object sets the two apart later.
    bag.slots.Set(1, ItemSlot(saddle, 1));
    ASSERT_TRUE(UseFrom(0));
    const Ref<Mount> mount = hero.mountControl->activeMount.value();
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->health->current(), 40);
    EXPECT_EQ(bag.slots[0].item.summoned.get(), &mount->object());

    stage.Run(1.1);  // past the risky-action pause
    EXPECT_FALSE(UseFrom(1));  // another mount's item while this one is out
    ASSERT_TRUE(UseFrom(0));
    stage.Settle();
    EXPECT_FALSE(mount);
}

TEST_F(UsableItems, ARevivalBringsBackALootedBossWithItsLootPromisedToTheUser) {
    TestMonster& boss = stage.Spawn<TestMonster>("Boss", {1, 0});
    boss.health->SetCurrent(0);
    // Gold left on the body means that it is not looted yet, and the item is then declined at no
    // cost, without even a cooldown.
    boss.SetGold(10);
    hero.target = Ref<Entity>{&boss};
    bag.slots.Set(0, ItemSlot(Made("Phoenix"), 2));
    ASSERT_TRUE(UseFrom(0));  // its gold is still there
    EXPECT_EQ(Held(0), 2);
    EXPECT_EQ(hero.GetItemCooldown("Phoenix"), 0);

    boss.SetGold(0);
    // Far in the future, so that the check below can only hold if the item itself brought the
    // respawn forward.
    boss.respawnTimeEnd = 1e9;
    ASSERT_TRUE(UseFrom(0));
    EXPECT_EQ(Held(0), 1);
    EXPECT_LE(boss.respawnTimeEnd, boss.now());
    EXPECT_EQ(boss.attackedBy().get(), &hero);

    // What the respawn does: every claim is cleared, then the loot's listeners run.
    boss.SetAttackedBy(nullptr);
    // Fired by hand, because TestMonster's UpdateServer just returns the current state and would
    // not bring about a respawn.
    boss.onRespawned.Invoke();
    EXPECT_EQ(boss.attackedBy().get(), &hero);
    boss.SetAttackedBy(nullptr);
    boss.onRespawned.Invoke();  // only once
    EXPECT_FALSE(boss.attackedBy());
}

}  // namespace
}  // namespace qinglan
