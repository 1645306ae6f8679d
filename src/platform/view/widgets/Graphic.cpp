/*
 * Describes the fields that graphics share, finds the box on their object, and multiplies colours
 * channel by channel, so a white tint changes nothing.
 */
#include "platform/view/widgets/Graphic.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

void Graphic::Describe(Fields& f) {
    f.value("color", color);
    f.value("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return object().Get<RectTransform>();
}

Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace qinglan
