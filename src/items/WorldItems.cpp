/*
 * Carries out the item effects that reach past the user: loot rolls, crops, monster spawns,
 * quests, warps, revivals and operator commands. An item is a shared template, so the Use methods
 * are const and act on the player, the bag and the world passed to them or reached from them.
 * Conditions that refuse a use return before the effect, and where TakeOne is called it comes
 * last, so a refused use keeps its item. BagOf, AllFit and GiveQuest are helpers private to these
 * kinds. Spawned objects are filled in first and handed to the network server afterwards.
 */
#include "items/WorldItems.h"

#include <memory>
#include <utility>

#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/PlayerInventory.h"
#include "items/UserItems.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/replication/Connection.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "social/quests/PlayerQuests.h"

namespace qinglan {

namespace {

// Dereferences without a test, so every player that uses one of these items must carry a
// PlayerInventory.
PlayerInventory& BagOf(Player& player) {
    return *player.object().Get<PlayerInventory>();
}

// Whether every stack fits, added one after another as Inventory::Add would place them.
bool AllFit(std::vector<ItemSlot> slots, const std::vector<std::pair<Item, int32_t>>& stacks) {
    // The slots are a private copy, and all stacks share it, so room taken by an earlier stack is
    // gone for a later one. With slots that hold 20, a stack of 30 beside a matching slot of 15
    // puts in 5, then 20 and 5 into two empty slots.
    for (const auto& [item, amount] : stacks) {
        int64_t left = amount;
        for (ItemSlot& slot : slots) {
            if (left <= 0) break;
            if (slot.amount > 0 && slot.item == item) left -= slot.IncreaseAmount(static_cast<int32_t>(left));
        }
        for (ItemSlot& slot : slots) {
            if (left <= 0) break;
            if (slot.amount != 0) continue;
            // The item goes in with amount 0 first, so that IncreaseAmount works on a slot of the
            // right item; a later stack of the same item then finds it in the first pass.
            slot = ItemSlot(item, 0);
            left -= slot.IncreaseAmount(static_cast<int32_t>(left));
        }
        if (left > 0) return false;
    }
    return true;
}

}  // namespace

void BoxItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("GoldMin", GoldMin);
    f.value("GoldMax", GoldMax);
    f.value("dropChances", dropChances);
    f.value("onceDropChance", onceDropChance);
}

// Has three gates before anything changes: the bag must allow operations, have a free slot per
// entry, and hold the actual yield. Returning at any of them leaves bag, gold and box as they
// were.
void BoxItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    PlayerInventory& bag = BagOf(player);
    if (!bag.InventoryOperationsAllowed()) return;
    const size_t entries = dropChances.size() + onceDropChance.size();
    // Counts entries, not successes: three dropChances and one onceDropChance need four free slots
    // even if nothing is rolled.
    if (bag.SlotsFree() < static_cast<int64_t>(entries)) return;

    Random& draws = player.world().random();
    // Range leaves out its upper bound, hence the 1 added: 10 to 20 is drawn as Range(10, 21), and
    // 20 can come up.
    const int64_t gold = draws.Range(GoldMin, WrapAdd(GoldMax, 1));
    std::vector<std::pair<Item, int32_t>> yield;
    for (const ItemDropChance& drop : dropChances) {
        // The draw comes before the test for a missing item, so such an entry still uses up a
        // random number. A draw equal to the probability succeeds.
        if (draws.Value() > drop.probability || !drop.item) continue;
        yield.emplace_back(Item(*drop.item), draws.Range(drop.lootAmountMin, WrapAdd(drop.lootAmountMax, 1)));
    }
    for (const ItemOnceDropChance& drop : onceDropChance) {
        if (drop.itemList.empty() || draws.Value() > drop.probability) continue;
        // One roll decides for the whole list, then one member is picked evenly; a null member
        // yields nothing.
        const ScriptableItem* item = drop.itemList[draws.Range(0, static_cast<int>(drop.itemList.size()))];
        if (item) yield.emplace_back(Item(*item), 1);
    }
    // One slot per entry is not enough for a stack larger than a slot holds: then the box stays shut, whole.
    if (!AllFit(std::vector<ItemSlot>(bag.slots.begin(), bag.slots.end()), yield)) return;

    player.SetGold(WrapAdd(player.gold(), gold));
    for (const auto& [item, amount] : yield) bag.Add(item, amount);
    // Taken after the yield is added, so a slot that the last box empties was not counted as room
    // by the checks above.
    TakeOne(bag, inventoryIndex);
}

void CropItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("growthTimes", growthTimes);
    f.value("growthSprites", growthSprites);
    f.value("item", item);
    f.value("plant", plant);
}

void CropItem::OnValidate(Validation& check) {
    UsableItem::OnValidate(check);
    // A crop is harvested from its fourth stage on, and each stage it shows needs its own picture.
    if (growthSprites.size() < 4)
        check.Fail("fewer than four growthSprites; expected one for each of four stages or more");
    if (growthSprites.size() < growthTimes.size())
        check.Fail("fewer growthSprites than growthTimes; expected one picture a stage");
    for (const int32_t stage : growthTimes) {
        if (stage < 0) check.Fail("a growth time is below 0; expected 0 seconds or more");
    }
    if (!item) check.Fail("no item is harvested; expected the harvest's template");
}

// Seconds from planting through the last stage: stages of 60, 120 and 180 give 360, and no stages
// give 0.
int32_t CropItem::TotalGrowthTimes() const {
    int32_t total = 0;
    for (const int32_t stage : growthTimes) total = WrapAdd(total, stage);
    return total;
}

void CropItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    PlayerGathering* gathering = player.gathering.get();
    // Nothing has been taken yet, so outside a planting zone, or while busy at a gathering place,
    // the seeds stay in the bag.
    if (!player.inPlantZone || !gathering || gathering->gatheringPlace.value() || !plant) return;

    PlayerInventory& bag = BagOf(player);
    ItemSlot seeds = bag.slots[inventoryIndex];
    // Level 25 asks for 25 / 10 + 3 = 5 seeds. The count that DecreaseAmount returns, not the
    // count asked for, drives the skill gain and the harvest below. The seeds leave the slot here,
    // so there is no TakeOne at the end.
    const int32_t planted = seeds.DecreaseAmount(WrapAdd(gathering->plantsLevel / 10, 3));
    bag.slots.Set(inventoryIndex, seeds);
    gathering->IncreasePlantsLevel(planted);

    World& world = player.world();
    PlantPlace& crop = world.Instantiate(plant, player.position());
    crop.object().name = plant.name();
    crop.plantBy = player.name();
    // The crop refers back to this template, and equal limits below fix its number of harvests at
    // the seeds planted. All of it is set before Spawn.
    crop.crop = this;
    crop.gatheringTimesMin = planted;
    crop.gatheringTimesMax = planted;
    Network::Of(world).server.Spawn(crop.object());
}

void AddQuestItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("quest", quest);
}

namespace {

// A finished quest starts over; one not taken yet is taken when it may be. False when neither happened.
bool GiveQuest(Player& player, const ScriptableQuest* quest) {
    auto* quests = player.object().Get<PlayerQuests>();
    if (!quest || !quests) return false;
    const int index = quests->GetIndexByName(quest->name());
    // A completed quest is replaced at its own index without asking CanAccept; one still in
    // progress goes on to CanAccept like a new one.
    if (index >= 0 && quests->quests[index].completed) {
        quests->quests.Set(index, Quest(*quest));
        return true;
    }
    if (!quests->CanAccept(*quest)) return false;
    quests->quests.Add(Quest(*quest));
    return true;
}

}  // namespace

void AddQuestItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    // A refused quest leaves the scroll in the bag.
    if (!GiveQuest(player, quest)) return;
    TakeOne(BagOf(player), inventoryIndex);
}

void MonsterScrollItem::SpawnInfo::Describe(Fields& f) {
    f.value("monster", monster);
    f.value("amount", amount);
    f.value("distanceMultiplier", distanceMultiplier);
}

void MonsterScrollItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("transform", transform);
    f.value("spawns", spawns);
    f.value("quest", quest);
}

void MonsterScrollItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    const Vec2 centre = transform ? *transform : player.position();
    World& world = player.world();
    for (const SpawnInfo& spawn : spawns) {
        if (!spawn.monster) continue;
        for (int32_t i = 0; i < spawn.amount; ++i) {
            const Vec2 p = world.random().InsideUnitCircle();
            // The point in the unit circle is scaled and moved to the centre: centre (10, 5),
            // multiplier 3 and point (0.5, -0.5) give (11.5, 3.5). A multiplier of 0 puts the
            // whole wave on the centre.
            Monster& monster = world.Instantiate(spawn.monster, Vec2{centre.x + p.x * spawn.distanceMultiplier,
                                                                     centre.y + p.y * spawn.distanceMultiplier});
            monster.object().name = spawn.monster.name();
            Network::Of(world).server.Spawn(monster.object());
        }
    }
    // The result is ignored, unlike in AddQuestItem: the monsters are already out, so the scroll
    // is spent even if the quest is refused.
    if (quest) GiveQuest(player, quest);
    TakeOne(BagOf(player), inventoryIndex);
}

void TownPortalItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("town", town);
}

void TownPortalItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    Vec2 destination = player.position();
    if (town) {
        destination = *town;
    } else if (const auto& starts = NetworkStartPosition::All(player.world()); !starts.empty()) {
        // Below zero means none found yet, as a distance cannot be negative. Starts at 8, 5 and 5
        // choose the second, since a tie keeps the earlier one.
        float nearest = -1;
        for (const Ref<NetworkStartPosition>& start : starts) {
            if (!start) continue;
            const float distance = Distance(start->position(), player.position());
            if (nearest < 0 || distance < nearest) {
                nearest = distance;
                destination = start->position();
            }
        }
    }
    if (player.movement) player.movement->Warp(destination);
    TakeOne(BagOf(player), inventoryIndex);
}

void ReviveItem::Use(Player& player, int inventoryIndex) const {
    const Ref<Monster> boss = player.target.As<Monster>();
    // These tests precede the base Use, so a target that is no boss, still lives or has loot left
    // ends the call before anything happens.
    if (!boss || boss->monsterType != MonsterType::boss || !boss->health || boss->health->current() > 0) return;
    const MonsterInventory* loot = boss->object().Get<MonsterInventory>();
    if (loot && loot->HasLoot()) return;

    UsableItem::Use(player, inventoryIndex);
    boss->ResetRespawnTime();
    boss->SetAttackedBy(&player);
    // The respawn clears every claim; the one the user paid for is set again once, right after it.
    auto pending = std::make_shared<bool>(true);
    // The flag is shared by all copies of the callback, so the first respawn spends it and later
    // ones return at once. Boss and player are held as Refs and tested, since either may be gone
    // by then.
    boss->onRespawned.AddListener(player, [boss, reviver = Ref<Player>{&player}, pending] {
        if (!*pending) return;
        *pending = false;
        if (boss && reviver) boss->SetAttackedBy(reviver.get());
    });
    TakeOne(BagOf(player), inventoryIndex);
}

void NpcRevivePotionItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    if (const Ref<Npc> npc = player.target.As<Npc>(); npc && npc->health) npc->health->SetCurrent(1);
    TakeOne(BagOf(player), inventoryIndex);
}

void LieDetectorItem::Use(Player& player, int inventoryIndex) const {
    const Ref<Player> other = player.target.As<Player>();
    // The target must be somebody else and casting at this moment; otherwise the call ends before
    // the base Use.
    if (!other || other.get() == &player || other->state() != EntityState::casting) return;
    UsableItem::Use(player, inventoryIndex);
    other->TargetOpenLieDetector();
}

void PickerWheelItem::OnUsed(Player& player) const {
    // Every observer runs this; only the user's own client opens the wheel.
    if (Player::localPlayer(player.world()).get() != &player) return;
    const auto* bag = player.object().Get<PlayerInventory>();
    // Filled by PickerWheelOpener::Awake; in a world without an opener the ticket does nothing
    // here.
    const Ref<PickerWheelOpener>& wheel = player.world().Singleton<PickerWheelOpener>();
    if (bag && bag->InventoryOperationsAllowed() && wheel) wheel->onOpen.Invoke();
}

void PickerWheelOpener::Describe(Fields& f) {
    f.value("onOpen", onOpen);
}

void PickerWheelOpener::Awake() {
    // The world keeps one entry, so an opener that wakes later replaces the earlier one.
    world().Singleton<PickerWheelOpener>() = this;
}

void PickerWheelOpener::OnDestroy() {
    ReleaseSingleton(*this);
}

void GMItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("type", type);
}

// No case calls TakeOne, so the tool is not used up here. Each case tests the service or target it
// needs and returns quietly without it.
void GMItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    World& world = player.world();
    const Ref<Database> store = Database::singleton(world);
    switch (type) {
        case GMItemType::保存: {
            // Through the manager, whose failed save is logged and leaves everyone, the operator too, connected.
            const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world);
            if (!store || !manager) return;
            std::vector<Player*> online;
            for (const auto& [name, each] : Player::onlinePlayers(world)) {
                if (each) online.push_back(each.get());
            }
            // Logs only when the save succeeded and somebody was online.
            if (manager->SaveAll(online, true) && !online.empty()) {
                world.log().Info("saved {} player(s)", online.size());
            }
            return;
        }
        case GMItemType::删除:
            if (!store) return;
            store->DeleteDeleteCharacter(false);
            world.log().Info("Delete Delete Character");
            return;
        case GMItemType::删除所有:
            if (!store) return;
            store->DeleteDeleteCharacter(true);
            world.log().Info("Delete Delete Character All");
            return;
        case GMItemType::踢出: {
            const Ref<Player> other = player.target.As<Player>();
            // The operator cannot remove himself by targeting his own player.
            if (other && other.get() != &player) SaveAndDisconnect(*other);
            return;
        }
    }
}

}  // namespace qinglan
