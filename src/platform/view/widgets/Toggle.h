// A switch: a click flips it. Setting it from code tells the listeners only when the value changes.
#pragma once

#include "platform/view/widgets/Selectable.h"

namespace qinglan {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    Event<bool> onValueChanged;

    void Describe(Fields& f) override;
    void Awake() override;
    void LateUpdate() override;  // shows or hides the check mark

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerData& data) override;

private:
    void ShowMark();

    bool _isOn = false;
};

}  // namespace qinglan
