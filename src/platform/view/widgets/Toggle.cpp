#include "platform/view/widgets/Toggle.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void Toggle::Describe(Fields& f) {
    Selectable::Describe(f);
    f.value("graphic", graphic);
    f.value("isOn", _isOn);
    f.value("onValueChanged", onValueChanged);
}

void Toggle::LateUpdate() {
    if (graphic && graphic->enabled() != _isOn) graphic->SetEnabled(_isOn);
}

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    _isOn = value;
    onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(const PointerData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace qinglan
