// The item mall (hot key X): the catalogue's category buttons, the chosen category's items each with a buy and a
// ten-pack button, who the player is with the VIP contract and its end, the coin balance, the coupon field, and the
// advert that pays coins. Buttons are enabled as the server would judge; the server judges again.
#pragma once

#include <cstdint>

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class InputField;
class ScrollRect;
class Text;
class UIAdvertCard;
class UIDailyRewards;
class UIShowToolTip;

// One item's row.
class UIItemMallSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<Image> image;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Button> unlockButton;
    Ref<Button> unlockButton10;

    void Describe(Fields& f) override;
};

class UIItemMall : public UIPanel {
public:
    Prefab<> categorySlotTemplate;  // a button with a Text child named Text
    Ref<Object> categoryContent;
    Ref<ScrollRect> scrollRect;
    Prefab<UIItemMallSlot> itemSlotTemplate;
    Ref<Object> itemContent;
    int32_t currentCategory = 0;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> currencyAmountText;
    Ref<Button> auctionButton;
    Ref<InputField> couponInput;
    Ref<Button> couponButton;
    Ref<Object> inventoryPanel;  // shown after a purchase
    Ref<Text> VIPText;
    Ref<Text> vipEndtimeText;
    Ref<Button> advertButton;
    Ref<Text> advertText;
    Ref<UIAdvertCard> advertCard;
    Ref<Button> dailyRewardsButton;
    Ref<UIDailyRewards> dailyRewards;

    UIItemMall() { hotKey = Key::X; }

    void Describe(Fields& f) override;
    void Start() override;

    // Bound to the advert provider's report of a full watch.
    void OnAdvertWatched();

protected:
    void Refresh(Player& player) override;

private:
    void RefreshCategories(Player& player);
    void RefreshItems(Player& player);
    void RefreshTexts(Player& player);
    void RefreshCoupon(Player& player);
    void RefreshAdvert(Player& player);
};

}  // namespace qinglan
