/*
 * Runs two npc shop windows: one buys and sells for gold prices, the other sells goods for a coin
 * item. Both open only when the targeted npc in reach has the matching offer, and on each Refresh
 * look that offer up again, hiding when it is gone. Row clicks and bag choices merely store an
 * index; Refresh derives the shown item, amount, total and button state from it. The buttons send
 * index and amount through the player's npcTrading and then reset the choice.
 */
#include "ui/shop/UINpcTrading.h"

#include <string>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "economy/shop/NpcShops.h"
#include "economy/shop/PlayerNpcTrading.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIUtils.h"
#include "ui/UniversalSlot.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/shop/ShopWidgets.h"

namespace qinglan {
namespace {

// The member pointer names which offer of the npc to read, so one function serves both shops. The
// result is null without an npc target, without that offer, or when the offer is not of the
// requested type.
template <class Offer>
const Offer* TargetsShop(const Player& player, Ref<NpcOffer> Npc::*kind) {
    const Npc* npc = player.target.As<Npc>().get();
    return npc ? (npc->*kind).template As<Offer>().get() : nullptr;
}

void OpenBeside(const Ref<Object>& panelInventory) {
    if (panelInventory && !panelInventory->activeSelf()) panelInventory->SetActive(true);
}

// The rows of a sale list, each choosing its own index.
template <class Goods>
void DrawRows(const Prefab<UINpcTradingSlot>& slotTemplate, Object& content, const std::vector<Goods>& wares,
              const Player& player, int32_t& chosen, const ScriptableItem* (*templateOf)(const Goods&)) {
    UIUtils::BalanceSlots(slotTemplate, static_cast<int>(wares.size()), content);
    for (size_t i = 0; i < wares.size(); ++i) {
        auto* row = content.children()[i]->Get<UINpcTradingSlot>();
        if (!row) continue;
        row->Draw(*templateOf(wares[i]), player);
        // Captures the window's own index by reference, so chosen must be a member that lives as
        // long as the rows, not a local of the caller. The row number is copied, giving each
        // button its own.
        if (row->button) row->button->onClick.SetListener([&chosen, i] { chosen = static_cast<int32_t>(i); });
    }
}

// Takes a reference to the pointer because DrawRows passes its wares as const Goods&, and here
// Goods is itself a pointer type.
const ScriptableItem* Itself(const ScriptableItem* const& item) {
    return item;
}
const ScriptableItem* ItemOf(const HonorShopItem& entry) {
    return entry.item;
}

}  // namespace

void UINpcTrading::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotTemplate", slotTemplate);
    f.value("content", content);
    f.value("buySlot", buySlot);
    f.value("buyAmountInput", buyAmountInput);
    f.value("buyCostsText", buyCostsText);
    f.value("buyButton", buyButton);
    f.value("sellSlot", sellSlot);
    f.value("sellAmountInput", sellAmountInput);
    f.value("sellCostsText", sellCostsText);
    f.value("sellButton", sellButton);
    f.value("panelInventory", panelInventory);
}

void UINpcTrading::Awake() {
    // Only the instance holding the singleton may receive bag choices for the sell slot. The honor
    // shop below has no sell side and so registers nothing.
    if (!ClaimSingleton(*this)) return;
    ChosenBagSlots::Of(world()).Register(PlayerNpcTrading::sellSlotKind, *this);
}

void UINpcTrading::OnDestroy() {
    if (!ReleaseSingleton(*this)) return;
    ChosenBagSlots::Of(world()).Unregister(PlayerNpcTrading::sellSlotKind, *this);
}

UINpcTrading* UINpcTrading::singleton(World& world) {
    return world.Singleton<UINpcTrading>().get();
}

void UINpcTrading::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    // All checks come before the panel is shown, so a refused call leaves both the window and the
    // bag as they were.
    if (!player || !NpcInReach(*player) || !TargetsShop<NpcTrading>(*player, &Npc::trading)) return;
    UIPanel::Show();
    OpenBeside(panelInventory);
}

void UINpcTrading::ChooseBagSlot(int32_t bagIndex, int32_t amount) {
    sellIndex = bagIndex;
    // The amount is written as it comes; RefreshSell later holds it to what the chosen slot
    // contains.
    if (sellAmountInput) sellAmountInput->SetText(std::to_string(amount));
}

void UINpcTrading::Refresh(Player& player) {
    const NpcTrading* shop = TargetsShop<NpcTrading>(player, &Npc::trading);
    // Targeting an npc without this offer, or nothing at all, closes the window here, so the steps
    // below can take the shop by reference.
    if (!shop) return Hide();
    if (content) DrawRows(slotTemplate, *content, shop->saleItems, player, buyIndex, &Itself);
    RefreshBuy(player, *shop);
    RefreshSell(player);
}

void UINpcTrading::RefreshBuy(Player& player, const NpcTrading& shop) {
    const ScriptableItem* goods = shop.Goods(buyIndex);
    if (buySlot) ShopWidgets::DrawGoods(*buySlot, goods, player);
    int32_t amount = 0;
    // One purchase is limited to one full stack. With no goods chosen or no amount field the
    // amount stays 0, and so does the total.
    if (goods && buyAmountInput) amount = ShopWidgets::KeepAmount(*buyAmountInput, goods->maxStack);
    // Widened before multiplying: 1000 pieces at 3,000,000 make 3,000,000,000, more than 32 bits
    // can hold.
    const int64_t total = goods ? int64_t{amount} * goods->buyPrice : 0;
    if (buyCostsText) buyCostsText->text = std::to_string(total);
    if (!buyButton) return;

    const Ref<PlayerNpcTrading> trading = player.npcTrading;
    buyButton->interactable = goods && trading && trading->MayBuy(*goods, amount);
    // The amount is the one checked in this Refresh, while buyIndex is read at the click. The
    // command has to go out before the index is cleared.
    buyButton->onClick.SetListener([this, trading, amount] {
        if (trading) trading->CmdBuyItem(buyIndex, amount);
        buyIndex = -1;
        if (buyAmountInput) buyAmountInput->SetText("1");
    });
}

void UINpcTrading::RefreshSell(Player& player) {
    const PlayerInventory* bag = player.inventory.get();
    // Has must come first, as sellIndex may be -1 or out of range. The slot is looked at afresh on
    // each Refresh, so once the chosen stack has left it the window shows a blank.
    const bool chosen = bag && bag->slots.Has(sellIndex) && !bag->slots[sellIndex].isEmpty();
    const ItemSlot shown = chosen ? bag->slots[sellIndex] : ItemSlot{};
    if (sellSlot) {
        ItemSlotParts parts = sellSlot->parts();
        parts.button = nullptr;
        UIItemSlotLook::Draw(parts, shown, player);
    }
    int32_t amount = 0;
    // The limit is the stack in the slot: with 7 pieces there, a typed 20 becomes 7.
    if (chosen && sellAmountInput) amount = ShopWidgets::KeepAmount(*sellAmountInput, shown.amount);
    if (sellCostsText) sellCostsText->text = std::to_string(chosen ? int64_t{amount} * shown.item.sellPrice() : 0);
    if (!sellButton) return;

    // Without an amount field the amount stays 0, which keeps the button off even when an item is
    // chosen.
    sellButton->interactable = chosen && amount > 0;
    const Ref<PlayerNpcTrading> trading = player.npcTrading;
    sellButton->onClick.SetListener([this, trading, amount] {
        if (trading) trading->CmdSellItem(sellIndex, amount);
        sellIndex = -1;
        if (sellAmountInput) sellAmountInput->SetText("1");
    });
}

void UINpcHonorShop::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotTemplate", slotTemplate);
    f.value("content", content);
    f.value("buySlot", buySlot);
    f.value("buyAmountInput", buyAmountInput);
    f.value("buyCostsText", buyCostsText);
    f.value("buyButton", buyButton);
    f.value("coinAmount", coinAmount);
    f.value("coin", coin);
    f.value("title", title);
    f.value("panelInventory", panelInventory);
}

void UINpcHonorShop::Awake() {
    ClaimSingleton(*this);
}

void UINpcHonorShop::OnDestroy() {
    ReleaseSingleton(*this);
}

UINpcHonorShop* UINpcHonorShop::singleton(World& world) {
    return world.Singleton<UINpcHonorShop>().get();
}

void UINpcHonorShop::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player || !NpcInReach(*player) || !TargetsShop<NpcHonorShop>(*player, &Npc::honorShop)) return;
    UIPanel::Show();
    OpenBeside(panelInventory);
}

void UINpcHonorShop::Refresh(Player& player) {
    const NpcHonorShop* shop = TargetsShop<NpcHonorShop>(player, &Npc::honorShop);
    // A shop without a coin type is closed too, because the lines below and RefreshBuy dereference
    // coinType unchecked.
    if (!shop || !shop->coinType) return Hide();
    if (title) title->text = shop->shopName;
    // Counted anew on each Refresh, so the display follows the bag; a player without an inventory
    // counts as having 0 coins.
    const int coins = player.inventory ? player.inventory->Count(Item(*shop->coinType)) : 0;
    if (coinAmount) coinAmount->text = shop->coinType->itemName + "×" + std::to_string(coins);
    if (coin) coin->text = shop->coinType->itemName;
    if (content) DrawRows(slotTemplate, *content, shop->saleItems, player, buyIndex, &ItemOf);
    RefreshBuy(player, *shop);
}

void UINpcHonorShop::RefreshBuy(Player& player, const NpcHonorShop& shop) {
    const HonorShopItem* entry = shop.Row(buyIndex);
    if (buySlot) ShopWidgets::DrawGoods(*buySlot, entry ? entry->item : nullptr, player);
    int32_t amount = 0;
    if (entry && buyAmountInput) amount = ShopWidgets::KeepAmount(*buyAmountInput, entry->item->maxStack);
    // The price is in coins per piece: 3 pieces at 40 coins show 120.
    const int64_t total = entry ? int64_t{amount} * entry->requireCoin : 0;
    if (buyCostsText) buyCostsText->text = std::to_string(total);
    if (!buyButton) return;

    const Ref<PlayerNpcTrading> trading = player.npcTrading;
    // MayBuyForCoins decides with the coin item as well as the entry and amount, so the button
    // depends on this shop's own currency.
    buyButton->interactable = entry && trading && trading->MayBuyForCoins(*entry, Item(*shop.coinType), amount);
    // Set again on each Refresh so that it carries the amount just shown. After sending, the
    // choice is dropped and the field returns to 1, ready for another purchase.
    buyButton->onClick.SetListener([this, trading, amount] {
        if (trading) trading->CmdBuyHonorItem(buyIndex, amount);
        buyIndex = -1;
        if (buyAmountInput) buyAmountInput->SetText("1");
    });
}

}  // namespace qinglan
