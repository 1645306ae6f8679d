/*
 * Holds the goods of two kinds of shop, one selling plain items and one whose entries are priced
 * in a coin item. Selecting either on the client raises its onOpenShop event, and the row lookups
 * turn a row number into an entry or null.
 */
#include "economy/shop/NpcShops.h"

#include "items/ScriptableItem.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void NpcTrading::Describe(Fields& f) {
    f.value("saleItems", saleItems);
    f.value("onOpenShop", onOpenShop);
}

void NpcTrading::OnValidate(Validation& check) {
    for (const ScriptableItem* item : saleItems) {
        if (!item) check.Fail("an empty entry in saleItems, expected an item template");
    }
}

void NpcTrading::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenShop.Invoke();
}

// Null stands for a row outside the list as well as for an empty entry, so one null check covers
// both.
const ScriptableItem* NpcTrading::Goods(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(saleItems.size()) ? saleItems[static_cast<size_t>(row)] : nullptr;
}

void HonorShopItem::Describe(Fields& f) {
    f.value("item", item);
    f.value("requireCoin", requireCoin);
}

void NpcHonorShop::Describe(Fields& f) {
    f.value("coinType", coinType);
    f.value("saleItems", saleItems);
    f.value("shopName", shopName);
    f.value("onOpenShop", onOpenShop);
}

void NpcHonorShop::OnValidate(Validation& check) {
    // A shop with nothing to sell may go without a coin item.
    if (!saleItems.empty() && !coinType) check.Fail("an honor shop without coinType, expected the item it takes");
    for (const HonorShopItem& entry : saleItems) {
        if (!entry.item) check.Fail("an entry of saleItems without item, expected an item template");
        // A price of nothing would hand the goods out for free.
        if (entry.requireCoin < 1) check.Fail("requireCoin below 1, expected at least one coin item a piece");
    }
}

void NpcHonorShop::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenShop.Invoke();
}

// The pointer leads into saleItems itself, so it must not be kept across a change of that list.
const HonorShopItem* NpcHonorShop::Row(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(saleItems.size()) ? &saleItems[static_cast<size_t>(row)] : nullptr;
}

}  // namespace qinglan
