/*
 * Scrolls by moving the content's box against a viewport that stays still. Drag, wheel and
 * SetNormalizedPosition go through MoveBy, which drops the axes switched off, clamps, updates
 * _atEnd and reports a change. AfterLayOut corrects the fresh layout without an event, relying on
 * the _atEnd the last move left. Both end in Shift.
 */
#include "platform/view/widgets/ScrollRect.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {
namespace {

// How far the content may move on each axis; none when it is no larger than the viewport.
Vec2 RangeOf(const RectTransform& content, const RectTransform& viewport) {
    return glm::max(content.size() - viewport.size(), Vec2{0, 0});
}

// Boxes are measured from the canvas's top left, not from their parent, so each descendant must
// move too.
void ShiftTree(Object& object, Vec2 delta) {
    if (RectTransform* box = object.Get<RectTransform>())
        box->SetRect({box->rect().min + delta, box->rect().max + delta});
    for (Object* child : object.children()) ShiftTree(*child, delta);
}

}  // namespace

void ScrollRect::Describe(Fields& f) {
    f.value("content", content);
    f.value("viewport", viewport);
    f.value("horizontal", horizontal);
    f.value("vertical", vertical);
    f.value("scrollSensitivity", scrollSensitivity);
    f.value("stickToEnd", stickToEnd);
    f.value("onValueChanged", onValueChanged);
}

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.get() : object().Get<RectTransform>();
}

void ScrollRect::AfterLayOut() {
    const RectTransform* view = View();
    if (!content || !view || !isRunning()) return;
    // _atEnd is not worked out again here: content that has just grown would no longer count as at
    // its end.
    if (stickToEnd && _atEnd && vertical) {
        // Y runs downward: a viewport ending at 300 and content now ending at 340 give -40, so the
        // content moves up 40.
        const Vec2 end = view->rect().max - content->rect().max;
        if (end.y < 0) Shift({0, end.y});
    }
    // Clamped quietly: the content may have shrunk, which is no move of the player's.
    const Vec2 range = RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - content->rect().min;
    const Vec2 clamped = glm::clamp(moved, Vec2{0, 0}, range);
    Shift(moved - clamped);
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = View();
    if (!content || !view) return {};
    const Vec2 range = RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - content->rect().min;
    return {range.x > 0 ? std::clamp(moved.x / range.x, 0.0f, 1.0f) : 0,
            range.y > 0 ? std::clamp(moved.y / range.y, 0.0f, 1.0f) : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const RectTransform* view = View();
    if (!content || !view) return;
    const Vec2 wanted = glm::clamp(position, Vec2{0, 0}, Vec2{1, 1}) * RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - content->rect().min;
    // With a range of 700, 0.5 wants 350; if 100 is scrolled already, the content moves by -250.
    MoveBy(moved - wanted);
}

void ScrollRect::OnBeginDrag(const PointerData&) {}

void ScrollRect::OnDrag(const PointerData& data) {
    // The delta is in screen pixels: 30 at a scale of 1.5 move the content 20 units.
    if (content) MoveBy(data.delta / content->scale());
}

void ScrollRect::OnEndDrag(const PointerData&) {}

void ScrollRect::OnScroll(const PointerData& data) {
    // Turning the wheel away from the player shows what is above.
    MoveBy(vertical ? Vec2{0, data.scroll * scrollSensitivity} : Vec2{data.scroll * scrollSensitivity, 0});
}

void ScrollRect::MoveBy(Vec2 canvasDelta) {
    const RectTransform* view = View();
    if (!content || !view) return;
    if (!horizontal) canvasDelta.x = 0;
    if (!vertical) canvasDelta.y = 0;
    const Vec2 before = normalizedPosition();
    const Vec2 range = RangeOf(*content, *view);
    const Vec2 moved = view->rect().min - (content->rect().min + canvasDelta);
    const Vec2 clamped = glm::clamp(moved, Vec2{0, 0}, range);
    Shift((view->rect().min - clamped) - content->rect().min);
    // The margin absorbs float rounding. Content that fits counts as at its end, so it sticks once
    // it outgrows the viewport.
    _atEnd = range.y <= 0 || normalizedPosition().y >= 0.999f;
    if (before != normalizedPosition()) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Shift(Vec2 canvasDelta) {
    if (IsZero(canvasDelta)) return;
    // The offset carries the move into the next layout; shifting the boxes shows it in the current
    // one.
    content->anchoredPosition += canvasDelta;
    ShiftTree(content->object(), canvasDelta);
}

void RectMask::Describe(Fields&) {}

}  // namespace qinglan
