/*
 * Runs the storage window: its slots, the purchase of more room, and the gold kept in it. Refresh
 * redraws each part from PlayerStorage and renews the button listeners, which send commands to
 * that component. Two small states live in the window between refreshes: timeInfo, the moment a
 * started purchase closes its sub-panel, and state, the direction in which typed gold will move.
 * StartTyping sets that direction, LimitInput caps the amount while it is typed, and
 * buttonGoldAplly sends it and puts the controls back. Start registers the drag-and-drop routes
 * that OnDestroy removes.
 */
#include "ui/storage/UIStorage.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIUtils.h"
#include "ui/UniversalSlot.h"
#include "ui/inventory/UIInventory.h"

namespace qinglan {

namespace {

void SetActive(const Ref<Object>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// The same for a widget, acting on the object that carries it.
template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget && widget->object().activeSelf() != active) widget->object().SetActive(active);
}

// The typed amount: a whole number, or 0.
int64_t AmountOf(const std::string& text) {
    return ParseLong(text).value_or(0);
}

// Looks at the text and not at the parsed number, so a lone "-", which parses to no number,
// already counts as negative.
bool IsNegative(const std::string& text) {
    return text.starts_with("-");
}

}  // namespace

// Puts a comma wherever a multiple of three digits is left. For 1234567 that is before the 2, with
// six left, and before the 5, with three left: "1,234,567". The test i > 0 keeps a number such as
// 123456 from starting with a comma.
std::string GroupedDigits(int64_t value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    // The sign is cut from the text and put back at the end, since counting it as a digit would
    // turn -123456 into "-,123,456". Negating the value instead would overflow for the smallest
    // int64_t.
    if (negative) digits.erase(0, 1);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

void UIStorage::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("hotKeyConfirmAmount", hotKeyConfirmAmount);
    f.value("allowStorageGold", allowStorageGold);
    f.value("timeForInfoText", timeForInfoText);
    f.value("panelInventory", panelInventory);
    f.value("panelStorageBuy", panelStorageBuy);
    f.value("TextGoldPrice", TextGoldPrice);
    f.value("ButtonBuyOk", ButtonBuyOk);
    f.value("ButtonBuyCancel", ButtonBuyCancel);
    f.value("slot", slot);
    f.value("content", content);
    f.value("TextStorageCount", TextStorageCount);
    f.value("panelGoldInStorage", panelGoldInStorage);
    f.value("TextGoldValue", TextGoldValue);
    f.value("InputFieldGold", InputFieldGold);
    f.value("ButtonPlus", ButtonPlus);
    f.value("ButtonMinus", ButtonMinus);
    f.value("ButtonOK", ButtonOK);
    f.value("ButtonStorageExpand", ButtonStorageExpand);
    f.value("state", state);
    f.listener("Show", &UIStorage::Show);
}

void UIStorage::Awake() {
    world().Singleton<UIStorage>() = this;
}

void UIStorage::Start() {
    // Drops between the storage and the bag go to the storage, whose handlers are reached only through these.
    DragAndDropRoutes& routes = world().Service<DragAndDropRoutes>();
    routes.Add(bagToStorage, [](Player& player, SlotPair indices) {
        if (auto* storage = player.object().Get<PlayerStorage>())
            storage->OnDragAndDrop_InventorySlot_StorageSlot(indices);
    });
    routes.Add(storageToBag, [](Player& player, SlotPair indices) {
        if (auto* storage = player.object().Get<PlayerStorage>())
            storage->OnDragAndDrop_StorageSlot_InventorySlot(indices);
    });
    // Stacks within the storage split and merge as they do in the bag, by the bag window's split mode and keys.
    routes.Add(storageToStorage, [&world = world()](Player& player, SlotPair indices) {
        auto* storage = player.object().Get<PlayerStorage>();
        if (!storage) return;
        const UIInventory* bag = UIInventory::singleton(world);
        // Without a bag window the move goes out with mode 0 and no split key held.
        const int32_t mode = bag ? static_cast<int32_t>(bag->splitMode) : 0;
        storage->OnDragAndDrop_StorageSlot_StorageSlot(indices, mode, bag && bag->SplitKeyHeld(player));
    });
}

void UIStorage::OnDestroy() {
    // A window that was not the registered one leaves the routes in place, as they serve the one
    // that is.
    if (!ReleaseSingleton(*this)) return;
    DragAndDropRoutes& routes = world().Service<DragAndDropRoutes>();
    routes.Remove(bagToStorage);
    routes.Remove(storageToBag);
    routes.Remove(storageToStorage);
}

UIStorage* UIStorage::singleton(World& world) {
    return world.Singleton<UIStorage>().get();
}

// Hides first, so that each opening starts afresh with the purchase sub-panel closed. The base
// class is named in the call because a plain Show() would call this method again without end.
void UIStorage::Show() {
    Hide();
    SetActive(panelStorageBuy, false);
    UIPanel::Show();
    SetActive(panelInventory, true);
}

void UIStorage::Refresh(Player& player) {
    // However the window came up, a world without storage gold shows no gold controls.
    if (!allowStorageGold) {
        SetActive(panelGoldInStorage, false);
        SetActive(ButtonPlus, false);
        SetActive(ButtonMinus, false);
    }
    auto* storage = player.object().Get<PlayerStorage>();
    if (!storage) return;
    RefreshPurchase(player, *storage);
    if (TextStorageCount) {
        TextStorageCount->text =
            "容量 : " + std::to_string(storage->storageSize.value()) + "/" + std::to_string(storage->maxStorage);
    }
    RefreshSlots(player, *storage);
    RefreshGold(player, *storage);
    if (ButtonStorageExpand) {
        ButtonStorageExpand->interactable = storage->storageSize < storage->maxStorage;
        const Ref<PlayerStorage> kept{storage};
        // Only shows the price and opens the sub-panel. Its own buttons get their listeners in
        // RefreshPurchase, which skips them while the sub-panel is hidden.
        ButtonStorageExpand->onClick.SetListener([this, kept] {
            if (!kept) return;
            if (TextGoldPrice) TextGoldPrice->text = std::to_string(kept->needGold());
            SetActive(panelStorageBuy, true);
        });
    }
}

void UIStorage::RefreshPurchase(Player& player, PlayerStorage& storage) {
    // A timeInfo of 0 means that no purchase is under way. Otherwise it is the time at which the
    // sub-panel closes: bought at 50 with a timeForInfoText of 3, it closes at the first refresh
    // from 53 on. This must come before the early return below, so that the mark is cleared even
    // if the sub-panel was cancelled meanwhile.
    if (timeInfo != 0 && world().now() >= timeInfo) {
        timeInfo = 0;
        SetActive(panelStorageBuy, false);
    }
    if (!panelStorageBuy || !panelStorageBuy->activeSelf()) return;

    const int64_t price = storage.needGold();
    if (TextGoldPrice) TextGoldPrice->text = std::to_string(price);
    // One purchase at a time: a second tap before the sub-panel closes buys nothing more.
    const bool buying = timeInfo != 0;
    if (ButtonBuyOk) {
        ButtonBuyOk->interactable = !buying && player.gold() >= price;
        const Ref<PlayerStorage> kept{&storage};
        ButtonBuyOk->onClick.SetListener([this, kept] {
            // Tested again at the click, since two clicks may arrive before a refresh disables the
            // button.
            if (!kept || timeInfo != 0) return;
            ButtonBuyOk->interactable = false;
            kept->CmdStorageBuy();
            // The wait starts when the command is sent and does not depend on its result.
            timeInfo = world().now() + timeForInfoText;
            SetActive(panelInventory, true);
        });
    }
    if (ButtonBuyCancel) ButtonBuyCancel->onClick.SetListener([this] { SetActive(panelStorageBuy, false); });
}

void UIStorage::RefreshSlots(Player& player, PlayerStorage& storage) {
    if (!content) return;
    // The bought size and the slot list are separate values; taking the smaller keeps the loop
    // within the list when they differ.
    const int count = std::min<int>(storage.storageSize, storage.slots.size());
    UIUtils::BalanceSlots(slot, count, *content);
    const Ref<PlayerStorage> kept{&storage};
    for (int i = 0; i < count; ++i) {
        auto* shown = content->children()[i]->Get<UniversalSlot>();
        if (!shown) continue;
        if (shown->dragAndDropable) shown->dragAndDropable->object().name = std::to_string(i);
        const ItemSlot& stack = storage.slots[i];
        UIItemSlotLook::Draw(*shown, stack, player);
        if (!shown->button) continue;
        if (stack.isEmpty()) {
            // Rows are reused, so an emptied slot must lose the listener its former stack had.
            shown->button->onClick.RemoveListeners();
        } else {
            shown->button->onClick.SetListener([kept, i] {
                if (kept) kept->CmdTransferItemFromStorage(i);
            });
        }
    }
}

void UIStorage::RefreshGold(Player& player, PlayerStorage& storage) {
    if (TextGoldValue) TextGoldValue->text = GroupedDigits(storage.goldInStorage);
    // Gold can move only once some storage room has been bought.
    const bool bought = storage.storageSize > 0;
    if (ButtonPlus) {
        ButtonPlus->interactable = bought && storage.goldInStorage < storage.maxGoldInStorage;
        ButtonPlus->onClick.SetListener([this] { StartTyping(State::goldToStorage); });
    }
    if (ButtonMinus) {
        ButtonMinus->interactable = bought && storage.goldInStorage > 0;
        ButtonMinus->onClick.SetListener([this] { StartTyping(State::goldFromStorage); });
    }
    if (!InputFieldGold) return;

    // The cap is applied before the sign is read, so the checks below see the text as it will be
    // sent.
    LimitInput(player, storage);
    const bool negative = IsNegative(InputFieldGold->text());
    const Ref<Player> kept{&player};
    if (ButtonOK) {
        ButtonOK->interactable = !negative;
        ButtonOK->onClick.SetListener([this, kept] {
            if (kept) buttonGoldAplly(*kept);
        });
    }
    // The key confirms only while the amount field is shown and no input is reported active. It
    // obeys the same ban on negative amounts as the OK button.
    if (InputFieldGold->object().activeSelf() && Input::Of(world()).KeyDown(hotKeyConfirmAmount) &&
        !UIUtils::AnyInputActive(world()) && !negative) {
        buttonGoldAplly(player);
    }
}

// Remembers the direction, which LimitInput and buttonGoldAplly read later. The field is shown
// before it is given the focus, and the plus button stays hidden until buttonGoldAplly brings it
// back.
void UIStorage::StartTyping(State kind) {
    state = kind;
    SetActive(ButtonOK, true);
    SetActive(InputFieldGold, true);
    SetActive(ButtonPlus, false);
    if (InputFieldGold) InputFieldGold->ActivateInputField();
}

// Expects InputFieldGold to be set, which RefreshGold has tested. A deposit is limited by both the
// player's gold and the room left: with 500 gold, a cap of 1000 and 800 stored, the limit is 200,
// so a typed 350 becomes 200. A withdrawal is limited by what is stored.
void UIStorage::LimitInput(const Player& player, const PlayerStorage& storage) {
    const std::string& text = InputFieldGold->text();
    // An empty field is left alone, so that the player can clear it and type anew.
    if (text.empty()) return;
    int64_t amount = AmountOf(text);
    const int64_t limit = state == State::goldToStorage
                              ? std::min(player.gold(), storage.maxGoldInStorage - storage.goldInStorage)
                              : storage.goldInStorage.value();
    if (amount > limit) {
        // The limit falls below zero if the stored gold exceeds the cap; the field then shows 0
        // and not a negative number.
        amount = std::max<int64_t>(limit, 0);
        InputFieldGold->SetText(std::to_string(amount));
    }
}

void UIStorage::buttonGoldAplly(Player& player) {
    auto* storage = player.object().Get<PlayerStorage>();
    if (storage && InputFieldGold) {
        // Text that is not a whole number sends no command, yet the field is still reset and the
        // entry closed.
        if (const std::optional<int64_t> amount = ParseLong(InputFieldGold->text())) {
            if (state == State::goldFromStorage) {
                storage->CmdTransferGoldFromStorage(*amount);
            } else {
                // The storage holds no more than its cap, whatever the field says.
                const int64_t room = storage->maxGoldInStorage - storage->goldInStorage;
                storage->CmdTransferGoldToStorage(std::min(*amount, room));
            }
        }
        InputFieldGold->SetText("0");
    }
    // Undoes what StartTyping showed and hid, whether or not anything was sent.
    SetActive(ButtonOK, false);
    SetActive(InputFieldGold, false);
    SetActive(ButtonPlus, true);
}

}  // namespace qinglan
