// The reviver's window, opened from her dialogue with the bag beside it: a pet or mount item dropped on its slot
// shows what bringing its creature back costs, and the button pays it while the creature is dead and the gold is
// there. It closes once the player walks away or targets anyone else.
#pragma once

#include <cstdint>

#include "economy/shop/ChosenBagSlot.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Text;
class UniversalSlot;

class UINpcRevive : public UIPanel, public ChosenBagSlot {
public:
    Ref<UniversalSlot> itemSlot;  // its kind is "NpcReviveSlot"
    Ref<Text> costsText;
    Ref<Button> reviveButton;
    Ref<Object> panelInventory;
    int32_t itemIndex = -1;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UINpcRevive* singleton(World& world);

    void Show();

    void ChooseBagSlot(int32_t bagIndex, int32_t) override { itemIndex = bagIndex; }
    void ClearBagSlot() override { itemIndex = -1; }

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;
};

}  // namespace qinglan
