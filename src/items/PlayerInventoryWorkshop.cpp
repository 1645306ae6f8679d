// The bag's workshop: breaking equipment down into materials, identifying it and adjusting its quality, rerolling
// its bonus kind with a magic cube, repairing wear with a repair stone, raising a ring with diamonds, and turning a
// piece into another template with an upgrade material. Refusals that would have cost gold or materials tell the
// player why; every other refusal is silent.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/entity/Player.h"
#include "items/EquipmentItem.h"
#include "items/JewelryItem.h"
#include "items/PlainItems.h"
#include "items/PlayerInventory.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"

namespace qinglan {
namespace {

constexpr std::string_view magicCubeCategory = "神奇魔方";
constexpr std::string_view repairStoneCategory = "修复石";
constexpr std::string_view diamondCategory = "钻石";
constexpr int modifierCount = 17;  // the values of ItemModifier, the unidentified 0 among them

const EquipmentItem* EquipmentOf(const ItemSlot& slot) {
    return slot.amount >= 1 ? dynamic_cast<const EquipmentItem*>(slot.item.hash.asset()) : nullptr;
}

// Equipment that identification, the cube and repair work on: ammunition has neither bonus kind nor wear.
const EquipmentItem* ReworkableOf(const ItemSlot& slot) {
    const EquipmentItem* equipment = EquipmentOf(slot);
    return equipment && !dynamic_cast<const AmmoItem*>(equipment) ? equipment : nullptr;
}

bool HasCategory(const ItemSlot& slot, std::string_view category) {
    return slot.amount >= 1 && slot.item.hash.asset() && slot.item.category() == category;
}

// A price that content left negative would pay the player for the work.
int64_t Cost(int64_t price) {
    return std::max<int64_t>(price, 0);
}

int StageOf(const ScriptableItem& data) {
    return static_cast<int>(data.stage);
}

std::string WithCount(std::string text, int64_t count) {
    ReplaceAll(text, "{0}", std::to_string(count));
    return text;
}

}  // namespace

void PlayerInventory::Inform(const std::string& message) const {
    if (player) player->TargetSendMessageToChat(message);
}

void PlayerInventory::Decompose(int32_t inventoryIndex) {
    if (!InventoryOperationsAllowed() || !Has(inventoryIndex)) return;
    ItemSlot slot = slots[inventoryIndex];
    if (slot.amount < 1 || !MayDestroy(slot)) return;
    const std::vector<ScriptableItemAndAmount>& yield = slot.item.data().decomposition;
    if (yield.empty() || SlotsFree() < static_cast<int>(yield.size())) return;

    // The whole stack breaks down at once, and only when every material fits: a stack that vanished for materials
    // the bag had no room for would be lost.
    std::vector<std::pair<Item, int32_t>> materials;
    std::vector<ItemSlot> planned(slots.begin(), slots.end());
    planned[inventoryIndex].amount = 0;
    for (const ScriptableItemAndAmount& entry : yield) {
        const int64_t amount = int64_t{slot.amount} * entry.amount;
        if (!entry.item || amount < 1 || amount > std::numeric_limits<int32_t>::max()) return;
        const Item material(*entry.item);
        if (!AddToCopy(planned, material, static_cast<int32_t>(amount))) return;
        materials.emplace_back(material, static_cast<int32_t>(amount));
    }

    // Emptied first, so that the plan, which counted this slot as free, holds.
    slot.amount = 0;
    slots.Set(inventoryIndex, slot);
    for (const auto& [material, amount] : materials) Add(material, amount);
}

void PlayerInventory::Identify(int32_t inventoryIndex) {
    if (!InventoryOperationsAllowed() || !Has(inventoryIndex) || IsReserved(inventoryIndex)) return;
    ItemSlot slot = slots[inventoryIndex];
    const EquipmentItem* equipment = ReworkableOf(slot);
    if (!equipment) return;
    const int64_t cost = Cost(equipment->sellPrice);
    Random& draws = random();

    if (slot.item.itemModifier == 0) {
        if (player->gold() < cost) return Inform("装备鉴定:金币不足，需消耗装备价值金币");
        player->SetGold(player->gold() - cost);
        slot.item.itemModifier = draws.Range(1, modifierCount);
        slot.item.itemQuality = WrapAdd(slot.item.itemQuality, draws.Range(-100, 101));
        slots.Set(inventoryIndex, slot);
        return;
    }

    // Quality adjustment: gold, and fragments of the piece's own stage.
    if (player->gold() < cost) return Inform("品质调整:金币不足，需消耗装备价值金币");
    const int stage = StageOf(*equipment);
    if (!IsIndexOf(stage, equipmentPieces) || !equipmentPieces[stage]) return;
    const int32_t needed = equipment->sellPrice / 300 / (stage + 1);
    const Item fragment(*equipmentPieces[stage]);
    // Fragments under a reservation are promised elsewhere, so only the free ones pay.
    const bool anyHeld = std::ranges::any_of(
        slots, [&](const ItemSlot& held) { return held.amount >= 1 && !held.isLock && held.item == fragment; });
    if (!anyHeld || Count(fragment) < needed) {
        return Inform(WithCount("品质调整:装备碎片不足，需消耗{0}同阶碎片", needed));
    }

    int32_t left = needed;
    for (int i = 0; i < slots.size() && left > 0; ++i) {
        if (slots[i].amount < 1 || slots[i].isLock || !(slots[i].item == fragment)) continue;
        ItemSlot held = slots[i];
        left -= held.DecreaseAmount(left);
        slots.Set(i, held);
    }
    player->SetGold(player->gold() - cost);
    slot.item.itemQuality = std::clamp(WrapAdd(slot.item.itemQuality, draws.Range(-4, 8)), -100, 100);
    slots.Set(inventoryIndex, slot);
}

void PlayerInventory::RerollWithMagicCube(int32_t magicCubeIndex, int32_t equipmentIndex) {
    if (!MayMoveBetween(magicCubeIndex, equipmentIndex)) return;
    ItemSlot cubes = slots[magicCubeIndex];
    ItemSlot piece = slots[equipmentIndex];
    const EquipmentItem* equipment = ReworkableOf(piece);
    if (!HasCategory(cubes, magicCubeCategory) || !equipment || StageOf(*equipment) >= cubes.amount) return;

    piece.item.itemModifier = random().Range(1, modifierCount);
    slots.Set(equipmentIndex, piece);
    cubes.DecreaseAmount(StageOf(*equipment) + 1);
    slots.Set(magicCubeIndex, cubes);
}

void PlayerInventory::RepairEquipment(int32_t repairToolIndex, int32_t equipmentIndex) {
    if (!MayMoveBetween(repairToolIndex, equipmentIndex)) return;
    ItemSlot stones = slots[repairToolIndex];
    ItemSlot piece = slots[equipmentIndex];
    const EquipmentItem* equipment = ReworkableOf(piece);
    if (!HasCategory(stones, repairStoneCategory) || !equipment || piece.item.summonedHealth < 1) return;
    if (StageOf(*equipment) >= stones.amount) return;

    piece.item.summonedHealth -= 1;
    slots.Set(equipmentIndex, piece);
    stones.DecreaseAmount(StageOf(*equipment) + 1);
    slots.Set(repairToolIndex, stones);
}

void PlayerInventory::UpgradeRing(int32_t diamondIndex, int32_t equipmentIndex) {
    if (!MayMoveBetween(diamondIndex, equipmentIndex)) return;
    ItemSlot diamonds = slots[diamondIndex];
    ItemSlot ring = slots[equipmentIndex];
    if (!HasCategory(diamonds, diamondCategory) || ring.amount < 1) return;
    const auto* jewelry = dynamic_cast<const JewelryItem*>(ring.item.hash.asset());
    if (!jewelry) return;
    const int32_t level = ring.item.jewelryLevel();
    // Beyond eight, one more step could carry a digit past nine into its neighbour.
    if (diamonds.amount < level || level > 8) return;
    const int64_t cost = Cost(int64_t{jewelry->sellPrice} * level / 2);
    if (player->gold() < cost) return Inform(WithCount("强化: 金币不足，需消耗{0}金币", cost));

    player->SetGold(player->gold() - cost);
    static constexpr int32_t digit[] = {1, 10, 100, 1'000, 10'000, 100'000};
    ring.item.itemLevel = WrapAdd(ring.item.itemLevel, digit[random().Range(0, 6)]);
    slots.Set(equipmentIndex, ring);
    diamonds.DecreaseAmount(level + 1);
    slots.Set(diamondIndex, diamonds);
}

void PlayerInventory::UpgradeItem(int32_t upgradeIndex, int32_t equipmentIndex) {
    if (!MayMoveBetween(upgradeIndex, equipmentIndex)) return;
    const ItemSlot& material = slots[upgradeIndex];
    const ItemSlot piece = slots[equipmentIndex];
    const auto* upgrade =
        material.amount >= 1 ? dynamic_cast<const DragUpgradeItem*>(material.item.hash.asset()) : nullptr;
    if (!upgrade || piece.amount != 1 || !piece.item.hash.asset()) return;
    const int64_t rarity = piece.item.itemRarity;

    const size_t steps = std::min(upgrade->oldItem.size(), upgrade->newItem.size());
    for (size_t i = 0; i < steps; ++i) {
        const ScriptableItemAndAmount& from = upgrade->oldItem[i];
        const ScriptableItemAndAmount& to = upgrade->newItem[i];
        if (from.item != &piece.item.data() || !to.item) continue;
        const int64_t need = rarity * to.amount + from.amount;
        if (need < 0) continue;
        if (slots[upgradeIndex].amount < need) {
            Inform(WithCount("强化: 道具不足，需消耗{0}", need) + upgrade->itemName);
            continue;
        }
        // One sum is tested, taken and named, so that the player pays what the message says.
        const int64_t cost = Cost(int64_t{to.item->sellPrice} * need / 2);
        if (player->gold() < cost) {
            Inform(WithCount("强化: 金币不足，需消耗{0}金币", cost));
            continue;
        }

        Item made = piece.item;
        made.hash = AssetKey<ScriptableItem>(*to.item);
        player->SetGold(player->gold() - cost);
        ItemSlot spent = slots[upgradeIndex];
        spent.DecreaseAmount(static_cast<int32_t>(need));
        slots.Set(upgradeIndex, spent);
        slots.Set(equipmentIndex, ItemSlot(made, 1));
        // The piece is now of another template: a second entry for the old one would charge again for nothing.
        return;
    }
}

}  // namespace qinglan
