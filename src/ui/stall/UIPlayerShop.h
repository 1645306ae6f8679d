// The stall of the player the local player has targeted: a row for each listed slot with its item, amount, name and
// price. On another's stall the action button buys the chosen row; on one's own it withdraws it. Beside it, the
// bag's sale panel gets the price and stall name with which the offered slot is listed.
#pragma once

#include <cstdint>

#include <vector>
#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Button;
class Image;
class InputField;
class Player;
class Text;
class UIShowToolTip;

class UIPlayerShopSlot : public Component {
public:
    Ref<Image> background;
    Ref<Button> buttonBuy;
    Ref<UIShowToolTip> tooltip;
    Ref<Image> image;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;
    Ref<Text> ItemName;
    Ref<Text> ItemPrice;

    void Describe(Fields& f) override;
};

class UIPlayerShop : public Component {
public:
    Ref<Object> panel;
    Prefab<UIPlayerShopSlot> slotTemplate;
    Ref<Object> content;
    Color selectColor{0.29f, 0.57f, 0.44f, 0.35f};
    Ref<Button> button;
    Ref<Text> buttonText;  // says which of the two the button does
    Ref<Text> titleText;  // the stall's name
    int32_t buyIndex = -1;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIPlayerShop* singleton(World& world);
    void Show();

private:
    // The stall the choice was made on, and its rows then: a choice does not carry over to other rows.
    Ref<Object> _shownStall;
    std::vector<int32_t> _shownRows;
};

// On the bag's sale panel: lists the offered slot at the typed price under the typed stall name, then opens the
// own stall.
class UIPlayerShopListing : public Component {
public:
    Ref<InputField> priceInput;
    Ref<InputField> nameInput;
    Ref<Button> listButton;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
