// The widgets of one item slot in the bag and the equipment windows, as content names them; the shared slot look
// draws them.
#pragma once

#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {

struct SlotWidgets {
    Ref<UIShowToolTip> tooltip;
    Ref<Button> button;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Image> cooldownCircle;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;

    // The slot's own tooltip, button and drag element unless content names others.
    void Describe(Fields& f);

    ItemSlotParts parts() const;
    // Names the drag element by the index of the entry it shows, as drops are told.
    void Name(int index) const;
};

}  // namespace qinglan
