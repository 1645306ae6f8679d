// A recipe as authored: six ingredient rows, in a fixed order, and the one item that they make. The first recipe in
// content order whose rows use every given slot exactly once is the one that those slots make.
#pragma once

#include <string>
#include <vector>

#include "items/ItemSlot.h"
#include "items/ScriptableItem.h"
#include "platform/scene/Asset.h"

namespace qinglan {

class Content;

class ScriptableRecipe : public Asset {
public:
    static constexpr int recipeSize = 6;

    std::vector<ScriptableItemAndAmount> ingredients;
    const ScriptableItem* result = nullptr;
    float craftingTime = 1;
    float probability = 1;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    std::string DuplicateNameError() const override;

    // The first recipe, in content order, that the slots make; none when no recipe does.
    static const ScriptableRecipe* Find(const Content& content, const std::vector<ItemSlot>& slots);

    // Every used row finds a slot of its own holding at least its amount, and no slot is left over.
    virtual bool CanCraftWith(const std::vector<ItemSlot>& slots) const;
    bool IngredientsNotEmpty() const;
    static int FindMatchingStack(const std::vector<ItemSlot>& slots, const ScriptableItem* item, int amount);

    // A row with no item or an amount below one stands for nothing.
    static bool IsUsed(const ScriptableItemAndAmount& row) { return row.item && row.amount >= 1; }
};

}  // namespace qinglan
