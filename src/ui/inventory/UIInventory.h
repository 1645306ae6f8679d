// The bag window: the 36 slots and the gold, a click that uses an item, and the switches that decide what a drop
// does: the lock, which keeps items from being used, thrown away or reworked by mistake (on until the player turns
// it off, and remembered on the device), and the split mode, which says whether a drop of one stack on another
// moves all of it, one item or half. It also shows the trash slot, the slot offered for sale and the slot of
// automatic use, which it uses up, one item at a time, down to the last.
#pragma once

#include <array>
#include <vector>

#include "items/ItemSlot.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Toggle.h"
#include "ui/UIPanel.h"
#include "ui/character/SlotWidgets.h"
#include "ui/controls/PendingUses.h"

namespace qinglan {

class UIInventorySlot : public Component {
public:
    SlotWidgets parts;
    Ref<Image> lockImage;

    void Describe(Fields& f) override;
};

enum class SplitMode : int32_t { off = 0, one = 1, half = 2 };

class UIInventory : public UIPanel {
public:
    static constexpr const char* lockPreference = "InventoryLock";

    Prefab<UIInventorySlot> slotPrefab;
    Ref<Object> content;
    Ref<Text> goldText;

    SlotWidgets trash;  // its drag element is the trash slot that stacks are thrown on
    Ref<Toggle> lockToggle;
    Ref<Button> splitButton;
    Ref<Button> sortButton;
    Ref<Image> splitImage;
    std::vector<Sprite> splitSprite;  // one per split mode
    SplitMode splitMode = SplitMode::off;

    Ref<Button> playerShopButton;
    Ref<Object> playerShopAddPanel;
    SlotWidgets playerShopSlot;  // the slot offered for sale; its button takes the offer back
    Ref<InputField> sellGold;  // the asking price
    Ref<Button> buttonAddAuction;  // lists the offered slot in the auction house at that price

    Ref<Button> AutoButton;
    Ref<Object> AutoPanel;
    Ref<Button> buttonClearAuto;
    Ref<Button> buttonAutoBegin;
    Ref<Image> AutoImage;
    Ref<Text> AutoAmountText;
    bool isAuto = false;

    // The drop of a bag slot on another needs the split mode: it is routed through the window.
    static constexpr const char* bagToBag = "OnDragAndDrop_InventorySlot_InventorySlot";

    UIInventory() { hotKey = Key::I; }

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The world's bag window: the first one made.
    static UIInventory* singleton(World& world);

    void SaveLockState();
    bool lockOn() const { return !lockToggle || lockToggle->isOn(); }

    // A drop of one bag slot on another: what moves follows the split mode, or a split key held down.
    void DropOnBag(Player& player, std::array<int32_t, 2> slotIndices) const;
    // Whether one of the bag's split keys is held down now; the storage splits its stacks by the same keys.
    bool SplitKeyHeld(const Player& player) const;

    // A click on bag slot `index`: sends its use whenever the item may be used now.
    bool UseByHand(Player& player, int index) { return PendingUses::Of(world()).UseByHand(player, index); }

protected:
    void Refresh(Player& player) override;

private:
    void RefreshSlots(Player& player);
    void RefreshTrash(Player& player);
    void RefreshOffer(Player& player);
    void RefreshAuctionListing(Player& player);
    void RefreshAutoUse(Player& player);
};

}  // namespace qinglan
