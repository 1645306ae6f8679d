/*
 * Nudges a window back inside the screen late in each frame, swaps an image's colour as the
 * pointer enters and leaves, and switches an object off after a delay.
 */
#include "ui/UISmallBehaviours.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

void UIKeepInScreen::LateUpdate() {
    RectTransform* box = object().Get<RectTransform>();
    if (!box || !box->canvas()) return;
    const Bounds shown = box->screenRect();
    const Vec2 screen = Screen::Of(world()).size;
    const Vec2 size = shown.size();
    // On a 1920 wide screen a window 400 wide with its left edge at 1700 is clamped to 1520, so it
    // moves by -180. The inner max keeps the upper limit at 0 for a window larger than the screen,
    // since std::clamp needs ordered limits; such a window lines up with the minimum edge.
    const Vec2 inside{std::clamp(shown.min.x, 0.0f, std::max(0.0f, screen.x - size.x)),
                      std::clamp(shown.min.y, 0.0f, std::max(0.0f, screen.y - size.y))};
    if (inside != shown.min) box->MoveOnScreen(inside - shown.min);
    object().depth = 0;
}

void UIImageMouseoverColor::Describe(Fields& f) {
    f.link("image", image);
    f.value("defaultColor", defaultColor);
    f.value("highlightColor", highlightColor);
}

void UIImageMouseoverColor::OnPointerEnter(const PointerData&) {
    if (image) image->color = highlightColor;
}

void UIImageMouseoverColor::OnPointerExit(const PointerData&) {
    if (image) image->color = defaultColor;
}

void DisableAfter::Describe(Fields& f) {
    f.value("time", time);
}

void DisableAfter::OnEnable() {
    // A timer from an earlier enabling must not cut the new period short.
    CancelInvoke("Disable");
    Invoke("Disable", time, [this] { object().SetActive(false); });
}

}  // namespace qinglan
