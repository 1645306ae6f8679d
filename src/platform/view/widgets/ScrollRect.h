// A window onto content taller (or wider) than itself: the wheel and a dragging finger move the content, which is cut
// to the viewport. A chat history sticks to its end while it is scrolled there.
#pragma once

#include "platform/scene/Component.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

class RectTransform;

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own box when not set
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units a notch of the wheel
    bool stickToEnd = false;  // while at the end, stays there as the content grows, as a chat history does
    Event<Vec2> onValueChanged;

    void Describe(Fields& f) override;

    // Once its content is laid out: keeps it within its bounds, or at its end.
    void AfterLayOut();

    // 0 at the top (left), 1 at the bottom (right).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void OnScroll(const PointerData& data) override;

private:
    RectTransform* View() const;
    void MoveBy(Vec2 canvasDelta);
    void Shift(Vec2 canvasDelta);

    bool _atEnd = true;
};

// Cuts what its children draw to its own box.
class RectMask : public Component {
public:
    void Describe(Fields& f) override;
};

}  // namespace qinglan
