/*
 * Ties the shared slot's members to the names used in content, and bundles those that show an item
 * into the plain pointers that the item drawing code takes.
 */
#include "ui/UniversalSlot.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void UniversalSlot::Describe(Fields& f) {
    f.optionalLink("tooltip", tooltip);
    f.optionalLink("button", button);
    f.optionalLink("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("cooldownCircle", cooldownCircle);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
    f.value("categoryOverlay", categoryOverlay);
    f.value("categoryText", categoryText);
    f.value("hotkeyText", hotkeyText);
    f.value("cooldownOverlay", cooldownOverlay);
    f.value("cooldownText", cooldownText);
    f.value("upgradeText", upgradeText);
    f.value("nameText", nameText);
    f.value("CooldownTime", CooldownTime);
    f.value("CooldownRemainingTime", CooldownRemainingTime);
}

// The values go in by position, so they must follow the member order of ItemSlotParts. Swapping
// two of the Image pointers would still compile and draw into the wrong widget.
ItemSlotParts UniversalSlot::parts() const {
    return {button.get(),         tooltip.get(),       dragAndDropable.get(), image.get(),
            cooldownCircle.get(), amountOverlay.get(), amountText.get(),      rarityImage.get()};
}

}  // namespace qinglan
