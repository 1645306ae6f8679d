// The base of widgets that can be pressed: it tints its graphic by state (colours come from the theme's templates),
// and one that is not `interactable` hears nothing.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Event.h"
#include "platform/view/widgets/Graphic.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Describe(Fields& f);
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the object's own Graphic when not set
    ColorBlock colors;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

    bool IsInteractable() const;  // and so are the selectables of its parents' groups
    bool isHovered() const { return _hovered > 0; }
    bool isPressed() const { return _pressed; }
    Color tint() const;

    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;

private:
    int _hovered = 0;  // pointers over it
    bool _pressed = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void Describe(Fields& f) override;
    void OnPointerClick(const PointerData& data) override;
};

}  // namespace qinglan
