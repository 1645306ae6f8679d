// What the windows of shops and services share: a row of a sale list, a slot that shows a template as the fresh item
// a purchase brings, and the amount field that keeps itself between one and its limit.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace qinglan {

class Button;
class Image;
class InputField;
class Player;
class ScriptableItem;
class UIShowToolTip;
class UniversalSlot;

class UINpcTradingSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<Image> rarityImage;
    Ref<Button> button;
    Ref<Image> image;

    void Describe(Fields& f) override;

    void Draw(const ScriptableItem& goods, const Player& player);
};

namespace ShopWidgets {

// One fresh piece of the template, as the list and the chosen purchase show it; a blank slot for none.
void DrawGoods(UniversalSlot& slot, const ScriptableItem* goods, const Player& player);

// The typed amount: not a number, nothing or less becomes 1, more than the limit becomes the limit; the field is
// set to what it means, except while the player holds it empty to type a new one.
int32_t KeepAmount(InputField& field, int32_t limit);

}  // namespace ShopWidgets
}  // namespace qinglan
