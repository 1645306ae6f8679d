// The auction window: the page of rows the server last sent the local player, either the market (other sellers'
// unsold rows) or the player's own listings, with paging, a refresh, and one action button that buys, takes back or
// collects the chosen row as the server finds it. After any auction command its buttons rest for a second. It is
// usable anywhere; the item mall's window opens it, and items are listed from the bag's sale panel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"
#include "ui/character/SlotWidgets.h"

namespace qinglan {

class Button;
class Image;
class PlayerAuction;
class Text;

// One row: the goods as an item slot, their name (or that they are sold) and price, and a button that chooses it.
class UIAuctionSlot : public Component {
public:
    Ref<Button> buttonBuy;
    Ref<Image> background;
    SlotWidgets goods;  // the icon, its tooltip, the rarity frame and the amount
    Ref<Text> ItemName;
    Ref<Text> ItemPrice;

    void Describe(Fields& f) override;
};

class UIAuction : public UIPanel {
public:
    static constexpr const char* buyLabel = "购买";
    static constexpr const char* takeDownLabel = "下架";
    static constexpr const char* soldLabel = "已售出";

    Prefab<UIAuctionSlot> slotTemplate;
    Ref<Object> content;
    Color selectColor{1, 0.85f, 0.5f, 0.6f};
    Ref<Button> buyButton;
    Ref<Button> upButton;
    Ref<Button> downButton;
    Ref<Button> refreshButton;
    Ref<Button> myItemButton;
    Ref<Text> buyButtonText;
    int32_t page = 0;
    int32_t buyIndex = -1;  // the chosen row of the page; -1 for none
    bool ismy = false;  // the own listings are shown, not the market

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // The world's auction window: the first one made.
    static UIAuction* singleton(World& world);

    // Opens on the first page of the market, whatever was shown when it closed.
    void Show();

protected:
    void Refresh(Player& player) override;

private:
    void RefreshButtons(Player& player, PlayerAuction& auction);
    void RefreshRows(Player& player, const PlayerAuction& auction);
    // Asks for the page `page` of the view shown.
    void LoadPage(PlayerAuction& auction) const;
    void ShowView(PlayerAuction& auction, bool own);

    std::vector<int32_t> _shownIds;  // the rows the selection was made among
};

}  // namespace qinglan
