// Small behaviours that layouts put on their objects: keep a window on the screen, light an image under the pointer,
// switch an object off or destroy it after a while, and follow another object's place.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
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

class DestroyAfterTime : public Component {
public:
    float time = 1;

    void Describe(Fields& f) override;
    void Start() override;
};

class DestroyAfter : public DestroyAfterTime {};

class CopyPosition : public Component {
public:
    bool x = false;
    bool y = false;
    bool z = false;  // the depth
    Ref<Object> target;

    void Describe(Fields& f) override;
    void LateUpdate() override;
};

}  // namespace qinglan
