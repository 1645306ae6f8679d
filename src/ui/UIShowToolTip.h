// The tooltip of a slot or a button: half a second after the pointer comes over the element a window with `text`
// opens beside it, above every canvas, and follows `text` as the panel rewrites it. When the pointer leaves, the
// window lingers three seconds, so that a player moving from slot to slot can still read it.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

class UIShowToolTip : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    static constexpr double showDelay = 0.5;
    static constexpr double lingerTime = 3;

    Prefab<> tooltipPrefab;  // a window with a Text among its children
    std::string text;
    Ref<Object> current;  // the window while it exists

    void Describe(Fields& f) override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsVisible() const { return static_cast<bool>(current); }

    void ShowToolTip(double delay);
    void CreateToolTip();
    void DestroyToolTip();

    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
};

}  // namespace qinglan
