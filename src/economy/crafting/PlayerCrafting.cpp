#include "economy/crafting/PlayerCrafting.h"

#include <algorithm>
#include <map>

#include "core/entity/Player.h"
#include "economy/crafting/ScriptableRecipe.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/EquipmentItem.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Content.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

namespace {

// Rarity by a draw from [0, 326): 120, 120, 60, 20, 5 and 1 chances for the rarities 1 to 6.
int32_t RarityOf(int draw) {
    if (draw >= 206) return 1;
    if (draw >= 86) return 2;
    if (draw >= 26) return 3;
    if (draw >= 6) return 4;
    if (draw >= 1) return 5;
    return 6;
}

// Rows of one template are summed: two rows of three herbs need six herbs in the bag.
std::map<const ScriptableItem*, int> TotalsOf(const ScriptableRecipe& recipe) {
    std::map<const ScriptableItem*, int> totals;
    for (const ScriptableItemAndAmount& row : recipe.ingredients) {
        if (ScriptableRecipe::IsUsed(row)) totals[row.item] = WrapAdd(totals[row.item], row.amount);
    }
    return totals;
}

}  // namespace

void PlayerCrafting::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.value("onCraft", onCraft);
    f.listener("OnDragAndDrop_InventorySlot_CraftingIngredientSlot",
               &PlayerCrafting::OnDragAndDrop_InventorySlot_CraftingIngredientSlot);
    f.listener("OnDragAndDrop_CraftingIngredientSlot_CraftingIngredientSlot",
               &PlayerCrafting::OnDragAndDrop_CraftingIngredientSlot_CraftingIngredientSlot);
    f.listener("OnDragAndClear_CraftingIngredientSlot", &PlayerCrafting::OnDragAndClear_CraftingIngredientSlot);
}

void PlayerCrafting::RequestCraft(const std::string& recipeName, const std::vector<int32_t>& requested) {
    // A refusal is answered as well, or the owner's panel would wait for the craft until the next login.
    const auto refuse = [this] { TargetCraftingFailed(); };
    const std::string& current = player->state();
    if ((current != EntityState::idle && current != EntityState::moving) ||
        requested.size() != ScriptableRecipe::recipeSize) {
        return refuse();
    }
    std::vector<int32_t> valid;
    for (const int32_t index : requested) {
        if (inventory->slots.Has(index) && inventory->slots[index].amount > 0) valid.push_back(index);
    }
    std::ranges::sort(valid);
    if (valid.empty() || std::ranges::adjacent_find(valid) != valid.end()) return refuse();
    const ScriptableRecipe* recipe = world().content().Find<ScriptableRecipe>(recipeName);
    if (!recipe || !recipe->result) return refuse();
    if (!inventory->CanAdd(Item{*recipe->result}, 1)) return refuse();

    currentRecipe = recipe;
    indices = requested;
    // The craft takes the place of an enhancement still waiting for the same hand-over.
    if (player->upgrade) player->upgrade->upgradePending = false;
    requestPending = true;
    endTime = now() + recipe->craftingTime;
}

bool PlayerCrafting::CheckQuantity() const {
    if (!currentRecipe) return false;
    return std::ranges::all_of(TotalsOf(*currentRecipe), [this](const auto& total) {
        return inventory->Count(Item{*total.first}) >= total.second;
    });
}

void PlayerCrafting::Craft() {
    if (!ServerOnly()) return;
    onCraft.Invoke();
    if (player->state() != EntityState::crafting || !currentRecipe || !currentRecipe->result) return;

    const bool succeeds = world().random().Value() < currentRecipe->probability;
    // Stays below 0 unless the result took the equipment branch, which always calls on the skill, with 0 points too:
    // a carried remainder that already reaches the need still raises a level.
    int32_t experience = -1;
    const Item made = succeeds ? Roll(experience) : Item{*currentRecipe->result};
    // Judged on the bag before anything is taken, for the item as it came out: a rolled rarity stacks with nothing.
    if (!inventory->CanAdd(made, 1) || !CheckQuantity()) {
        TargetCraftingFailed();
        return;
    }
    TakeIngredients();
    if (succeeds) {
        inventory->Add(made, 1);
        if (experience >= 0) IncreaseCraftingLevel(experience);
        TargetCraftingSuccess();
    } else {
        TargetCraftingFailed();
    }
    Finish();
}

Item PlayerCrafting::Roll(int32_t& experience) const {
    Item made{*currentRecipe->result};
    const auto* equipment = dynamic_cast<const EquipmentItem*>(currentRecipe->result);
    if (!equipment || equipment->rarity != ItemRarity::默认) return made;

    int32_t rarity = RarityOf(world().random().Range(0, 326));
    const int32_t level = craftingEquipmentLevel;
    const int32_t minLevel = equipment->minLevel;
    if (world().random().Range(0, WrapAdd(level, rarity * minLevel / 6)) < level) ++rarity;
    made.itemRarity = rarity;
    experience = minLevel / 5;
    return made;
}

void PlayerCrafting::TakeIngredients() {
    // Only from stacks that no feature holds: goods offered for sale or kept for automatic use stay where they are.
    for (const auto& [data, total] : TotalsOf(*currentRecipe)) {
        const Item wanted{*data};
        int left = total;
        for (int i = 0; i < inventory->slots.size() && left > 0; ++i) {
            const ItemSlot& slot = inventory->slots[i];
            if (slot.amount <= 0 || slot.isLock || !(slot.item == wanted)) continue;
            ItemSlot taken = slot;
            left -= taken.DecreaseAmount(left);
            inventory->slots.Set(i, taken);
        }
    }
}

void PlayerCrafting::Finish() {
    // A host's own player shares the list with its panel, which keeps the slots for the next craft.
    if (Player::localPlayer(world()).get() != player.get()) indices.assign(ScriptableRecipe::recipeSize, -1);
    currentRecipe = nullptr;
}

void PlayerCrafting::Abandon() {
    if (!ServerOnly() || !currentRecipe) return;
    currentRecipe = nullptr;
    TargetCraftingFailed();
}

void PlayerCrafting::IncreaseCraftingLevel(int32_t point) {
    if (!ServerOnly()) return;
    const int32_t L = craftingEquipmentLevel;
    const int32_t requirement = experienceCraftingEquipmentMax();
    const int32_t sum = WrapAdd(craftingEquipmentExp.value(), point);
    if (sum >= requirement) {
        craftingEquipmentLevel = WrapAdd(L, 1);
        craftingEquipmentExp = sum - requirement;
    } else {
        craftingEquipmentExp = sum;
    }
}

int32_t PlayerCrafting::experienceCraftingEquipmentMax() const {
    const int32_t L = craftingEquipmentLevel;
    return WrapMultiply(L, WrapAdd(L, 1)) / 2;
}

float PlayerCrafting::craftingPercent() const {
    if (craftingEquipmentExp.value() == 0) return 0;
    return static_cast<float>(craftingEquipmentExp.value()) / static_cast<float>(experienceCraftingEquipmentMax());
}

void PlayerCrafting::OnDragAndDrop_InventorySlot_CraftingIngredientSlot(std::array<int32_t, 2> slotIndices) {
    const auto [bagIndex, slot] = slotIndices;
    if (state == CraftingState::InProgress || slot < 0 || slot >= static_cast<int>(indices.size())) return;
    if (std::ranges::find(indices, bagIndex) != indices.end()) return;
    indices[static_cast<size_t>(slot)] = bagIndex;
    state = CraftingState::None;
}

void PlayerCrafting::OnDragAndDrop_CraftingIngredientSlot_CraftingIngredientSlot(std::array<int32_t, 2> slotIndices) {
    const auto [from, to] = slotIndices;
    const int count = static_cast<int>(indices.size());
    if (state == CraftingState::InProgress || from < 0 || from >= count || to < 0 || to >= count) return;
    std::swap(indices[static_cast<size_t>(from)], indices[static_cast<size_t>(to)]);
    state = CraftingState::None;
}

void PlayerCrafting::OnDragAndClear_CraftingIngredientSlot(int32_t slot) {
    if (state == CraftingState::InProgress) return;
    CmdClearIndex(slot);
    state = CraftingState::None;
}

void PlayerCrafting::CmdClearIndex(int32_t slot) {
    if (slot >= 0 && slot < static_cast<int>(indices.size())) indices[static_cast<size_t>(slot)] = -1;
}

}  // namespace qinglan
