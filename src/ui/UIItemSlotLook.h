// How every item slot looks, in the bag, the equipment, the storage, the loot, trades, shops and benches alike: an
// empty slot is a bare frame that neither shows a tooltip, drags nor answers its button; a filled one shows the icon,
// the rarity's frame colour, the amount when there is more than one, and how much of its shared cooldown is left.
#pragma once

#include "items/ItemSlot.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {

class Player;
class UIDragAndDropable;
class UIShowToolTip;
class UniversalSlot;
class World;

// The parts of a slot the look touches; a slot class that lacks one leaves it none.
struct ItemSlotParts {
    Button* button = nullptr;
    UIShowToolTip* tooltip = nullptr;
    UIDragAndDropable* dragAndDropable = nullptr;
    Image* image = nullptr;
    Image* cooldownCircle = nullptr;
    Object* amountOverlay = nullptr;
    Text* amountText = nullptr;
    Image* rarityImage = nullptr;
};

namespace UIItemSlotLook {

// The button is left to the panel, which binds it every frame; an empty slot's button has no listener at all.
void Draw(const ItemSlotParts& parts, const ItemSlot& slot, const Player& player);
void Draw(UniversalSlot& slot, const ItemSlot& itemSlot, const Player& player);

// For goods sold by the lot (a stall's row, an auction's): the tooltip speaks of one piece, as a shop's does, while
// the slot still shows the lot's amount.
void ShowOnePieceTooltip(const ItemSlotParts& parts, const ItemSlot& slot, World& world);

// What a filled slot's cooldown circle shows: the share of the item's shared cooldown still to run, else 0.
float CooldownFill(const ItemSlot& slot, const Player& player);

}  // namespace UIItemSlotLook
}  // namespace qinglan
