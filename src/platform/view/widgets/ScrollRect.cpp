#include "platform/view/widgets/ScrollRect.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {
namespace {

// How far the content may move on each axis: it stays over the viewport, or at its start when it is smaller.
Vec2 RangeOf(const RectTransform& content, const RectTransform& viewport) {
    return glm::max(content.size() - viewport.size(), Vec2{0, 0});
}

}  // namespace

void ScrollRect::Describe(Fields& f) {
    f.value("content", content);
    f.value("viewport", viewport);
    f.value("horizontal", horizontal);
    f.value("vertical", vertical);
    f.value("scrollSensitivity", scrollSensitivity);
    f.value("onValueChanged", onValueChanged);
}

void ScrollRect::LateUpdate() {
    MoveBy({0, 0});
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = viewport ? viewport.get() : object().Get<RectTransform>();
    if (!content || !view) return {};
    const Vec2 range = RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - content->rect().min;
    return {range.x > 0 ? std::clamp(moved.x / range.x, 0.0f, 1.0f) : 0,
            range.y > 0 ? std::clamp(moved.y / range.y, 0.0f, 1.0f) : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const RectTransform* view = viewport ? viewport.get() : object().Get<RectTransform>();
    if (!content || !view) return;
    const Vec2 wanted = glm::clamp(position, Vec2{0, 0}, Vec2{1, 1}) * RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - content->rect().min;
    MoveBy(moved - wanted);
}

void ScrollRect::OnBeginDrag(const PointerData&) {}

void ScrollRect::OnDrag(const PointerData& data) {
    if (!content) return;
    MoveBy(data.delta / content->scale());
}

void ScrollRect::OnEndDrag(const PointerData&) {}

void ScrollRect::OnScroll(const PointerData& data) {
    // Turning the wheel away from the player shows what is above.
    MoveBy(Vec2{0, data.scroll * scrollSensitivity});
}

void ScrollRect::MoveBy(Vec2 canvasDelta) {
    const RectTransform* view = viewport ? viewport.get() : object().Get<RectTransform>();
    if (!content || !view) return;
    if (!horizontal) canvasDelta.x = 0;
    if (!vertical) canvasDelta.y = 0;
    const Vec2 before = normalizedPosition();
    const Vec2 range = RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - (content->rect().min + canvasDelta);
    const Vec2 clamped = glm::clamp(moved, Vec2{0, 0}, range);
    const Vec2 shift = (view->rect().min - clamped) - content->rect().min;
    if (IsZero(shift)) return;
    content->anchoredPosition += shift;
    content->SetRect({content->rect().min + shift, content->rect().max + shift});
    if (before != normalizedPosition()) onValueChanged.Invoke(normalizedPosition());
}

void RectMask::Describe(Fields&) {}

}  // namespace qinglan
