// The two windows of a trade between players: the prompt that answers a request, and the trade window that shows
// both offers side by side while the local player trades, with the gold fields and the lock, accept and cancel
// buttons. Offered slots are filled by dragging bag slots onto the own half, and cleared by dragging them away.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Button;
class Image;
class InputField;
class Player;
class PlayerTrading;
class Text;
class UIDragAndDropable;
class UIShowToolTip;

class UIPlayerTradeRequest : public Component {
public:
    Ref<Object> panel;
    Ref<Text> nameText;
    Ref<Button> acceptButton;
    Ref<Button> declineButton;

    void Describe(Fields& f) override;
    void Update() override;
};

// One offer slot of either half.
class UIPlayerTradingSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;

    void Describe(Fields& f) override;
};

class UIPlayerTrading : public Component {
public:
    Ref<Object> panel;
    Prefab<UIPlayerTradingSlot> slotTemplate;
    Ref<Object> otherContent;
    Ref<Text> otherStatusText;
    Ref<InputField> otherGoldInput;
    Ref<Object> myContent;
    Ref<Text> myStatusText;
    Ref<InputField> myGoldInput;
    Ref<Button> lockButton;
    Ref<Button> acceptButton;
    Ref<Button> cancelButton;
    Ref<Object> inventoryPanel;  // the bag, opened with the window so that its slots can be dragged across

    void Describe(Fields& f) override;
    void Update() override;

    // What the own gold field turns typed text into: a whole number within what the player has and may offer.
    static int64_t ClampedGold(const std::string& typed, int64_t gold);

private:
    void RefreshSlots(Object& content, const PlayerTrading& side, const Player& viewer, bool own);
    void RefreshMyGold(Player& player, PlayerTrading& own);
};

}  // namespace qinglan
