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
    Event<Vec2> onValueChanged;

    void Describe(Fields& f) override;
    void LateUpdate() override;  // keeps the content within its bounds

    // 0 at the top (left), 1 at the bottom (right).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void OnScroll(const PointerData& data) override;

private:
    void MoveBy(Vec2 canvasDelta);
};

// Cuts what its children draw to its own box.
class RectMask : public Component {
public:
    void Describe(Fields& f) override;
};

}  // namespace qinglan
