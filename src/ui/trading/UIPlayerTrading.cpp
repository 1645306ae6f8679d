/*
 * Polls the local player each frame and redraws two trade widgets from the synchronised trading
 * state: the request prompt and the offer window. Button and gold handlers only send commands to
 * the player's own PlayerTrading; what the window shows comes back through that component's state
 * on a later frame. The shared piece is the TradingState: Free lets the own half be edited, Locked
 * opens the way to accepting, and anything but Free freezes slots and gold. The partner is found
 * through the player's target, so the window lives only as long as that target is a player with a
 * trading component.
 */
#include "ui/trading/UIPlayerTrading.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "economy/trading/PlayerTrading.h"
#include "items/PlayerInventory.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

std::string StatusOf(TradingState state) {
    switch (state) {
        case TradingState::Accepted: return "[接受]";
        case TradingState::Locked: return "[锁定]";
        // Free falls through to the empty string, which blanks the label while an offer can still
        // change.
        case TradingState::Free: break;
    }
    return {};
}

// The bag slot an offer slot points at, or an empty one for a blank offer slot.
ItemSlot OfferedSlot(const PlayerTrading& side, int entry) {
    // The entry itself is not checked here: RefreshSlots stops at offerItems.size() before
    // calling. The index it holds is checked, so one outside the bag yields an empty slot.
    const int32_t index = side.offerItems[entry];
    if (!side.inventory || !side.inventory->slots.Has(index)) return {};
    return side.inventory->slots[index];
}

}  // namespace

void UIPlayerTradeRequest::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("nameText", nameText);
    f.value("acceptButton", acceptButton);
    f.value("declineButton", declineButton);
}

void UIPlayerTradeRequest::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    const Ref<PlayerTrading> own = player ? player->trading : Ref<PlayerTrading>{};
    // A pending name alone is not enough: during a trade the prompt stays hidden even if a request
    // is still recorded.
    const bool asked = own && !own->requestFrom.value().empty() && player->state() != EntityState::trading;
    ShowObject(panel, asked);
    if (!asked) return;

    SetText(nameText, own->requestFrom.value());
    if (acceptButton) {
        // The handler holds its own Ref and tests it at the click, since the player may be gone by
        // then.
        acceptButton->onClick.SetListener([own] {
            if (own) own->CmdAcceptRequest();
        });
    }
    if (declineButton) {
        declineButton->onClick.SetListener([own] {
            if (own) own->CmdDeclineRequest();
        });
    }
}

void UIPlayerTradingSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.value("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
}

void UIPlayerTrading::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slotTemplate", slotTemplate);
    f.value("otherContent", otherContent);
    f.value("otherStatusText", otherStatusText);
    f.value("otherGoldInput", otherGoldInput);
    f.value("myContent", myContent);
    f.value("myStatusText", myStatusText);
    f.value("myGoldInput", myGoldInput);
    f.value("lockButton", lockButton);
    f.value("acceptButton", acceptButton);
    f.value("cancelButton", cancelButton);
    f.value("inventoryPanel", inventoryPanel);
}

int64_t UIPlayerTrading::ClampedGold(const std::string& typed, int64_t gold) {
    // Text that yields no number counts as 0. With 500 gold and a higher offer cap, "700" becomes
    // 500 and "-5" becomes 0. The gold must not be negative, because std::clamp needs its upper
    // bound to be no lower than 0.
    const int64_t amount = ParseLong(typed).value_or(0);
    return std::clamp<int64_t>(amount, 0, std::min(gold, PlayerTrading::maxOfferGold));
}

void UIPlayerTrading::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    Player* partner = player ? player->target.As<Player>().get() : nullptr;
    // Both trading components are tested here because they are dereferenced below without another
    // check.
    const bool trading =
        player && player->trading && player->state() == EntityState::trading && partner && partner->trading;
    // This has to come before the panel is shown: a hidden panel marks the opening frame. The bag
    // is thus opened once, and a player who closes it during the trade does not see it forced open
    // again.
    if (trading && panel && !panel->activeSelf()) ShowObject(inventoryPanel, true);
    ShowObject(panel, trading);
    if (!trading) {
        // Resets the field so the next trade starts at 0, without notifying, so that no gold offer
        // is sent from here.
        if (myGoldInput) myGoldInput->SetTextWithoutNotify("0");
        return;
    }
    PlayerTrading& own = *player->trading;
    const PlayerTrading& theirs = *partner->trading;

    SetText(otherStatusText, StatusOf(theirs.state.value()));
    SetText(myStatusText, StatusOf(own.state.value()));
    if (otherGoldInput) {
        otherGoldInput->interactable = false;
        otherGoldInput->SetTextWithoutNotify(std::to_string(theirs.offerGold.value()));
    }
    if (otherContent) RefreshSlots(*otherContent, theirs, *player, false);
    if (myContent) RefreshSlots(*myContent, own, *player, true);
    RefreshMyGold(*player, own);

    const Ref<PlayerTrading> sender{&own};
    if (lockButton) {
        lockButton->interactable = own.state.value() == TradingState::Free;
        lockButton->onClick.SetListener([sender] {
            if (sender) sender->CmdLockOffer();
        });
    }
    if (acceptButton) {
        // Accepting needs the own offer locked and the partner's at least locked. Own Locked
        // against Free stays off; own Locked against Accepted is on; once the own side is Accepted
        // it goes off again.
        acceptButton->interactable =
            own.state.value() == TradingState::Locked && theirs.state.value() != TradingState::Free;
        acceptButton->onClick.SetListener([sender] {
            if (sender) sender->CmdAcceptOffer();
        });
    }
    if (cancelButton) {
        cancelButton->onClick.SetListener([sender] {
            if (sender) sender->CmdCancel();
        });
    }
}

void UIPlayerTrading::RefreshMyGold(Player& player, PlayerTrading& own) {
    if (!myGoldInput) return;
    const bool free = own.state.value() == TradingState::Free;
    myGoldInput->interactable = free;
    // Once locked, the field shows the offered amount from the trading state instead of the typed
    // text, and typing no longer sends anything.
    if (!free) {
        myGoldInput->onValueChanged.RemoveListeners();
        myGoldInput->SetTextWithoutNotify(std::to_string(own.offerGold.value()));
        return;
    }
    const Ref<PlayerTrading> sender{&own};
    const Ref<Player> owner{&player};
    // While the offer is free the field is not overwritten from offerGold each frame, which would
    // disturb typing. The correction is written back without notifying, or this handler would
    // trigger itself.
    myGoldInput->onValueChanged.SetListener([field = myGoldInput, sender, owner](const std::string& typed) {
        if (!sender || !owner || !field) return;
        const int64_t amount = ClampedGold(typed, owner->gold());
        field->SetTextWithoutNotify(std::to_string(amount));
        sender->CmdOfferGold(amount);
    });
}

void UIPlayerTrading::RefreshSlots(Object& content, const PlayerTrading& side, const Player& viewer, bool own) {
    // The slot objects are matched to the offer's size first, as the loop below only fills
    // existing children.
    UIUtils::BalanceSlots(slotTemplate, side.offerItems.size(), content);
    const bool editable = own && side.state.value() == TradingState::Free;
    int i = 0;
    for (Object* child : content.children()) {
        auto* shown = child->Get<UIPlayerTradingSlot>();
        if (!shown || i >= side.offerItems.size()) break;
        const ItemSlot slot = OfferedSlot(side, i);
        UIItemSlotLook::Draw({.tooltip = shown->tooltip.get(),
                              .dragAndDropable = shown->dragAndDropable.get(),
                              .image = shown->image.get(),
                              .amountOverlay = shown->amountOverlay.get(),
                              .amountText = shown->amountText.get(),
                              .rarityImage = shown->rarityImage.get()},
                             slot, viewer);
        if (UIDragAndDropable* drag = shown->dragAndDropable.get()) {
            drag->object().name = std::to_string(i);
            // The partner's half only shows; the own half takes drops while the offer is free.
            drag->dragable = editable && !slot.isEmpty();
            // An empty own slot takes a drop although it cannot be dragged.
            drag->dropable = editable;
        }
        ++i;
    }
}

}  // namespace qinglan
