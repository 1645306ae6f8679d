/*
 * Draws the stall of the targeted player on every update and turns clicks into commands on the
 * local player's own PlayerShop. A row's click only stores buyIndex; the next update arms the
 * action button for that row, and its click sends the command and clears the choice. Rows hold
 * indices into the seller's bag, so each item is looked up there when drawn. The listing component
 * sends the offered slot with its price and name, opens the window and targets the local player,
 * which makes the window show their own stall.
 */
#include "ui/stall/UIPlayerShop.h"

#include "core/entity/Player.h"
#include "economy/stall/PlayerShop.h"
#include "items/PlayerInventory.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIPlayerShopSlot::Describe(Fields& f) {
    f.value("background", background);
    f.value("buttonBuy", buttonBuy);
    f.value("tooltip", tooltip);
    f.value("image", image);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
    f.value("ItemName", ItemName);
    f.value("ItemPrice", ItemPrice);
}

void UIPlayerShop::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slotTemplate", slotTemplate);
    f.value("content", content);
    f.value("selectColor", selectColor);
    f.value("button", button);
    f.value("buttonText", buttonText);
    f.value("titleText", titleText);
    f.listener("Show", &UIPlayerShop::Show);
}

void UIPlayerShop::Awake() {
    ClaimSingleton(*this);
}

void UIPlayerShop::OnDestroy() {
    ReleaseSingleton(*this);
}

UIPlayerShop* UIPlayerShop::singleton(World& world) {
    return world.Singleton<UIPlayerShop>().get();
}

void UIPlayerShop::Show() {
    ShowObject(panel, true);
}

// Polls instead of listening for changes: target, stall and choice are read anew each time.
// Without a local player the panel is hidden; with a target that has no stall or bag, nothing is
// redrawn.
void UIPlayerShop::Update() {
    const Ref<Player> local = Player::localPlayer(world());
    if (!local) {
        ShowObject(panel, false);
        return;
    }
    Player* seller = local->target.As<Player>().get();
    if (!seller || !seller->shop || !seller->inventory) return;
    const PlayerShop& stall = *seller->shop;

    // A choice names a row of what was shown: once the stall or its rows change, it may name another's goods.
    const std::vector<int32_t> rows(stall.saleItems.begin(), stall.saleItems.end());
    // Rows are compared by their bag indices. With rows 4, 7, 9 and buyIndex 1 the choice is slot
    // 7; if the first row sells, the rows become 7, 9 and index 1 would mean slot 9, so the choice
    // is dropped.
    if (_shownStall.get() != &seller->object() || rows != _shownRows) buyIndex = -1;
    _shownStall = &seller->object();
    _shownRows = rows;

    SetText(titleText, stall.shopName.value());
    if (content) UIUtils::BalanceSlots(slotTemplate, stall.Rows(), *content);

    const bool own = seller == local.get();
    SetText(buttonText, own ? "下架" : "购买");
    if (button) {
        const bool chosen = stall.HasRow(buyIndex);
        button->interactable = chosen;
        if (!chosen) {
            button->onClick.RemoveListeners();
        } else {
            // The command goes out through the local player's shop component, even when the goods
            // are another's. Row, bag index and price are copied now, so the click sends what was
            // on display at this update.
            const Ref<PlayerShop> buyer = local->shop;
            const int32_t row = buyIndex;
            const int32_t index = stall.saleItems[row];
            const int32_t price = stall.saleGold[row];
            button->onClick.SetListener([this, buyer, own, row, index, price] {
                if (!buyer) return;
                if (own) {
                    buyer->CmdClearItem(row);
                } else {
                    buyer->CmdBuyItem(row, index, price);
                }
                // Clearing the choice makes the next update disable the button, so a further
                // purchase needs a new choice.
                buyIndex = -1;
            });
        }
    }

    if (!content) return;
    int i = 0;
    for (Object* child : content->children()) {
        auto* shown = child->Get<UIPlayerShopSlot>();
        if (!shown || i >= stall.Rows()) break;
        const int32_t index = stall.saleItems[i];
        // A listed index that the bag does not have yields an empty slot, and the row is drawn
        // without an item or name but still with its price.
        const ItemSlot slot = seller->inventory->slots.Has(index) ? seller->inventory->slots[index] : ItemSlot{};
        if (shown->buttonBuy) shown->buttonBuy->onClick.SetListener([this, i] { buyIndex = i; });
        SetText(shown->ItemPrice, std::to_string(stall.saleGold[i]));
        // Rows that are not chosen get a fully transparent background, which also clears the mark
        // from a row chosen before.
        if (shown->background) shown->background->color = i == buyIndex ? selectColor : Color{0, 0, 0, 0};
        const ItemSlotParts parts{.tooltip = shown->tooltip.get(),
                                  .image = shown->image.get(),
                                  .amountOverlay = shown->amountOverlay.get(),
                                  .amountText = shown->amountText.get(),
                                  .rarityImage = shown->rarityImage.get()};
        UIItemSlotLook::Draw(parts, slot, *local);
        UIItemSlotLook::ShowOnePieceTooltip(parts, slot, world());
        SetText(shown->ItemName, slot.isEmpty() ? std::string{} : slot.item.itemName());
        ++i;
    }
}

void UIPlayerShopListing::Describe(Fields& f) {
    f.value("priceInput", priceInput);
    f.value("nameInput", nameInput);
    f.value("listButton", listButton);
}

void UIPlayerShopListing::Update() {
    const Ref<Player> local = Player::localPlayer(world());
    if (!local || !local->inventory || !local->shop || !listButton) return;
    const int32_t offered = local->inventory->playerShop.value();
    // 0 stands for a price that is not a whole number, which lists nothing.
    const int64_t price = priceInput ? ParseLong(priceInput->text()).value_or(0) : 0;
    const std::string name = nameInput ? nameInput->text() : std::string{};
    // An offered index of -1 means that no slot is offered. The price is compared with the limit
    // while it still has 64 bits, because a cast to 32 bits first would turn 4294967297 into 1.
    const bool ready = offered != -1 && price >= 1 && price <= PlayerShop::maxPrice && !name.empty();
    listButton->interactable = ready;
    if (!ready) {
        listButton->onClick.RemoveListeners();
        return;
    }
    const auto gold = static_cast<int32_t>(price);
    // The values are captured by copy and the listener is replaced on each update, so a click
    // lists the slot, price and name last checked as ready.
    listButton->onClick.SetListener([&world = world(), shop = local->shop, player = local, offered, gold, name] {
        if (!shop || !player) return;
        shop->CmdAddItem(offered, gold, name);
        if (UIPlayerShop* window = UIPlayerShop::singleton(world)) window->Show();
        player->CmdSetTarget(Ref<Object>{&player->object()});
    });
}

}  // namespace qinglan
