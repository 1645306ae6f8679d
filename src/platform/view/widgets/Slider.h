// A value between two ends, set by pressing or dragging along the bar.
#pragma once

#include "platform/view/widgets/Selectable.h"

namespace qinglan {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;  // stretched from the left to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Event<float> onValueChanged;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void LateUpdate() override;  // places the fill and the handle

    float value() const { return _value; }
    float normalizedValue() const;
    void SetValue(float value);  // clamped, rounded when whole; tells the listeners when it changes
    void SetValueWithoutNotify(float value);

    void OnPointerDown(const PointerData& data) override;
    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;

private:
    void SetFromScreen(Vec2 point);

    float _value = 0;
};

}  // namespace qinglan
