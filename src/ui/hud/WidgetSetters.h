// The few writes that the heads-up display and the character's windows make to their widgets each frame. A part
// that the layout leaves out is skipped, so a slimmer layout (a bar without a number) needs no code of its own.
#pragma once

#include <algorithm>
#include <string>

#include "platform/scene/Object.h"
#include "platform/view/Sprite.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {

inline void ShowObject(const Ref<Object>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

inline void SetText(const Ref<Text>& label, std::string text) {
    if (label && label->text != text) label->text = std::move(text);
}

// A bar: the fill of its image, kept within 0 and 1 so that a late value never draws a negative bar.
inline void SetFill(const Ref<Image>& bar, float fraction) {
    if (bar) bar->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

// An icon in white, or nothing at all (transparent, no sprite) for none.
inline void SetIcon(const Ref<Image>& icon, const Sprite* sprite, Color tint = {1, 1, 1, 1}) {
    if (!icon) return;
    icon->sprite = sprite ? *sprite : Sprite{};
    icon->color = sprite ? tint : Color{0, 0, 0, 0};
}

inline void SetInteractable(const Ref<Selectable>& control, bool interactable) {
    if (control) control->interactable = interactable;
}

}  // namespace qinglan
