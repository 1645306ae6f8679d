/*
 * Fills the mall window from the local player's PlayerItemMall and its catalogue, and turns clicks
 * into commands on that component. Start binds the two buttons whose action needs no player data.
 * Refresh runs the five parts in turn and binds the remaining buttons afresh, so their listeners
 * carry the current row, category and component. currentCategory is the state that the parts
 * share: a category button writes it, and a later RefreshItems reads it to choose the rows.
 * Nothing here changes the balance; it is only read and shown.
 */
#include "ui/itemmall/UIItemMall.h"

#include "ui/auction/UIAuction.h"

#include <string>

#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/itemmall/ScriptableItemMall.h"
#include "economy/vip/VIP.h"
#include "items/Item.h"
#include "items/UIItemRarity.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIShowToolTip.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"
#include "ui/itemmall/UIAdvertCard.h"
#include "ui/itemmall/UIDailyRewards.h"

namespace qinglan {
namespace {

// A player without a health component counts as dead here, so the buy buttons stay disabled.
bool Alive(const Player& player) {
    return player.health && player.health->current() > 0;
}

}  // namespace

void UIItemMallSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.value("image", image);
    f.value("nameText", nameText);
    f.value("priceText", priceText);
    f.value("unlockButton", unlockButton);
    f.value("unlockButton10", unlockButton10);
}

void UIItemMall::Describe(Fields& f) {
    // The base describes its own fields first; without this call they would be missing from the
    // window's description.
    UIPanel::Describe(f);
    f.value("categorySlotTemplate", categorySlotTemplate);
    f.value("categoryContent", categoryContent);
    f.value("scrollRect", scrollRect);
    f.value("itemSlotTemplate", itemSlotTemplate);
    f.value("itemContent", itemContent);
    f.value("nameText", nameText);
    f.value("levelText", levelText);
    f.value("currencyAmountText", currencyAmountText);
    f.value("auctionButton", auctionButton);
    f.value("couponInput", couponInput);
    f.value("couponButton", couponButton);
    f.value("inventoryPanel", inventoryPanel);
    f.value("VIPText", VIPText);
    f.value("vipEndtimeText", vipEndtimeText);
    f.value("advertButton", advertButton);
    f.value("advertText", advertText);
    f.value("advertCard", advertCard);
    f.value("dailyRewardsButton", dailyRewardsButton);
    f.value("dailyRewards", dailyRewards);
    // Registered by name, so that the hook can be reached from outside; no method of this class
    // calls it.
    f.listener("OnAdvertWatched", &UIItemMall::OnAdvertWatched);
}

// The two windows are looked up or tested at the click, not here, so one that does not exist yet
// at Start still opens later.
void UIItemMall::Start() {
    if (auctionButton) {
        auctionButton->onClick.SetListener([this] {
            if (UIAuction* auction = UIAuction::singleton(world())) auction->Show();
        });
    }
    if (dailyRewardsButton) {
        dailyRewardsButton->onClick.SetListener([this] {
            if (dailyRewards) dailyRewards->Show();
        });
    }
}

// The report comes outside Refresh, so the local player is looked up anew and may be gone by then.
// The method only sends the request; the new balance shows when a later Refresh reads it.
void UIItemMall::OnAdvertWatched() {
    const Ref<Player> player = Player::localPlayer(world());
    if (player && player->itemMall) player->itemMall->CmdAddCoinByAD();
}

void UIItemMall::Refresh(Player& player) {
    // This guard covers the five helpers below, which use player.itemMall without testing it
    // again.
    if (!player.itemMall) return;
    RefreshCategories(player);
    RefreshItems(player);
    RefreshTexts(player);
    RefreshCoupon(player);
    RefreshAdvert(player);
}

void UIItemMall::RefreshCategories(Player& player) {
    const ScriptableItemMall* catalogue = player.itemMall->config;
    if (!categoryContent || !catalogue) return;
    const int count = static_cast<int>(catalogue->categories.size());
    // The loop indexes the children directly, so the container must hold at least count of them
    // after this call.
    UIUtils::BalanceSlots(categorySlotTemplate, count, *categoryContent);
    for (int i = 0; i < count; ++i) {
        Object& shown = *categoryContent->children()[static_cast<size_t>(i)];
        if (Object* caption = shown.Find("Text")) {
            if (auto* text = caption->Get<Text>()) {
                const std::string& category = catalogue->categories[static_cast<size_t>(i)].category;
                // Written only when it differs, so an unchanged caption is left alone on each
                // refresh.
                if (text->text != category) text->text = category;
            }
        }
        auto* button = shown.Get<Button>();
        if (!button) continue;
        // The chosen category's button is disabled, which also marks it. With three categories and
        // currentCategory 1, buttons 0 and 2 can be clicked.
        button->interactable = i != currentCategory;
        button->onClick.SetListener([this, i] {
            currentCategory = i;
            // Laid out first, so that the top is the top of the new list.
            CanvasScaler::LayOutAll(world());
            if (scrollRect) scrollRect->SetNormalizedPosition({0, 0});
        });
    }
}

void UIItemMall::RefreshItems(Player& player) {
    const ScriptableItemMall* catalogue = player.itemMall->config;
    if (!itemContent || !catalogue || catalogue->categories.empty()) return;
    // A catalogue of three categories with the index at 3 falls back to 0. The empty check above
    // makes 0 a valid index.
    if (currentCategory >= static_cast<int>(catalogue->categories.size())) currentCategory = 0;
    const auto& items = catalogue->categories[static_cast<size_t>(currentCategory)].items;
    UIUtils::BalanceSlots(itemSlotTemplate, static_cast<int>(items.size()), *itemContent);

    const int64_t coins = player.itemMall->coins;
    const Ref<PlayerItemMall> sender = player.itemMall;
    // Copied for the listeners, so a click sends the category its row was built from, even if
    // currentCategory has changed since.
    const int32_t category = currentCategory;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        auto* row = itemContent->children()[static_cast<size_t>(i)]->Get<UIItemMallSlot>();
        const ScriptableItem* data = items[static_cast<size_t>(i)];
        // An empty catalogue entry is passed over without renumbering the rest, because i is sent
        // to the server as the item's place in its category.
        if (!row || !data) continue;
        const Item item(*data);
        const int64_t price = item.itemMallPrice();
        SetIcon(row->image, &data->image);
        SetText(row->nameText, data->itemName);
        SetText(row->priceText, std::to_string(price));
        // The tooltip text is built only while it is on view, which spares that work for the other
        // rows.
        if (row->tooltip && row->tooltip->IsVisible())
            row->tooltip->text = item.ToolTip(UIItemRarity::singleton(world()));

        // The lambda may capture by reference because it is called within the same pass of the
        // loop. The click listener inside outlives the pass and so copies what it needs.
        const auto bind = [&](const Ref<Button>& button, int64_t cost, bool tenPack) {
            if (!button) return;
            // With 250 coins and a price of 30, the single button is enabled (250 >= 30) and the
            // ten-pack is not (250 < 300). A balance equal to the cost is enough.
            button->interactable = Alive(player) && coins >= cost;
            button->onClick.SetListener([this, sender, category, i, tenPack] {
                if (!sender) return;
                if (tenPack) {
                    sender->CmdUnlockItem10(category, i);
                } else {
                    sender->CmdUnlockItem(category, i);
                }
                // The bag opens as soon as the command is sent, without waiting for the server's
                // answer.
                ShowObject(inventoryPanel, true);
            });
        };
        bind(row->unlockButton, price, false);
        bind(row->unlockButton10, 10 * price, true);
    }
}

void UIItemMall::RefreshTexts(Player& player) {
    SetText(nameText, player.name());
    SetText(levelText, "Lv. " + std::to_string(player.level ? static_cast<int32_t>(player.level->current) : 1));
    SetText(VIPText, VIP::NameOf(player.vip));
    if (VIPText) VIPText->color = VIP::GetVipColor(world(), player.vip);
    // Without a VIP level or the owner's data the end text is set to empty, so that an earlier
    // contract's end does not stay on screen.
    const bool contract = player.vip > 0 && player.ownerSyncVar;
    SetText(vipEndtimeText, contract ? player.ownerSyncVar->vipEndTime_.value() : "");
    SetText(currencyAmountText, std::to_string(player.itemMall->coins.value()));
}

void UIItemMall::RefreshCoupon(Player& player) {
    // Field and button share one waiting time: with nextRiskyActionTime at 12.0 both are disabled
    // at 11.5 and enabled from 12.0 on.
    const bool ready = player.nextRiskyActionTime <= now();
    if (couponInput) couponInput->interactable = ready;
    if (!couponButton) return;
    couponButton->interactable = ready;
    const Ref<PlayerItemMall> sender = player.itemMall;
    couponButton->onClick.SetListener([this, sender] {
        if (!couponInput) return;
        // Copied before the field is cleared below. Blank input is not sent, but the field is
        // cleared all the same.
        const std::string typed = couponInput->text();
        if (sender && !IsBlank(typed)) sender->CmdEnterCoupon(typed);
        couponInput->SetText("");
    });
}

void UIItemMall::RefreshAdvert(Player& player) {
    const int32_t left = player.itemMall->AdvertsLeft();
    SetText(advertText, "看广告领积分 (今日剩余 " + std::to_string(left) + " 次)");
    if (!advertButton) return;
    // Disabled while the card is showing, so the button cannot start a second advert over a
    // running one. The click only shows the card; the coins are asked for in OnAdvertWatched.
    advertButton->interactable = left > 0 && advertCard && !advertCard->IsShowing();
    advertButton->onClick.SetListener([this] {
        if (advertCard) advertCard->ShowAdvert();
    });
}

}  // namespace qinglan
