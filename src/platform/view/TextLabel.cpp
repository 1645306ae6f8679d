/*
 * Names the label's text and drawing fields for content, and has the label in Drawn<TextLabel>
 * from OnEnable until OnDisable. The kept layouts are not among the fields.
 */
#include "platform/view/TextLabel.h"

#include "platform/scene/Fields.h"
#include "platform/view/Drawn.h"

namespace qinglan {

void TextLabel::Describe(Fields& f) {
    f.value("text", text);
    f.value("color", color);
    f.value("bold", bold);
    f.value("richText", richText);
    f.value("size", size);
    f.value("outline", outline);
    f.value("sortingLayer", sortingLayer);
    f.value("sortingOrder", sortingOrder);
}

void TextLabel::OnEnable() {
    Drawn<TextLabel>::Add(*this);
}

void TextLabel::OnDisable() {
    Drawn<TextLabel>::Remove(*this);
}

}  // namespace qinglan
