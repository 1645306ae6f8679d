// An item as authored: a template whose asset name is its key. An Item in a slot holds only the hash of that name and
// what differs between two copies; everything else is read from here. The kinds that players use derive UsableItem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/ItemEnums.h"
#include "platform/scene/Asset.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Content;
class ScriptableItem;
class UIItemRarity;

struct ScriptableItemAndAmount {
    const ScriptableItem* item = nullptr;
    int32_t amount = 0;

    void Describe(Fields& f);
    bool operator==(const ScriptableItemAndAmount&) const = default;
};

// A list of ingredients that can itself be one entry of a list.
struct ScriptableItemAndAmountArray {
    std::vector<ScriptableItemAndAmount> ItemAndAmountArray;

    void Describe(Fields& f);
};

class ScriptableItem : public Asset {
public:
    std::string itemName;  // the asset name unless the content gives one
    int32_t id = 0;  // orders the bag when it is sorted
    int32_t maxStack = 0;
    int32_t buyPrice = 0;
    int32_t sellPrice = 0;  // half the buying price, always
    int32_t itemMallPrice = 0;
    std::string category;
    ItemStage stage = ItemStage::一阶;
    ItemRarity rarity = ItemRarity::默认;
    bool sellable = true;
    bool tradable = true;
    bool destroyable = true;
    std::string toolTip;
    Sprite image;
    std::vector<ScriptableItemAndAmount> decomposition;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    // Every kind of item shares one registry, keyed by the stable hash of the asset name.
    std::string family() const override { return "ScriptableItem"; }
    std::string DuplicateNameError() const override;

    // Every template, of every kind.
    static std::vector<const ScriptableItem*> All(const Content& content);
    // The template with this hash, of any kind; none when there is none.
    static const ScriptableItem* Find(const Content& content, int32_t hash);
    // What a record says when its hash names no template.
    static std::string MissingError(int32_t hash);

    // Whether the bag's workshop must be able to break it down: a piece of gear, or a potion that gives experience, is
    // worth too much to be only sold or thrown away.
    bool NeedsDecomposition() const;

    // The template's part of an item's tooltip. `rarities` may be none: the names are then left plain.
    virtual std::string ToolTip(const UIItemRarity* rarities) const;
};

}  // namespace qinglan
