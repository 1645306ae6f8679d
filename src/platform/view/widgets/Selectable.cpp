/*
 * Keeps a widget's hover count and press flag from pointer events and turns them into one tint.
 * tint() works out the colour anew on each call and asks IsInteractable() first, so switching off
 * the widget or a selectable above it shows without any event. Button adds the click, gated by
 * that same check.
 */
#include "platform/view/widgets/Selectable.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"

namespace qinglan {

void ColorBlock::Describe(Fields& f) {
    f.value("normalColor", normalColor);
    f.value("highlightedColor", highlightedColor);
    f.value("pressedColor", pressedColor);
    f.value("disabledColor", disabledColor);
}

void Selectable::Describe(Fields& f) {
    f.value("interactable", interactable);
    f.value("targetGraphic", targetGraphic);
    f.value("colors", colors);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = object().Get<Graphic>();
}

void Selectable::OnDisable() {
    // A widget hidden under the pointer must not come back pressed or lit.
    _hovered = 0;
    _pressed = false;
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isRunning()) return false;
    // Asked for each tinted graphic each frame: the objects above remember their selectables rather than cast anew.
    for (const Object* above = object().parent(); above; above = above->parent()) {
        for (const Selectable* group : above->Each<Selectable>()) {
            if (!group->interactable) return false;
        }
    }
    return true;
}

Color Selectable::tint() const {
    // Disabled outranks pressed and pressed outranks hovered, so a held widget under the pointer
    // takes pressedColor.
    if (!IsInteractable()) return colors.disabledColor;
    if (_pressed) return colors.pressedColor;
    if (isHovered()) return colors.highlightedColor;
    return colors.normalColor;
}

void Selectable::OnPointerEnter(const PointerData&) {
    ++_hovered;
}

void Selectable::OnPointerExit(const PointerData&) {
    // OnDisable may have zeroed the count with a pointer still over the widget; at -1 the next
    // enter would only reach 0 and not count as hovered.
    if (_hovered > 0) --_hovered;
}

void Selectable::OnPointerDown(const PointerData& data) {
    if (data.button == MouseButton::Left && IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerData& data) {
    // Released even when no longer interactable, so a widget switched off mid-press does not stay
    // pressed.
    if (data.button == MouseButton::Left) _pressed = false;
}

void Button::Describe(Fields& f) {
    Selectable::Describe(f);
    f.value("onClick", onClick);
}

void Button::OnPointerClick(const PointerData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace qinglan
