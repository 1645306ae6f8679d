// The colour of each rarity. Tooltips and the loot report read it on the server as well as on clients, so it is a
// component of the rules that the content places in every scene, and that the panels link to.
#pragma once

#include <string>
#include <vector>

#include "items/ItemEnums.h"
#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/view/Sprite.h"

namespace qinglan {

struct Item;

class UIItemRarity : public Component {
public:
    struct Row {
        ItemRarity rarity = ItemRarity::默认;
        Color color;

        void Describe(Fields& f);
    };

    // One row per rarity, in value order: row r holds rarity r, and the first row is the plain rarity.
    std::vector<Row> types;
    Color ColorNull{0, 0, 0, 0};  // the frame of an empty slot, and of a rarity without a row
    Sprite raritySprite;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // The world's table; none when its scene has none.
    static const UIItemRarity* singleton(World& world);

    // The first row of that rarity, or -1.
    int IndexOf(int32_t rarity) const;

    // The colour of the item's effective rarity (equipment left plain by its template shows its rolled rarity).
    Color GetColor(const Item& item) const;
    // The row of the template's own rarity, or -1.
    int value(const Item& item) const;
};

// Eight upper-case hexadecimal digits RRGGBBAA, each channel clamped to 0 to 1 and rounded.
std::string HexOf(Color color);

}  // namespace qinglan
