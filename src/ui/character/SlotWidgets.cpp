/*
 * Binds the widgets of one item slot to content and hands them on as the plain pointers that the
 * slot look draws with; a Ref that content left empty goes on as null.
 */
#include "ui/character/SlotWidgets.h"

#include <string>

#include "platform/scene/Fields.h"

namespace qinglan {

void SlotWidgets::Describe(Fields& f) {
    f.optionalLink("tooltip", tooltip);
    f.optionalLink("button", button);
    f.optionalLink("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("cooldownCircle", cooldownCircle);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
}

ItemSlotParts SlotWidgets::parts() const {
    return {button.get(),         tooltip.get(),       dragAndDropable.get(), image.get(),
            cooldownCircle.get(), amountOverlay.get(), amountText.get(),      rarityImage.get()};
}

void SlotWidgets::Name(int index) const {
    // Windows without a drag element skip the naming, so they may still call this for every slot.
    if (dragAndDropable) dragAndDropable->object().name = std::to_string(index);
}

}  // namespace qinglan
