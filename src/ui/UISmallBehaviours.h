// Small behaviours that layouts put on their objects: keep a window on the screen, light an image under the pointer,
// and switch an object off after a while. Destroying after a while and following another object's place are the
// world's own behaviours (core/world/Behaviours.h), which panels use as they are.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

// A window dragged partly off the screen springs back inside on the next frame.
class UIKeepInScreen : public Component {
public:
    void LateUpdate() override;
};

class UIImageMouseoverColor : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    Ref<Image> image;
    Color defaultColor{1, 1, 1, 1};
    Color highlightColor{1, 1, 1, 1};

    void Describe(Fields& f) override;
    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
};

// Each time it is switched on, its object switches itself off again `time` seconds later.
class DisableAfter : public Component {
public:
    float time = 0;

    void Describe(Fields& f) override;
    void OnEnable() override;
};

}  // namespace qinglan
