// What the bag, the equipment windows and their kin draw of one item slot: icon, cooldown, amount and rarity frame.
// An empty slot shows nothing at all; a filled one shows its item in white, a circle that drains with the item's
// shared cooldown, the amount from two on, and a frame in the colour of its rarity.
#pragma once

#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {

class Player;
class World;
struct ItemSlot;

struct SlotWidgets {
    Ref<Button> button;
    Ref<Image> image;
    Ref<Image> cooldownCircle;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;

    void Describe(Fields& f);
};

// `owner` is whose item cooldowns the circle shows.
void DrawItemSlot(const SlotWidgets& parts, const ItemSlot& slot, const Player& owner);

// The fraction of the item's cooldown still to run; 0 for an item that has none.
float CooldownFill(const ItemSlot& slot, const Player& owner);

}  // namespace qinglan
