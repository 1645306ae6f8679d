// One item as a small value: which template, and what differs between two copies of it (identification and quality,
// enhancement, wear, rarity, the creature summoned from it, the owner's lock). It is copied, never shared: to change
// an item, read its slot, change the copy and write the whole slot back.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/shared/AddonHooks.h"
#include "items/ScriptableItem.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Ref.h"

namespace qinglan {

class Object;
class UIItemRarity;

struct Item {
    AssetKey<ScriptableItem> hash;
    Ref<Object> summoned;  // the pet or mount that is out, none when nothing is
    int32_t itemModifier = 0;  // an ItemModifier; 0 until identified
    int32_t itemQuality = 0;
    int32_t itemLevel = 0;  // enhancement; a gem's level - 1; a ring's stat steps as decimal digits; a creature's level
    int32_t summonedHealth = 0;  // a creature's health; the wear stage of equipment and rings
    int32_t itemRarity = 0;  // an ItemRarity
    int64_t summonedExperience = 0;
    bool islock = false;  // the owner's own lock, unlike a slot's reservation

    static constexpr auto wire = std::tuple{&Item::hash,        &Item::summoned,           &Item::itemModifier,
                                            &Item::itemQuality, &Item::itemLevel,          &Item::summonedHealth,
                                            &Item::itemRarity,  &Item::summonedExperience, &Item::islock};

    Item() = default;
    explicit Item(const ScriptableItem& data) : hash(data) {}

    // Stacks form only of equal items: a locked copy, or one of another quality, keeps to its own slot.
    bool operator==(const Item&) const = default;

    // Throws std::out_of_range when the hash names no template.
    const ScriptableItem& data() const;
    const std::string& name() const { return data().name(); }
    const std::string& itemName() const { return data().itemName; }
    int32_t maxStack() const { return data().maxStack; }
    int32_t buyPrice() const { return data().buyPrice; }
    int32_t sellPrice() const { return data().sellPrice; }
    int32_t itemMallPrice() const { return data().itemMallPrice; }
    bool sellable() const { return data().sellable; }
    bool tradable() const { return data().tradable; }
    bool destroyable() const { return data().destroyable; }
    const Sprite& image() const { return data().image; }
    const std::string& category() const { return data().category; }

    // Equipment that the template leaves at the plain rarity takes the copy's own; all else, the template's.
    int32_t rarity() const;
    float rarityBonus() const;
    // Enhancement, less what wear has eaten of it.
    int32_t upgradeBonus() const;

    // What the modifier adds to an equipment sum; 0 unless `item` carries that modifier.
    float GetModifierBonus(int modifier, const Item& item) const;
    // The same as the tooltip shows it: chances in percent.
    float ModifierBonus(int modifier) const;
    static int32_t GetItemQuality(int quality);

    int32_t gemBonusLevel() const;
    int32_t jewelryLevel() const;
    // Throws std::bad_cast unless the template is a ring.
    float JewelryBonus(float ratio) const;

    std::string ToolTip(const UIItemRarity* rarities) const;

    void ToolTip_Example(std::string&) const {}
    static constexpr auto addonHooks =
        std::tuple{AddonHook<void (Item::*)(std::string&) const>{"ToolTip_Example", &Item::ToolTip_Example}};
};

}  // namespace qinglan
