#include "platform/view/SpriteRenderer.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void SpriteRenderer::Describe(Fields& f) {
    f.value("sprite", sprite);
    f.value("color", color);
    f.value("flipX", flipX);
    f.value("sortingLayer", sortingLayer);
    f.value("sortingOrder", sortingOrder);
}

}  // namespace qinglan
