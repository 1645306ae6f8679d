/*
 * Maps a pointer's place along a bar to a value between two ends, and the value back to the
 * anchors of the fill and the handle. Presses and drags go through SetFromScreen to SetValue,
 * which stores and notifies; LateUpdate then places the parts from the stored value, so code that
 * sets the value need not move them.
 */
#include "platform/view/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

void Slider::Describe(Fields& f) {
    Selectable::Describe(f);
    f.value("minValue", minValue);
    f.value("maxValue", maxValue);
    f.value("wholeNumbers", wholeNumbers);
    f.value("value", _value);
    f.value("fillRect", fillRect);
    f.value("handleRect", handleRect);
    f.value("onValueChanged", onValueChanged);
}

void Slider::OnValidate(Validation& check) {
    // Written as a negation so that a NaN end fails as well as equal or reversed ends.
    if (!(maxValue > minValue)) {
        check.Fail(fmt::format("'maxValue' is {}, expected a number above 'minValue' ({})", maxValue, minValue));
    }
}

void Slider::LateUpdate() {
    const float shown = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = shown;
    }
    if (handleRect) {
        handleRect->anchorMin.x = shown;
        handleRect->anchorMax.x = shown;
    }
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares what was stored, not what was asked: 5 on a 0 to 1 slider already at 1 clamps to 1
    // and tells nobody.
    if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN differs even from itself, so once stored it would make each SetValue look like a change.
    if (std::isnan(value)) return;
    value = std::clamp(value, minValue, maxValue);
    if (wholeNumbers) value = std::nearbyint(value);
    _value = value;
}

void Slider::OnPointerDown(const PointerData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == MouseButton::Left && IsInteractable()) SetFromScreen(data.position);
}

void Slider::OnBeginDrag(const PointerData& data) {
    if (IsInteractable()) SetFromScreen(data.position);
}

void Slider::OnDrag(const PointerData& data) {
    if (IsInteractable()) SetFromScreen(data.position);
}

void Slider::OnEndDrag(const PointerData&) {}

void Slider::SetFromScreen(Vec2 point) {
    // The bar is the box the fill runs in, else the slider's own.
    const RectTransform* bar = nullptr;
    if (fillRect && fillRect->object().parent()) bar = fillRect->object().parent()->Get<RectTransform>();
    if (!bar) bar = object().Get<RectTransform>();
    if (!bar) return;
    const Bounds box = bar->screenRect();
    const float width = box.size().x;
    if (width <= 0) return;
    const float t = std::clamp((point.x - box.min.x) / width, 0.0f, 1.0f);
    // With ends 10 and 20 and a bar from x 100 to 300, a press at 150 gives t = 0.25 and asks for
    // 12.5.
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace qinglan
