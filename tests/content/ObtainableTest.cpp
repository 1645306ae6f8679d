// Every item of the shipped game can be had by play. The test walks what the world offers: the monsters' loot, the
// shops, the recipes, the boxes, the quests, the mall, the gathering places and crops, the minigames' prizes and what
// a new character carries. A way of coming by items counts only once what it asks for can itself be had, so an item
// that only a recipe of unobtainable ingredients makes is reported too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "economy/crafting/ScriptableRecipe.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/gathering/Fishing.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/itemmall/ScriptableItemMall.h"
#include "economy/shop/NpcShops.h"
#include "items/EquipmentItem.h"
#include "items/GatheringToolItem.h"
#include "items/MonsterInventory.h"
#include "items/PlainItems.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "items/WorldItems.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "net/NetworkManagerMMO.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/QuestKinds.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Items = std::vector<const ScriptableItem*>;

std::string Names(const Items& items);

// One way of coming by items. Each of its needs is a choice: any one item of it will do (a rod of either kind, a
// bait of the spot's stage); a recipe's ingredient or a shop's coin is a choice of one.
struct Source {
    std::string name;
    std::vector<Items> needs;
    Items yields;
    // The item that is used up to open this way, among the needs: it is what the way is, not a price paid for it.
    const ScriptableItem* opened = nullptr;
};

bool IsGameMastersTool(const ScriptableItem* item) {
    return dynamic_cast<const GMItem*>(item) != nullptr;
}

// The ways that the world, as the server runs it, offers items.
class ContentGraph {
public:
    explicit ContentGraph(Stage& stage) : content(stage.server.content()) {
        for (const Monster* monster : stage.server.FindAll<Monster>())
            AddLoot(*monster->object().Get<MonsterInventory>(), {}, monster->name());
        for (const Npc* npc : stage.server.FindAll<Npc>()) AddNpc(*npc);
        for (const ScriptableQuest* quest : accepted) {
            if (CanBeHandedIn(*quest) && ChainIsOpen(*quest)) AddQuest(*quest, {});
        }
        for (const GatheringPlace* place : stage.server.FindAll<GatheringPlace>()) AddPlace(*place, {}, place->name());
        // Every class that the lobby offers, so that a new one's starting goods are walked too.
        for (const NetworkManagerMMO* manager : stage.server.FindAll<NetworkManagerMMO>()) {
            for (const Prefab<Player>& playerClass : manager->playerClasses)
                AddPlayer(stage.server.Make<Player>(playerClass.name()));
        }
        if (const PickerWheelTable* wheel = PickerWheelTable::singleton(stage.server)) {
            for (const WheelPiece& piece : wheel->wheelPieces)
                Add("prize wheel", {{wheel->pickerItem}}, {piece.itemSlot.item});
        }
        if (const DailyRewards* daily = DailyRewards::singleton(stage.server)) {
            for (const DailyRewards::Rewards& day : daily->ListRewards) Add("daily rewards", {}, ItemsOf(day.items));
        }
        for (const ScriptableRecipe* recipe : content.All<ScriptableRecipe>()) {
            std::vector<Items> needs;
            for (const ScriptableItemAndAmount& row : recipe->ingredients) {
                if (ScriptableRecipe::IsUsed(row)) needs.push_back({row.item});
            }
            Add(recipe->name(), needs, {recipe->result});
        }
        for (const ScriptableItem* item : ScriptableItem::All(content)) AddItem(*item);
    }

    // What can be had, from nothing, by taking every way whose needs are met until no way adds anything.
    std::set<const ScriptableItem*> Obtainable() const {
        std::set<const ScriptableItem*> had;
        for (bool grew = true; grew;) {
            grew = false;
            for (const Source& source : sources) {
                const bool open = std::ranges::all_of(source.needs, [&](const Items& choice) {
                    return std::ranges::any_of(choice, [&](const ScriptableItem* item) { return had.contains(item); });
                });
                if (!open) continue;
                for (const ScriptableItem* item : source.yields) grew |= item && had.insert(item).second;
            }
        }
        return had;
    }

    // Every choice that some way, bench or shop asks a player to pay from the bag.
    std::vector<std::pair<std::string, Items>> Prices() const {
        std::vector<std::pair<std::string, Items>> prices;
        for (const Source& source : sources) {
            for (const Items& choice : source.needs) {
                if (!source.opened || choice != Items{source.opened}) prices.emplace_back(source.name, choice);
            }
        }
        for (const ScriptableItem* item : ScriptableItem::All(content)) {
            // The smith's bench takes its stones by category, each of them on its own.
            if (item->category == "强化石" || item->category == "幸运石" || item->category == "保护石")
                prices.emplace_back("the smith's bench", Items{item});
            // A gem is raised with pearls of any strength.
            if (dynamic_cast<const LevelItme*>(item)) prices.emplace_back("the jeweller's bench", Items{item});
            if (const auto* awakening = dynamic_cast<const RarityEquipmentItem*>(item)) {
                for (const ScriptableItemAndAmountArray& step : awakening->upgradeItem) {
                    for (const ScriptableItemAndAmount& row : step.ItemAndAmountArray)
                        prices.emplace_back(item->name() + "'s awakening", Items{row.item});
                }
            }
        }
        // The bag's workshop takes its tools by category: a cube, a repair stone or diamonds of any template.
        for (const std::string_view tool : {"神奇魔方", "修复石", "钻石"}) {
            Items tools;
            for (const ScriptableItem* item : ScriptableItem::All(content)) {
                if (item->category == tool) tools.push_back(item);
            }
            prices.emplace_back("the bag's workshop (" + std::string{tool} + ")", tools);
        }
        prices.insert(prices.end(), benchPrices.begin(), benchPrices.end());
        return prices;
    }

    const Content& content;

private:
    std::vector<Source> sources;
    std::vector<std::pair<std::string, Items>> benchPrices;  // what the bag's workshop takes
    std::set<const ScriptableQuest*> accepted;  // quests that some character hands out
    std::set<const ScriptableQuest*> handedIn;  // and those that some character takes back

    void Add(std::string name, std::vector<Items> needs, Items yields) {
        sources.push_back({std::move(name), std::move(needs), std::move(yields)});
    }

    static Items ItemsOf(const std::vector<ScriptableItemAndAmount>& rows) {
        Items items;
        for (const ScriptableItemAndAmount& row : rows) items.push_back(row.item);
        return items;
    }

    void AddLoot(const MonsterInventory& loot, const std::vector<Items>& needs, const std::string& name) {
        AddDrops(loot.dropChances, loot.onceDropChance, needs, name);
    }

    void AddDrops(const std::vector<ItemDropChance>& drops, const std::vector<ItemOnceDropChance>& once,
                  const std::vector<Items>& needs, const std::string& name) {
        for (const ItemDropChance& drop : drops) {
            if (drop.probability > 0) Add(name, needs, {drop.item});
        }
        for (const ItemOnceDropChance& drop : once) {
            if (drop.probability > 0) Add(name, needs, drop.itemList);
        }
    }

    void AddQuest(const ScriptableQuest& quest, std::vector<Items> needs) {
        if (const auto* gather = dynamic_cast<const GatherQuest*>(&quest)) needs.push_back({gather->gatherItem});
        Add(quest.name(), needs, ItemsOf(quest.rewardItems));
    }

    void AddNpc(const Npc& npc) {
        const std::string& name = npc.displayName();
        if (const NpcTrading* shop = npc.object().Get<NpcTrading>()) Add(name, {}, shop->saleItems);
        if (const NpcHonorShop* shop = npc.object().Get<NpcHonorShop>()) {
            for (const HonorShopItem& ware : shop->saleItems) Add(name, {{shop->coinType}}, {ware.item});
        }
        if (const NpcQuests* quests = npc.object().Get<NpcQuests>()) {
            for (const ScriptableQuestOffer& offer : quests->quests) {
                if (offer.acceptHere) accepted.insert(offer.quest);
                if (offer.completeHere) handedIn.insert(offer.quest);
            }
        }
    }

    bool CanBeHandedIn(const ScriptableQuest& quest) const { return handedIn.contains(&quest); }

    // A quest is given only after its predecessor is done, so each quest before it must be both given and taken back.
    bool ChainIsOpen(const ScriptableQuest& quest) const {
        std::set<const ScriptableQuest*> seen{&quest};
        for (const ScriptableQuest* before = quest.predecessor; before; before = before->predecessor) {
            if (!seen.insert(before).second || !accepted.contains(before) || !CanBeHandedIn(*before)) return false;
        }
        return true;
    }

    // A place asks for a tool of its kind, and a fishing spot for a bait of its stage besides.
    void AddPlace(const GatheringPlace& place, std::vector<Items> needs, const std::string& name) {
        if (place.toolType != specialTool::none) {
            Items tools;
            for (const ScriptableItem* item : ScriptableItem::All(content)) {
                const auto* tool = dynamic_cast<const GatheringToolItem*>(item);
                if (tool && tool->toolType == place.toolType) tools.push_back(tool);
            }
            needs.push_back(tools);
        }
        if (place.resource == resourceType::fish) {
            Items baits;
            for (const ScriptableItem* item : ScriptableItem::All(content)) {
                if (item->category == baitCategory && static_cast<int32_t>(item->stage) == BaitStageFor(place))
                    baits.push_back(item);
            }
            needs.push_back(baits);
        }
        for (const gatheringItems& row : place.items) {
            if (row.amount > 0) Add(name, needs, {row.item});
        }
    }

    void AddPlayer(const Player& player) {
        const Object& object = player.object();
        const PlayerInventory& bag = *object.Get<PlayerInventory>();
        Add("a new character's bag", {}, ItemsOf(bag.defaultItems));
        // The quality of a piece is adjusted with fragments of its stage.
        for (const ScriptableItem* fragment : bag.equipmentPieces) {
            if (fragment) benchPrices.emplace_back("quality adjustment", Items{fragment});
        }
        for (const EquipmentInfo& slot : object.Get<PlayerEquipment>()->slotInfo)
            Add("a new character's gear", {}, {slot.defaultItem.item});
        if (const PlayerItemMall* mall = object.Get<PlayerItemMall>(); mall && mall->config) {
            for (const ItemMallCategory& category : mall->config->categories) {
                for (const ScriptableItem* item : category.items) {
                    if (item->itemMallPrice > 0) Add("the item mall", {}, {item});
                }
            }
        }
        if (const PlayerBattleShip* prizes = object.Get<PlayerBattleShip>()) {
            Add("battle-ship", {}, prizes->award);
            Add("match-3", {}, {prizes->award_Plinkett});
        }
    }

    // What an item gives when it is used or taken apart: the bag must hold the item itself.
    void AddItem(const ScriptableItem& item) {
        const size_t first = sources.size();
        const std::vector<Items> itself{{&item}};
        if (!item.decomposition.empty()) Add(item.name() + " taken apart", itself, ItemsOf(item.decomposition));
        if (const auto* box = dynamic_cast<const BoxItem*>(&item))
            AddDrops(box->dropChances, box->onceDropChance, itself, item.name());
        // An upgrade material dragged onto the old piece turns it into the new one.
        if (const auto* upgrade = dynamic_cast<const DragUpgradeItem*>(&item)) {
            for (size_t i = 0; i < std::min(upgrade->oldItem.size(), upgrade->newItem.size()); ++i)
                Add(item.name() + " dragged onto " + Names({upgrade->oldItem[i].item}),
                    {{&item}, {upgrade->oldItem[i].item}}, {upgrade->newItem[i].item});
        }
        if (const auto* seed = dynamic_cast<const CropItem*>(&item)) {
            Add(item.name(), itself, {seed->item});
            if (seed->plant) AddPlace(*seed->plant, itself, item.name());
        }
        if (const auto* scroll = dynamic_cast<const AddQuestItem*>(&item); scroll && scroll->quest) {
            if (CanBeHandedIn(*scroll->quest)) AddQuest(*scroll->quest, itself);
        }
        if (const auto* scroll = dynamic_cast<const MonsterScrollItem*>(&item)) {
            for (const MonsterScrollItem::SpawnInfo& spawn : scroll->spawns) {
                if (spawn.monster) AddLoot(*Prefab<MonsterInventory>(spawn.monster.source()), itself, item.name());
            }
            if (scroll->quest && CanBeHandedIn(*scroll->quest)) AddQuest(*scroll->quest, itself);
        }
        for (size_t i = first; i < sources.size(); ++i) sources[i].opened = &item;
    }
};

std::string Names(const Items& items) {
    std::string names;
    for (const ScriptableItem* item : items) names += (names.empty() ? "" : "、") + (item ? item->name() : "(none)");
    return names;
}

// What is wrong with the world's items, in words that name them.
struct Findings {
    std::vector<std::string> unobtainable;  // items that no way yields
    std::vector<std::string> unpaid;  // prices and ingredients that cannot be had
    std::vector<std::string> tradableTools;  // game masters' tools that could be handed to a player
};

Findings Audit(Stage& stage) {
    const ContentGraph graph{stage};
    const std::set<const ScriptableItem*> had = graph.Obtainable();
    Findings findings;
    for (const ScriptableItem* item : ScriptableItem::All(graph.content)) {
        if (IsGameMastersTool(item)) {
            if (item->tradable) findings.tradableTools.push_back(item->name());
        } else if (!had.contains(item)) {
            findings.unobtainable.push_back(item->name());
        }
    }
    for (const auto& [where, choice] : graph.Prices()) {
        const bool payable = std::ranges::any_of(
            choice, [&](const ScriptableItem* item) { return item && had.contains(item) && !IsGameMastersTool(item); });
        if (!payable) findings.unpaid.push_back(where + " asks for " + Names(choice));
    }
    return findings;
}

std::shared_ptr<const Content> Shipped(std::vector<ContentFile> extra = {}) {
    return LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}, .files = std::move(extra)});
}

TEST(ShippedItems, EveryItemAndEveryPriceCanBeHadByPlayAndNoGameMastersToolChangesHands) {
    Stage stage{ShippedContent(), "Main"};
    const Findings findings = Audit(stage);
    EXPECT_THAT(findings.unobtainable, IsEmpty());
    EXPECT_THAT(findings.unpaid, IsEmpty());
    EXPECT_THAT(findings.tradableTools, IsEmpty());
}

// The shipped world with a few faulty additions: the audit must name each, and only them. A way counts only once its
// needs can be had, so an item made from an unobtainable stone, or only from itself, or found only in a box that
// nobody hands out, or promised by a quest that nobody gives, is as lost as one nobody makes. A blade that only a hone
// dragged onto the starting sword makes is had, since both the hone and the sword are.
TEST(ShippedItems, TheAuditNamesItemsNobodyYieldsRecipesNobodyCanFeedAndTradableTools) {
    Stage stage{Shipped({{"faults.yaml", R"(
{ name: Dreamstone, kind: ResourceItem, maxStack: 9, image: art/icons/items/herb.svg }
---
{ name: Moondew, kind: ResourceItem, maxStack: 9, image: art/icons/items/herb.svg }
---
{ name: Moondew Recipe, kind: ScriptableRecipe, result: Moondew, craftingTime: 1,
  ingredients: [{ item: Dreamstone, amount: 1 }, { item: 草药, amount: 1 }] }
---
{ name: Loop Pill, kind: ResourceItem, maxStack: 9, image: art/icons/items/herb.svg }
---
{ name: Loop Pill Recipe, kind: ScriptableRecipe, result: Loop Pill, craftingTime: 1,
  ingredients: [{ item: Loop Pill, amount: 1 }] }
---
{ name: Token Potion Recipe, kind: ScriptableRecipe, result: 小红药, craftingTime: 1, ingredients: [{ item: Kick Token, amount: 1 }] }
---
{ name: Sunken Chest, kind: BoxItem, maxStack: 1, image: art/icons/items/herb.svg,
  dropChances: [{ item: Pearl Dust, probability: 1 }, { item: 狼牙, probability: 0.5 }] }
---
{ name: Pearl Dust, kind: ResourceItem, maxStack: 9, image: art/icons/items/herb.svg }
---
{ name: Forgotten Errand, kind: LocationQuest, description: Nobody asks for this., rewardItems: [{ item: Moonpearl, amount: 1 }] }
---
{ name: Moonpearl, kind: ResourceItem, maxStack: 9, image: art/icons/items/herb.svg }
---
{ name: Bright Hone, kind: DragUpgradeItem, maxStack: 9, image: art/icons/items/herb.svg,
  oldItem: [{ item: 木剑, amount: 1 }], newItem: [{ item: Bright Blade, amount: 1 }] }
---
{ name: Bright Hone Recipe, kind: ScriptableRecipe, result: Bright Hone, craftingTime: 1, ingredients: [{ item: 草药, amount: 1 }] }
---
{ name: Bright Blade, kind: WeaponItem, category: 武器剑, image: art/icons/items/herb.svg }
---
{ name: Kick Token, kind: GMItem, type: 踢出, image: art/icons/items/herb.svg }
---
{ name: Sealed Token, kind: GMItem, type: 保存, tradable: false, image: art/icons/items/herb.svg }
)"}}),
                "Main"};
    const Findings findings = Audit(stage);
    EXPECT_THAT(findings.unobtainable,
                UnorderedElementsAre("Dreamstone", "Moondew", "Loop Pill", "Sunken Chest", "Pearl Dust", "Moonpearl"));
    EXPECT_THAT(findings.unpaid,
                UnorderedElementsAre("Moondew Recipe asks for Dreamstone", "Loop Pill Recipe asks for Loop Pill",
                                     "Token Potion Recipe asks for Kick Token"));
    EXPECT_THAT(findings.tradableTools, ElementsAre("Kick Token"));
}

}  // namespace
}  // namespace qinglan
