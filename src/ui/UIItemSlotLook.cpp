/*
 * Sets the widgets of an item slot from its contents. Draw picks between the empty and the filled
 * look, and each look sets again what the other changed, so one slot can be reused for different
 * items. Parts are tested before use, since a slot class may lack some of them.
 */
#include "ui/UIItemSlotLook.h"

#include <string>

#include "core/entity/Player.h"
#include "items/UIItemRarity.h"
#include "items/UsableItem.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIShowToolTip.h"
#include "ui/UniversalSlot.h"

namespace qinglan::UIItemSlotLook {
namespace {

constexpr Color clear{0, 0, 0, 0};
constexpr Color white{1, 1, 1, 1};

// Without a rarity table the frame is transparent; with one, a null item gets the table's colour
// for empty slots.
Color FrameColour(World& world, const Item* item) {
    const UIItemRarity* rarities = UIItemRarity::singleton(world);
    if (!rarities) return clear;
    return item ? rarities->GetColor(*item) : rarities->ColorNull;
}

// Both the sprite and the colour are reset, so the former item's icon neither shows nor stays
// referenced by the image.
void DrawEmpty(const ItemSlotParts& parts, World& world) {
    if (parts.button) parts.button->onClick.RemoveListeners();
    if (parts.tooltip) parts.tooltip->SetEnabled(false);
    if (parts.dragAndDropable) parts.dragAndDropable->dragable = false;
    if (parts.image) {
        parts.image->color = clear;
        parts.image->sprite = Sprite{};
    }
    if (parts.cooldownCircle) parts.cooldownCircle->fillAmount = 0;
    if (parts.amountOverlay) parts.amountOverlay->SetActive(false);
    if (parts.rarityImage) parts.rarityImage->color = FrameColour(world, nullptr);
}

}  // namespace

// With 3 seconds left of a 12 second cooldown the result is 0.25. Items that are not usable, or
// have no positive cooldown, return 0 before the division.
float CooldownFill(const ItemSlot& slot, const Player& player) {
    const auto* usable = dynamic_cast<const UsableItem*>(&slot.item.data());
    if (!usable || usable->cooldown <= 0) return 0;
    return player.GetItemCooldown(usable->cooldownCategory()) / usable->cooldown;
}

void Draw(const ItemSlotParts& parts, const ItemSlot& slot, const Player& player) {
    World& world = player.world();
    // Must come first: the lines below read the item's template, which an empty slot need not
    // have.
    if (slot.isEmpty()) return DrawEmpty(parts, world);

    if (parts.tooltip) {
        parts.tooltip->SetEnabled(true);
        // Tooltip texts are built from the templates: only while one is shown.
        if (parts.tooltip->IsVisible()) parts.tooltip->text = slot.ToolTip(UIItemRarity::singleton(world));
    }
    // Undoes what DrawEmpty switched off, so a slot filled again can be dragged again.
    if (parts.dragAndDropable) parts.dragAndDropable->dragable = true;
    if (parts.image) {
        parts.image->color = white;
        parts.image->sprite = slot.item.image();
    }
    if (parts.cooldownCircle) parts.cooldownCircle->fillAmount = CooldownFill(slot, player);
    if (parts.amountOverlay) parts.amountOverlay->SetActive(slot.amount > 1);
    if (parts.amountText) {
        const std::string amount = std::to_string(slot.amount);
        // Written only when the number differs, so repeated drawing leaves an unchanged text
        // alone.
        if (parts.amountText->text != amount) parts.amountText->text = amount;
    }
    if (parts.rarityImage) parts.rarityImage->color = FrameColour(world, &slot.item);
}

// Call it after Draw, which writes the tooltip for the whole amount; this replaces that text with
// the one for an amount of 1.
void ShowOnePieceTooltip(const ItemSlotParts& parts, const ItemSlot& slot, World& world) {
    if (slot.isEmpty() || !parts.tooltip || !parts.tooltip->IsVisible()) return;
    parts.tooltip->text = ItemSlot(slot.item, 1).ToolTip(UIItemRarity::singleton(world));
}

void Draw(UniversalSlot& slot, const ItemSlot& itemSlot, const Player& player) {
    Draw(slot.parts(), itemSlot, player);
}

}  // namespace qinglan::UIItemSlotLook
