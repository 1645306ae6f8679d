/*
 * Checks authored recipes and finds the one that a set of item slots makes. Find asks each
 * recipe's CanCraftWith in content order, which pairs the used rows with slots through
 * FindMatchingStack on a copy of its own. Validation and matching tell a real row from a blank one
 * by the same test, IsUsed, so a recipe with no used row fails the check and also never matches.
 */
#include "economy/crafting/ScriptableRecipe.h"

#include <fmt/format.h>

#include "platform/scene/Content.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void ScriptableRecipe::Describe(Fields& f) {
    f.value("ingredients", ingredients);
    f.value("result", result);
    f.value("craftingTime", craftingTime);
    f.value("probability", probability);
}

void ScriptableRecipe::OnValidate(Validation& check) {
    // Rows past the sixth could never be filled from the six ingredient slots.
    if (ingredients.size() > recipeSize) {
        check.Fail(fmt::format("{}: {} ingredient rows, expected at most {}", name(), ingredients.size(), recipeSize));
    }
    // Pads a short list with blank rows and cuts a long one, whose failure is already reported, so
    // that there are six rows from here on.
    ingredients.resize(recipeSize);
    if (!result) check.Fail(name() + ": no result, expected the item that the recipe makes");
    if (!IngredientsNotEmpty()) check.Fail(name() + ": no ingredients, expected at least one item with an amount");
    for (const ScriptableItemAndAmount& row : ingredients) {
        if (row.item && row.amount < 1) check.Fail(name() + ": an ingredient " + row.item->name() + " of no amount");
    }
    // Written as a negated range so that NaN, for which each comparison is false, fails the check
    // as well.
    if (!(probability > 0 && probability <= 1)) {
        check.Fail(fmt::format("{}: probability {}, expected more than 0 and at most 1", name(), probability));
    }
    if (!(craftingTime >= 0)) check.Fail(fmt::format("{}: craftingTime {}, expected 0 or more", name(), craftingTime));
}

std::string ScriptableRecipe::DuplicateNameError() const {
    return "Resources folder contains multiple ScriptableRecipes with the name " + name() +
           ". If you are using subfolders like 'Warrior/Ring' and 'Archer/Ring', then rename them to "
           "'Warrior/(Warrior)Ring' and 'Archer/(Archer)Ring' instead.";
}

const ScriptableRecipe* ScriptableRecipe::Find(const Content& content, const std::vector<ItemSlot>& slots) {
    for (const ScriptableRecipe* recipe : content.All<ScriptableRecipe>()) {
        if (recipe->CanCraftWith(slots)) return recipe;
    }
    return nullptr;
}

bool ScriptableRecipe::CanCraftWith(const std::vector<ItemSlot>& slots) const {
    if (!IngredientsNotEmpty()) return false;
    // Each matched slot is taken out of this copy, so two rows can't share one. Rows of 3 and 2 of
    // the same item are not met by a single slot of 5: the first row takes it and the second finds
    // nothing.
    std::vector<ItemSlot> left = slots;
    for (const ScriptableItemAndAmount& row : ingredients) {
        if (!IsUsed(row)) continue;
        const int index = FindMatchingStack(left, row.item, row.amount);
        if (index == -1) return false;
        left.erase(left.begin() + index);
    }
    // A slot may hold more than its row needs, but an extra slot refuses the recipe. An empty slot
    // counts as extra too, since a used row needs at least 1, so callers pass filled slots only.
    return left.empty();
}

bool ScriptableRecipe::IngredientsNotEmpty() const {
    return std::ranges::any_of(ingredients, IsUsed);
}

int ScriptableRecipe::FindMatchingStack(const std::vector<ItemSlot>& slots, const ScriptableItem* item, int amount) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].amount >= amount && slots[i].item.hash.asset() == item) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace qinglan
