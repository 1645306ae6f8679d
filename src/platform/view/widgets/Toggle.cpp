#include "platform/view/widgets/Toggle.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void Toggle::Describe(Fields& f) {
    Selectable::Describe(f);
    f.value("graphic", graphic);
    f.value("isOn", _isOn);
    f.value("onValueChanged", onValueChanged);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::LateUpdate() {
    ShowMark();
}

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowMark();
}

// At once, so that a switch set while its window is hidden opens showing its value.
void Toggle::ShowMark() {
    if (graphic && graphic->enabled() != _isOn) graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace qinglan
