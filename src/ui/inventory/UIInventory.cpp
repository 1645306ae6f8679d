/*
 * Redraws the bag window from the player's inventory and turns clicks and drops into calls on that
 * inventory. Refresh copies the lock state into the inventory, binds the buttons again and redraws
 * slots, gold and trash; the parts for automatic use and for the sale are refreshed only while
 * their panels are open. Listeners are replaced at each Refresh, so the index, price or inventory
 * they capture stays current. The window that holds the world's singleton also owns the route for
 * drops between bag slots, from Start until OnDestroy.
 */
#include "ui/inventory/UIInventory.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "economy/auction/PlayerAuction.h"
#include "items/PlayerInventory.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/Input.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIInventorySlot::Describe(Fields& f) {
    parts.Describe(f);
    f.value("lockImage", lockImage);
}

void UIInventory::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotPrefab", slotPrefab);
    f.value("content", content);
    f.value("goldText", goldText);
    f.value("trash", trash.dragAndDropable);
    f.value("trashImage", trash.image);
    f.value("trashOverlay", trash.amountOverlay);
    f.value("trashAmountText", trash.amountText);
    f.value("lockToggle", lockToggle);
    f.value("splitButton", splitButton);
    f.value("sortButton", sortButton);
    f.value("splitImage", splitImage);
    f.value("splitSprite", splitSprite);
    f.value("playerShopButton", playerShopButton);
    f.value("playerShopAddPanel", playerShopAddPanel);
    f.value("buttonClear", playerShopSlot.button);
    f.value("playerShopImage", playerShopSlot.image);
    f.value("playerShopOverlay", playerShopSlot.amountOverlay);
    f.value("playerShopAmountText", playerShopSlot.amountText);
    f.value("sellGold", sellGold);
    f.value("buttonAddAuction", buttonAddAuction);
    f.value("AutoButton", AutoButton);
    f.value("AutoPanel", AutoPanel);
    f.value("buttonClearAuto", buttonClearAuto);
    f.value("buttonAutoBegin", buttonAutoBegin);
    f.value("AutoImage", AutoImage);
    f.value("AutoAmountText", AutoAmountText);
}

// An empty list passes, since the split picture is optional. Any other size than 3 would leave a
// mode without its sprite, and Refresh then draws none.
void UIInventory::OnValidate(Validation& check) {
    if (!splitSprite.empty() && splitSprite.size() != 3) check.Fail("splitSprite: one sprite for each split mode");
}

void UIInventory::Awake() {
    ClaimSingleton(*this);
}

// The route's handler captures this window, so it must go when the window does. A window that did
// not hold the singleton never added the route and must not remove the one that belongs to the
// holder.
void UIInventory::OnDestroy() {
    if (!ReleaseSingleton(*this)) return;
    world().Service<DragAndDropRoutes>().Remove(bagToBag);
}

UIInventory* UIInventory::singleton(World& world) {
    return world.Singleton<UIInventory>().get();
}

void UIInventory::Start() {
    // Relies on the claim made in Awake: a second window finds another holder here and adds no
    // route.
    if (singleton(world()) == this) {
        world().Service<DragAndDropRoutes>().Add(
            bagToBag, [this](Player& player, SlotPair indices) { DropOnBag(player, indices); });
    }
    if (!lockToggle) return;
    const Preferences& preferences = Preferences::Of(world());
    // A device with nothing stored yet starts with the lock on; after that only a stored 1 means
    // on.
    const bool on = !preferences.HasKey(lockPreference) || preferences.GetInt(lockPreference) == 1;
    // Set without notifying and before the listener is added, so loading the preference does not
    // write it straight back.
    lockToggle->SetIsOnWithoutNotify(on);
    lockToggle->onValueChanged.AddListener(*this, [this](bool) { SaveLockState(); });
}

// Runs on each change of the toggle. The preference is written even with no local player; the
// inventory gets its copy at once instead of waiting for the next Refresh.
void UIInventory::SaveLockState() {
    Preferences::Of(world()).SetInt(lockPreference, lockOn() ? 1 : 0);
    if (const Ref<Player> player = Player::localPlayer(world()); player && player->inventory) {
        player->inventory->inventoryLock = lockOn();
    }
}

// One held key out of the list is enough, and an empty list means no split key.
bool UIInventory::SplitKeyHeld(const Player& player) const {
    if (!player.inventory) return false;
    const Input& input = Input::Of(world());
    return std::ranges::any_of(player.inventory->splitKeys, [&](Key key) { return input.KeyHeld(key); });
}

// Passes the mode as its number (0 off, 1 one, 2 half) with the split key as a separate flag; the
// inventory works out what moves. Changing the values of SplitMode changes what this call means.
void UIInventory::DropOnBag(Player& player, std::array<int32_t, 2> slotIndices) const {
    if (!player.inventory) return;
    player.inventory->OnDragAndDrop_InventorySlot_InventorySlot(slotIndices, static_cast<int32_t>(splitMode),
                                                                SplitKeyHeld(player));
}

void UIInventory::Refresh(Player& player) {
    if (!player.inventory) return;
    // Repeated here although SaveLockState does it too: a player whose inventory appears after the
    // toggle was last changed would otherwise not have the window's state.
    player.inventory->inventoryLock = lockOn();

    if (splitButton) {
        // Steps off, one, half and back to off: from half, (2 + 1) % 3 = 0. The 3 must match the
        // number of modes.
        splitButton->onClick.SetListener(
            [this] { splitMode = static_cast<SplitMode>((static_cast<int32_t>(splitMode) + 1) % 3); });
    }
    if (splitImage && splitSprite.size() == 3) splitImage->sprite = splitSprite[static_cast<size_t>(splitMode)];
    if (sortButton)
        sortButton->onClick.SetListener([bag = player.inventory] {
            // The listener holds its own reference to the inventory and tests it on the click,
            // which may come after this Refresh has ended.
            if (bag) bag->SortInventory();
        });

    RefreshSlots(player);
    SetText(goldText, std::to_string(player.gold()));
    RefreshTrash(player);

    if (playerShopButton)
        playerShopButton->onClick.SetListener([window = playerShopAddPanel] {
            if (window) window->SetActive(!window->activeSelf());
        });
    if (AutoButton)
        AutoButton->onClick.SetListener([window = AutoPanel] {
            if (window) window->SetActive(!window->activeSelf());
        });
    // Automatic use is driven from inside RefreshAutoUse, so closing this panel pauses it without
    // clearing isAuto.
    if (AutoPanel && AutoPanel->activeSelf()) RefreshAutoUse(player);
    if (playerShopAddPanel && playerShopAddPanel->activeSelf()) RefreshOffer(player);
}

// Needs player.inventory, which Refresh has checked. The children are first matched in number to
// the bag's slots, then each is named and drawn by its index.
void UIInventory::RefreshSlots(Player& player) {
    if (!content) return;
    const PlayerInventory& bag = *player.inventory;
    UIUtils::BalanceSlots(slotPrefab, bag.slots.size(), *content);
    int i = 0;
    for (Object* child : content->children()) {
        // Doomed children are still in the list but no longer count. The index advances only for
        // live ones, so the first live child is bag slot 0 even if doomed ones stand before it.
        if (child->isDoomed() || i >= bag.slots.size()) continue;
        const int index = i++;
        child->name = std::to_string(index);
        UIInventorySlot* shown = child->Get<UIInventorySlot>();
        if (!shown) continue;
        shown->parts.Name(index);
        const ItemSlot& slot = bag.slots[index];
        UIItemSlotLook::Draw(shown->parts.parts(), slot, player);
        if (slot.isEmpty()) {
            ShowObject(shown->lockImage ? Ref<Object>{&shown->lockImage->object()} : Ref<Object>{}, false);
            continue;
        }
        if (shown->parts.button) {
            // Either lock takes the click away: the window's lock for the whole bag, or the
            // reservation of this one stack.
            if (lockOn() || slot.isLock) {
                shown->parts.button->onClick.RemoveListeners();
            } else {
                // Captures the index by value, so each button uses its own slot, and a reference
                // to the player that is tested when the click comes.
                shown->parts.button->onClick.SetListener([this, index, player = Ref<Player>{&player}] {
                    if (player) UseByHand(*player, index);
                });
            }
        }
        // Only a reservation stops dragging; with the window's lock on, a stack can still be
        // picked up here.
        if (shown->parts.dragAndDropable) shown->parts.dragAndDropable->dragable = !slot.isLock;
        // A reserved stack is drawn red: it belongs to a sale, automatic use or a bench until it is taken back.
        if (shown->parts.image && slot.isLock) shown->parts.image->color = Color{1, 0, 0, 1};
        // The picture follows slot.item.islock, a different flag from the slot.isLock used above:
        // a reserved stack turns red but gets no lock picture from that alone.
        ShowObject(shown->lockImage ? Ref<Object>{&shown->lockImage->object()} : Ref<Object>{},
                   lockOn() || slot.item.islock);
    }
}

// An empty trash slot cannot be dragged from and loses its icon and amount. A single item shows
// without a number, since the overlay appears only from 2 up.
void UIInventory::RefreshTrash(Player& player) {
    const ItemSlot& thrown = player.inventory->trash;
    if (trash.dragAndDropable) trash.dragAndDropable->dragable = !thrown.isEmpty();
    if (thrown.isEmpty()) {
        SetIcon(trash.image, nullptr);
        ShowObject(trash.amountOverlay, false);
        return;
    }
    SetIcon(trash.image, &thrown.item.image());
    ShowObject(trash.amountOverlay, thrown.amount > 1);
    SetText(trash.amountText, std::to_string(thrown.amount));
}

void UIInventory::RefreshOffer(Player& player) {
    // Comes before the return for an empty offer, so that the listing button is also disabled when
    // nothing is offered.
    RefreshAuctionListing(player);
    PlayerInventory& bag = *player.inventory;
    const int offered = bag.playerShop;
    // A negative index means no offer, and one outside the bag is treated the same way. The button
    // then loses its listener, as there is nothing to take back.
    if (offered < 0 || !bag.slots.Has(offered)) {
        SetIcon(playerShopSlot.image, nullptr);
        ShowObject(playerShopSlot.amountOverlay, false);
        if (playerShopSlot.button) playerShopSlot.button->onClick.RemoveListeners();
        return;
    }
    const ItemSlot& slot = bag.slots[offered];
    SetIcon(playerShopSlot.image, &slot.item.image());
    ShowObject(playerShopSlot.amountOverlay, slot.amount > 1);
    SetText(playerShopSlot.amountText, std::to_string(slot.amount));
    if (playerShopSlot.button)
        playerShopSlot.button->onClick.SetListener([bag = player.inventory] {
            if (bag) bag->CmdClearOfferItem();
        });
}

void UIInventory::RefreshAuctionListing(Player& player) {
    if (!buttonAddAuction) return;
    // A layout without the price field gives 0, which fails the test for at least 1 below and
    // keeps the button disabled.
    const int64_t price = sellGold ? Extensions::ToLong(sellGold->text()) : 0;
    // All four must hold: an auction component, an offered slot, a price of 1 or more, and the
    // player's wait between risky actions being over. The wait is compared at each Refresh, so the
    // button comes back by itself.
    const bool ready = player.auction && player.inventory->playerShop >= 0 && price >= 1 &&
                       world().now() >= player.nextRiskyActionTime;
    buttonAddAuction->interactable = ready;
    if (!ready) {
        buttonAddAuction->onClick.RemoveListeners();
        return;
    }
    // The price is the one read at this Refresh, while the slot is read from the inventory at the
    // moment of the click.
    buttonAddAuction->onClick.SetListener([auction = player.auction, bag = player.inventory, price] {
        if (auction && bag) auction->CmdAddAuctionItem(bag->playerShop, price);
    });
}

void UIInventory::RefreshAutoUse(Player& player) {
    PlayerInventory& bag = *player.inventory;
    const int reserved = bag.autoItem;
    const bool held = reserved >= 0 && bag.slots.Has(reserved);
    SetInteractable(buttonAutoBegin, held && bag.slots[reserved].amount > 0);
    // The same button starts and stops automatic use; the use itself happens at the end of this
    // method.
    if (buttonAutoBegin) buttonAutoBegin->onClick.SetListener([this] { isAuto = !isAuto; });

    if (!held) {
        SetIcon(AutoImage, nullptr);
        SetText(AutoAmountText, "0");
        if (buttonClearAuto) buttonClearAuto->onClick.RemoveListeners();
        return;
    }
    const ItemSlot& slot = bag.slots[reserved];
    SetIcon(AutoImage, &slot.item.image());
    SetText(AutoAmountText, std::to_string(slot.amount));
    if (buttonClearAuto)
        buttonClearAuto->onClick.SetListener([this, bag = player.inventory] {
            // Switching isAuto off along with the reservation keeps the next stack put here from
            // being used before the player starts it.
            if (bag) bag->CmdClearAutoItem();
            isAuto = false;
        });

    // The last item stays: automatic use is for a stack, and the slot would lose its reservation when emptied. The
    // slot must still be reserved, or a stack that was moved in meanwhile would be used up in its place.
    if (isAuto && slot.amount > 1 && slot.isLock) PendingUses::Of(world()).Use(player, reserved);
}

}  // namespace qinglan
