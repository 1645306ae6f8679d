/*
 * Draws a bench slot with the shared item look, then sets the counter, drag element and click to
 * the bench's own rules. Those settings must come after Draw, which is given the same counter and
 * drag element and could otherwise have the last word.
 */
#include "ui/awakening/BenchSlot.h"

#include <string>

#include "items/ItemSlot.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"
#include "ui/hud/WidgetSetters.h"
#include "ui/upgrade/UIUpgrade.h"

namespace qinglan {

namespace {

constexpr int benchEntry = 0;

}  // namespace

void DrawBenchSlot(UIUpgradeSlot& shown, const ItemSlot* held, const Player& player,
                   const std::function<void()>& onTakeOff) {
    // The button is left out of the parts because its click is set below. With nothing held, an
    // empty ItemSlot stands in, so the slot is redrawn as empty.
    UIItemSlotLook::Draw({.tooltip = shown.tooltip.get(),
                          .dragAndDropable = shown.dragAndDropable.get(),
                          .image = shown.image.get(),
                          .amountOverlay = shown.amountOverlay.get(),
                          .amountText = shown.amountText.get(),
                          .rarityImage = shown.rarityImage.get()},
                         held ? *held : ItemSlot{}, player);
    ShowObject(shown.amountOverlay, false);
    if (UIDragAndDropable* drag = shown.dragAndDropable.get()) {
        drag->object().name = std::to_string(benchEntry);
        drag->dragable = false;
    }
    if (Button* button = shown.button.get()) {
        if (held) {
            button->onClick.SetListener(onTakeOff);
        } else {
            // Without this, an emptied slot would keep the take-off action from when it was
            // filled.
            button->onClick.RemoveListeners();
        }
    }
}

}  // namespace qinglan
