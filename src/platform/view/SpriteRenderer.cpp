/*
 * Names the sprite's drawing fields for content, enters the component in Drawn<SpriteRenderer> on
 * enable and takes it out on disable, so the two calls belong together.
 */
#include "platform/view/SpriteRenderer.h"

#include "platform/scene/Fields.h"
#include "platform/view/Drawn.h"

namespace qinglan {

void SpriteRenderer::Describe(Fields& f) {
    f.value("sprite", sprite);
    f.value("color", color);
    f.value("flipX", flipX);
    f.value("sortingLayer", sortingLayer);
    f.value("sortingOrder", sortingOrder);
}

void SpriteRenderer::OnEnable() {
    Drawn<SpriteRenderer>::Add(*this);
}

void SpriteRenderer::OnDisable() {
    Drawn<SpriteRenderer>::Remove(*this);
}

}  // namespace qinglan
