// The account's storage, opened by a storage keeper with the bag beside it: the bought slots (a click takes a stack
// out), the stored gold with its deposit and withdrawal, and the purchase of one more slot. It closes once the
// player walks away from the keeper.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/Names.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Key.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class InputField;
class PlayerStorage;
class Text;
class UniversalSlot;

class UIStorage : public UIPanel {
public:
    enum class State { goldToStorage, goldFromStorage };

    Key hotKeyConfirmAmount = Key::KeypadEnter;
    bool allowStorageGold = true;
    float timeForInfoText = 2;
    double timeInfo = 0;  // when the purchase sub-panel closes after a purchase; 0 for none
    Ref<Object> panelInventory;
    Ref<Object> panelStorageBuy;
    Ref<Text> TextGoldPrice;
    Ref<Button> ButtonBuyOk;
    Ref<Button> ButtonBuyCancel;
    Prefab<UniversalSlot> slot;
    Ref<Object> content;
    Ref<Text> TextStorageCount;
    Ref<Object> panelGoldInStorage;
    Ref<Text> TextGoldValue;
    Ref<InputField> InputFieldGold;
    Ref<Button> ButtonPlus;
    Ref<Button> ButtonMinus;
    Ref<Button> ButtonOK;
    Ref<Button> ButtonStorageExpand;
    State state = State::goldToStorage;

    static constexpr const char* bagToStorage = "OnDragAndDrop_InventorySlot_StorageSlot";
    static constexpr const char* storageToBag = "OnDragAndDrop_StorageSlot_InventorySlot";
    static constexpr const char* storageToStorage = "OnDragAndDrop_StorageSlot_StorageSlot";

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The last storage window made.
    static UIStorage* singleton(World& world);

    void Show();
    void buttonGoldAplly(Player& player);

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;

private:
    void RefreshPurchase(Player& player, PlayerStorage& storage);
    void RefreshSlots(Player& player, PlayerStorage& storage);
    void RefreshGold(Player& player, PlayerStorage& storage);
    void StartTyping(State kind);
    // The typed amount, kept within what the player has and what the storage may hold.
    void LimitInput(const Player& player, const PlayerStorage& storage);
};

constexpr auto NamesOf(UIStorage::State) {
    return std::array{Named{UIStorage::State::goldToStorage, "goldToStorage"},
                      Named{UIStorage::State::goldFromStorage, "goldFromStorage"}};
}

// "1,234,567"; "0" for none.
std::string GroupedDigits(int64_t value);

}  // namespace qinglan
