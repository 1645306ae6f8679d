/*
 * Draws shop goods through the common item slot look, as a single new item built from the
 * template, and keeps a typed amount within its limit.
 */
#include "ui/shop/ShopWidgets.h"

#include <algorithm>
#include <string>

#include "core/shared/Utils.h"
#include "items/ItemSlot.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/InputField.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UniversalSlot.h"

namespace qinglan {

void UINpcTradingSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.value("rarityImage", rarityImage);
    f.value("button", button);
    f.value("image", image);
}

void UINpcTradingSlot::Draw(const ScriptableItem& goods, const Player& player) {
    ItemSlotParts parts;
    parts.tooltip = tooltip.get();
    parts.image = image.get();
    parts.rarityImage = rarityImage.get();
    UIItemSlotLook::Draw(parts, ItemSlot(Item(goods), 1), player);
}

namespace ShopWidgets {

void DrawGoods(UniversalSlot& slot, const ScriptableItem* goods, const Player& player) {
    ItemSlotParts parts = slot.parts();
    // The look gets neither button nor drag part, so this drawing has no hold on them and they
    // stay with the owner of the slot.
    parts.button = nullptr;
    parts.dragAndDropable = nullptr;
    UIItemSlotLook::Draw(parts, goods ? ItemSlot(Item(*goods), 1) : ItemSlot{}, player);
}

int32_t KeepAmount(InputField& field, int32_t limit) {
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in order.
    // With limit 99, "250" becomes 99; with limit 0 the result is 1.
    const int32_t amount = std::clamp(Extensions::ToInt(field.text()), 1, std::max(limit, 1));
    // A player who has just cleared the field to type anew keeps it clear; it counts as one meanwhile.
    if (!(field.isFocused() && field.text().empty())) field.SetText(std::to_string(amount));
    return amount;
}

}  // namespace ShopWidgets
}  // namespace qinglan
