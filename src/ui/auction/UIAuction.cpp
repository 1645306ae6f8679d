/*
 * Shows one page of auction rows and turns button presses into auction commands. Show and the view
 * buttons go through ShowView, which resets the page and asks for it with LoadPage; the rows then
 * appear in the player's auctionItems, from which Refresh redraws everything. A click on a row
 * only stores its index in buyIndex, and the next Refresh highlights that row and enables the
 * action button.
 */
#include "ui/auction/UIAuction.h"

#include <algorithm>
#include <string>

#include "core/entity/Player.h"
#include "economy/auction/PlayerAuction.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIAuctionSlot::Describe(Fields& f) {
    f.optionalLink("buttonBuy", buttonBuy);
    f.value("background", background);
    // The parts inside goods are described under flat names, so content says "tooltip" and not
    // "goods.tooltip".
    f.value("tooltip", goods.tooltip);
    f.value("image", goods.image);
    f.value("rarityImage", goods.rarityImage);
    f.value("amountOverlay", goods.amountOverlay);
    f.value("amountText", goods.amountText);
    f.value("ItemName", ItemName);
    f.value("ItemPrice", ItemPrice);
}

void UIAuction::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotTemplate", slotTemplate);
    f.value("content", content);
    f.value("selectColor", selectColor);
    f.value("buyButton", buyButton);
    f.value("upButton", upButton);
    f.value("downButton", downButton);
    f.value("refreshButton", refreshButton);
    f.value("myItemButton", myItemButton);
    f.value("buyButtonText", buyButtonText);
    f.listener("Show", &UIAuction::Show);
}

void UIAuction::Awake() {
    ClaimSingleton(*this);
}

void UIAuction::OnDestroy() {
    ReleaseSingleton(*this);
}

UIAuction* UIAuction::singleton(World& world) {
    return world.Singleton<UIAuction>().get();
}

void UIAuction::Show() {
    // The window opens even when there is no local player or auction; then no page is asked for,
    // and page and view stay as they were.
    SetShown(true);
    const Ref<Player> player = Player::localPlayer(world());
    if (!player || !player->auction) return;
    ShowView(*player->auction, false);
}

void UIAuction::ShowView(PlayerAuction& auction, bool own) {
    page = 0;
    ismy = own;
    // Refresh drops the choice only when the row ids change, so a new view that lists the same ids
    // needs it cleared here.
    buyIndex = -1;
    SetText(buyButtonText, own ? takeDownLabel : buyLabel);
    LoadPage(auction);
}

void UIAuction::LoadPage(PlayerAuction& auction) const {
    // The server is asked by row, not by page: with 10 rows a page, page 2 starts at offset 20.
    const int32_t offset = page * auction.maxPerPage;
    if (ismy) {
        auction.CmdLoadMyAuctionItem(offset);
    } else {
        auction.CmdLoadAuctionItem(offset);
    }
}

void UIAuction::Refresh(Player& player) {
    if (!player.auction) return;
    PlayerAuction& auction = *player.auction;
    // A choice made on one page means nothing on the next: pressing the action must never reach another row.
    std::vector<int32_t> ids;
    for (const syncAuctionStr& row : auction.auctionItems) ids.push_back(row.id);
    // Order counts as well as content: going from ids 7, 9, 12 to 7, 12 drops the choice, while a
    // page whose ids are unchanged keeps it.
    if (ids != _shownIds) {
        buyIndex = -1;
        _shownIds = std::move(ids);
    }
    RefreshButtons(player, auction);
    RefreshRows(player, auction);
}

void UIAuction::RefreshButtons(Player& player, PlayerAuction& auction) {
    const bool rested = world().now() >= player.nextRiskyActionTime;
    const bool chosen = auction.auctionItems.Has(buyIndex);
    for (const Ref<Button>& button : {buyButton, upButton, downButton, refreshButton, myItemButton}) {
        SetInteractable(button, rested && (button != buyButton || chosen));
        // Listeners go on every refresh and come back below only where the action is allowed, so a
        // resting button has nothing left to run.
        if (button) button->onClick.RemoveListeners();
    }
    if (!rested) return;

    // The handlers run later, when the auction may be gone, so they hold a Ref and test it instead
    // of keeping the plain reference.
    const Ref<PlayerAuction> kept{&auction};
    if (refreshButton)
        refreshButton->onClick.SetListener([this, kept] {
            if (kept) ShowView(*kept, false);
        });
    if (myItemButton)
        myItemButton->onClick.SetListener([this, kept] {
            if (kept) ShowView(*kept, true);
        });
    if (upButton)
        upButton->onClick.SetListener([this, kept] {
            if (!kept) return;
            // On the first page the number stays 0 and the press simply loads that page again.
            if (page > 0) --page;
            LoadPage(*kept);
        });
    if (downButton)
        downButton->onClick.SetListener([this, kept] {
            if (!kept) return;
            // Only a full page can have another after it. With 10 a page, 7 rows keep the page
            // number and reload it, while 10 rows move on, even if the next page turns out empty.
            if (kept->auctionItems.size() >= kept->maxPerPage) ++page;
            LoadPage(*kept);
        });
    if (buyButton && chosen)
        buyButton->onClick.SetListener([this, kept] {
            // The list may have shrunk since this handler was set, so the index is tested again
            // before use. The command then carries the row's id, which does not depend on its
            // position.
            if (!kept || !kept->auctionItems.Has(buyIndex)) return;
            kept->BuyAuctionItem(kept->auctionItems[buyIndex].id);
            buyIndex = -1;
        });
}

void UIAuction::RefreshRows(Player& player, const PlayerAuction& auction) {
    if (!content) return;
    UIUtils::BalanceSlots(slotTemplate, auction.auctionItems.size(), *content);
    int i = 0;
    for (Object* child : content->children()) {
        // Children being destroyed take no index, so the live ones match rows 0, 1, 2 and so on
        // without gaps.
        if (child->isDoomed() || i >= auction.auctionItems.size()) continue;
        const int index = i++;
        child->name = std::to_string(index);
        UIAuctionSlot* shown = child->Get<UIAuctionSlot>();
        if (!shown) continue;
        const syncAuctionStr& row = auction.auctionItems[index];
        if (shown->buttonBuy) shown->buttonBuy->onClick.SetListener([this, index] { buyIndex = index; });
        // Rows are reused between refreshes, so an unchosen one must be set back to transparent or
        // it would keep the old highlight.
        if (shown->background) shown->background->color = index == buyIndex ? selectColor : Color{0, 0, 0, 0};
        // Goods whose template is gone arrive as an empty slot: a blank row that its seller can still take down.
        UIItemSlotLook::Draw(shown->goods.parts(), row.itemslot, player);
        UIItemSlotLook::ShowOnePieceTooltip(shown->goods.parts(), row.itemslot, world());
        SetText(shown->ItemPrice, std::to_string(row.price));
        std::string name;
        // Sold is tested first, so a sold row shows the label whether or not its item slot is
        // empty. Otherwise the item's display name is used, or its plain name when that is blank.
        if (row.sold()) {
            name = soldLabel;
        } else if (!row.itemslot.isEmpty()) {
            name = row.itemslot.item.itemName().empty() ? row.itemslot.item.name() : row.itemslot.item.itemName();
        }
        SetText(shown->ItemName, std::move(name));
    }
}

}  // namespace qinglan
