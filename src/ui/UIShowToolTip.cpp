/*
 * Opens a tooltip window beside an element after the pointer has rested on it, and removes it when
 * the pointer leaves or the element is disabled or destroyed. Entering schedules CreateToolTip
 * under a name, by which DestroyToolTip can cancel it before it runs. While the window is open,
 * LateUpdate copies changed text into it.
 */
#include "ui/UIShowToolTip.h"

#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIUtils.h"

namespace qinglan {
namespace {

// On a screen of the reference width: how far right of the element the window opens, and its text's size.
constexpr int offsetPerReferenceWidth = 50;
constexpr int fontSizePerReferenceWidth = 20;
constexpr int referenceWidth = 1280;

}  // namespace

void UIShowToolTip::Describe(Fields& f) {
    f.value("tooltipPrefab", tooltipPrefab);
    f.value("text", text);
}

// Running late in the frame lets text set during Update show in that same frame.
void UIShowToolTip::LateUpdate() {
    if (!current) return;
    if (Text* label = current->GetInChildren<Text>(); label && label->text != text) label->text = text;
}

void UIShowToolTip::OnDisable() {
    DestroyToolTip();
}

void UIShowToolTip::OnDestroy() {
    DestroyToolTip();
}

void UIShowToolTip::OnPointerEnter(const PointerData&) {
    if (isRunning()) ShowToolTip(showDelay);
}

void UIShowToolTip::OnPointerExit(const PointerData&) {
    DestroyToolTip();
}

void UIShowToolTip::ShowToolTip(double delay) {
    Invoke("CreateToolTip", delay, [this] { CreateToolTip(); });
}

void UIShowToolTip::CreateToolTip() {
    if (!tooltipPrefab) return;
    const RectTransform* element = object().Get<RectTransform>();
    const float screenWidth = Screen::Of(world()).size.x;
    // Multiplied as integers and divided as float: a width of 1920 gives 96000 / 1280 = 75 pixels.
    const float offset = static_cast<float>(static_cast<int>(screenWidth) * offsetPerReferenceWidth) / referenceWidth;
    const Vec2 at = (element ? element->screenRect().center() : Vec2{}) + Vec2{offset, 0};

    Object& window = world().Instantiate(tooltipPrefab, UIUtils::TopCanvas(world()));
    UIUtils::LetPointerThrough(window);
    if (RectTransform* box = window.Get<RectTransform>()) UIUtils::PlaceAtScreenPoint(*box, at);
    if (Text* label = window.GetInChildren<Text>()) {
        label->text = text;
        const RectTransform* labelBox = label->object().Get<RectTransform>();
        // A width of 1920 gives 30 pixels.
        const float pixels = std::trunc(screenWidth * fontSizePerReferenceWidth / referenceWidth);
        const float scale = labelBox && labelBox->canvas() ? labelBox->scale() : 1.0f;
        // The canvas enlarges the label by its scale, so the size is divided by it first: 30
        // pixels at scale 1.5 need a font size of 20.
        label->fontSize = pixels / scale;
    }
    current = &window;
}

void UIShowToolTip::DestroyToolTip() {
    // A pointer that leaves before the delay is over must not get a window afterwards.
    CancelInvoke("CreateToolTip");
    // A window already doomed is left alone, so a disable followed by a destroy does not schedule
    // its removal twice.
    if (current && !current->isDoomed()) current->Destroy(lingerTime);
}

}  // namespace qinglan
