// The shops of non-player characters: the gold shop sells its list at the templates' buying prices and buys what
// players bring at the selling prices, without a fee; the honor shop sells its list for a number of coin items of the
// kind it takes. What is bought is always a fresh item of its template.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class ScriptableItem;

class NpcTrading : public NpcOffer {
public:
    std::vector<const ScriptableItem*> saleItems;  // in the order the window lists them
    // On the player's client: the shop and bag windows open here, and the dialogue closes.
    Event<> onOpenShop;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    bool HasOffer(Player&) override { return !saleItems.empty(); }
    std::string GetOfferName() override { return "交易"; }
    void OnSelect(Player& player) override;

    // The goods of a row of the list, or none for an index that names no row.
    const ScriptableItem* Goods(int32_t row) const;
};

struct HonorShopItem {
    const ScriptableItem* item = nullptr;
    int32_t requireCoin = 0;  // coin items for one piece

    void Describe(Fields& f);
};

class NpcHonorShop : public NpcOffer {
public:
    const ScriptableItem* coinType = nullptr;  // the item that this shop takes as its money
    std::vector<HonorShopItem> saleItems;
    std::string shopName = "荣誉商店";
    Event<> onOpenShop;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    bool HasOffer(Player&) override { return !saleItems.empty(); }
    std::string GetOfferName() override { return shopName; }
    void OnSelect(Player& player) override;

    const HonorShopItem* Row(int32_t row) const;
};

}  // namespace qinglan
