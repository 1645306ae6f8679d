// The windows of the two shops of non-player characters, opened from the shopkeeper's dialogue with the bag beside
// them. The gold shop lists its wares, buys the chosen one in the typed amount, and buys back what the player drops
// on its sell slot; the honor shop lists its wares with their price in its coin items and shows how many the bag
// holds. Buttons stay disabled while the gold, the coins or the room fall short, and the server checks again.
// Walking away, or targeting anyone else, closes them; what was chosen stays chosen until used or replaced.
#pragma once

#include <cstdint>

#include "economy/shop/ChosenBagSlot.h"
#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class InputField;
class NpcHonorShop;
class NpcTrading;
class Text;
class UINpcTradingSlot;
class UniversalSlot;

class UINpcTrading : public UIPanel, public ChosenBagSlot {
public:
    Prefab<UINpcTradingSlot> slotTemplate;
    Ref<Object> content;
    Ref<UniversalSlot> buySlot;
    Ref<InputField> buyAmountInput;
    Ref<Text> buyCostsText;
    Ref<Button> buyButton;
    Ref<UniversalSlot> sellSlot;  // its kind is "NpcSellSlot"
    Ref<InputField> sellAmountInput;
    Ref<Text> sellCostsText;
    Ref<Button> sellButton;
    Ref<Object> panelInventory;  // the bag, opened beside
    int32_t buyIndex = -1;
    int32_t sellIndex = -1;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UINpcTrading* singleton(World& world);

    // Opens it, with the bag, while the local player stands by a shopkeeper; else nothing.
    void Show();

    void ChooseBagSlot(int32_t bagIndex, int32_t amount) override;
    void ClearBagSlot() override { sellIndex = -1; }

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;

private:
    void RefreshBuy(Player& player, const NpcTrading& shop);
    void RefreshSell(Player& player);
};

class UINpcHonorShop : public UIPanel {
public:
    Prefab<UINpcTradingSlot> slotTemplate;
    Ref<Object> content;
    Ref<UniversalSlot> buySlot;
    Ref<InputField> buyAmountInput;
    Ref<Text> buyCostsText;
    Ref<Button> buyButton;
    Ref<Text> coinAmount;
    Ref<Text> coin;
    Ref<Text> title;
    Ref<Object> panelInventory;
    int32_t buyIndex = -1;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UINpcHonorShop* singleton(World& world);

    void Show();

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;

private:
    void RefreshBuy(Player& player, const NpcHonorShop& shop);
};

}  // namespace qinglan
