/*
 * Finds the table row for a rarity and turns colours into text for tooltips. Lookups go by the
 * rarity stored in each row, and a missing row yields -1 or the null colour instead of an error.
 */
#include "items/UIItemRarity.h"

#include <fmt/format.h>
#include <algorithm>

#include "items/Item.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"

namespace qinglan {

void UIItemRarity::Row::Describe(Fields& f) {
    f.value("rarity", rarity);
    f.value("color", color);
}

void UIItemRarity::Describe(Fields& f) {
    f.value("types", types);
    f.value("ColorNull", ColorNull);
    f.value("raritySprite", raritySprite);
}

void UIItemRarity::Awake() {
    // The first table made is the world's; one made later does not take its place.
    ClaimSingleton(*this);
}

void UIItemRarity::OnDestroy() {
    ReleaseSingleton(*this);
}

const UIItemRarity* UIItemRarity::singleton(World& world) {
    return world.Singleton<UIItemRarity>().get();
}

int UIItemRarity::IndexOf(int32_t rarity) const {
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        if (static_cast<int32_t>(types[i].rarity) == rarity) return i;
    }
    return -1;
}

// Asks the item for its rarity, whereas value() asks the template, so the two can name different
// rows for one copy.
Color UIItemRarity::GetColor(const Item& item) const {
    const int row = IndexOf(item.rarity());
    return row < 0 ? ColorNull : types[row].color;
}

int UIItemRarity::value(const Item& item) const {
    return IndexOf(static_cast<int32_t>(item.data().rarity));
}

std::string HexOf(Color color) {
    // Clamping keeps each channel at two digits. A half goes to the even neighbour: 0.5 gives
    // 127.5, then 128, written 80.
    const auto channel = [](float value) { return RoundHalfEven(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

}  // namespace qinglan
