// The crafting window: six ingredient slots filled by dragging bag slots onto them, the result of the first recipe
// that they make, the progress of the running craft and the outcome of the last one. It sends one request per click,
// or, in automatic mode, the next as soon as the last is answered; hiding the window stops automatic mode.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class Slider;
class Text;
class UIDragAndDropable;
class UIShowToolTip;

class UICraftingIngredientSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Button> button;

    void Describe(Fields& f) override;
};

class UICrafting : public UIPanel {
public:
    Prefab<UICraftingIngredientSlot> ingredientSlot;
    Ref<Object> ingredientContent;
    Ref<Image> resultSlotImage;
    Ref<UIShowToolTip> resultSlotToolTip;
    Ref<Button> craftButton;
    Ref<Button> autoButton;
    Ref<Slider> progressSlider;
    Ref<Text> resultText;
    bool boolAuto = false;

    void Describe(Fields& f) override;

    // The craft button's caption: a recipe that may fail shows its chance.
    static std::string CraftCaption(float probability);

protected:
    void Refresh(Player& player) override;

private:
    uint64_t _lastRefreshFrame = 0;
};

}  // namespace qinglan
