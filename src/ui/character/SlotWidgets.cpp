#include "ui/character/SlotWidgets.h"

#include "core/entity/Player.h"
#include "items/ItemSlot.h"
#include "items/UIItemRarity.h"
#include "items/UsableItem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

Color RarityColor(World& world, const Item& item) {
    const UIItemRarity* rarities = UIItemRarity::singleton(world);
    const int row = rarities ? rarities->IndexOf(item.rarity()) : -1;
    return row >= 0 ? rarities->types[row].color : Color{0, 0, 0, 0};
}

}  // namespace

void SlotWidgets::Describe(Fields& f) {
    f.value("button", button);
    f.value("image", image);
    f.value("cooldownCircle", cooldownCircle);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
}

float CooldownFill(const ItemSlot& slot, const Player& owner) {
    const auto* usable = dynamic_cast<const UsableItem*>(&slot.item.data());
    if (!usable || usable->cooldown <= 0) return 0;
    return owner.GetItemCooldown(usable->cooldownCategory()) / usable->cooldown;
}

void DrawItemSlot(const SlotWidgets& parts, const ItemSlot& slot, const Player& owner) {
    if (slot.isEmpty()) {
        if (parts.button) parts.button->onClick.RemoveListeners();
        SetIcon(parts.image, nullptr);
        SetFill(parts.cooldownCircle, 0);
        ShowObject(parts.amountOverlay, false);
        if (parts.rarityImage) parts.rarityImage->color = Color{0, 0, 0, 0};
        return;
    }
    SetIcon(parts.image, &slot.item.image());
    SetFill(parts.cooldownCircle, CooldownFill(slot, owner));
    ShowObject(parts.amountOverlay, slot.amount > 1);
    SetText(parts.amountText, std::to_string(slot.amount));
    if (parts.rarityImage) parts.rarityImage->color = RarityColor(owner.world(), slot.item);
}

}  // namespace qinglan
