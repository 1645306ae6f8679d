/*
 * Drives small per-frame effects on sprites, labels and positions. Each component works alone
 * through its linked objects: Start fixes rates and timers once, and the update methods then copy
 * or change the linked state every frame. Values written directly to a copy's destination are
 * therefore overwritten at the next update.
 */
#include "core/world/Behaviours.h"

#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"

namespace qinglan {

void SubAnimation::Describe(Fields& f) {
    f.required("sourceAnimation", sourceAnimation);
    f.required("renderer", renderer);
    f.value("spritesToAnimate", spritesToAnimate);
}

void SubAnimation::Start() {
    // It only dresses a figure for a screen, which a server without one never shows.
    if (Network::Of(world()).isDedicatedServer()) SetUpdating(Phase::LateUpdate, false);
}

void SubAnimation::LateUpdate() {
    // The layer turns with its figure: a figure facing left is its right-facing frames mirrored.
    renderer->flipX = sourceAnimation->flipX;
    // Cleared first, so a frame with no counterpart in the list shows nothing instead of the
    // previous sprite.
    renderer->sprite = Sprite{};
    if (!sourceAnimation->sprite) return;
    const std::string& shown = sourceAnimation->sprite.name();
    for (const Sprite& sprite : spritesToAnimate) {
        // Matching by name lets the list stand in any order; empty entries are passed over.
        if (sprite && sprite.name() == shown) {
            renderer->sprite = sprite;
            return;
        }
    }
}

void TextMeshCopyText::Describe(Fields& f) {
    f.required("source", source);
    f.required("destination", destination);
}

void TextMeshCopyText::Update() {
    destination->text = source->text;
}

void TextMeshFadeAlpha::Describe(Fields& f) {
    f.link("textMesh", textMesh);
    f.value("delay", delay);
    f.value("duration", duration);
}

void TextMeshFadeAlpha::Start() {
    // The rate comes from the label's starting alpha, so a half-transparent label also takes the
    // full duration: 0.5 over 2 seconds loses 0.25 a second.
    perSecond = textMesh->color.a / duration;
    // The delay counts from this component's start, not from the start of the world.
    startTime = static_cast<float>(world().time().elapsed) + delay;
}

void TextMeshFadeAlpha::Update() {
    if (world().time().elapsed < startTime) return;
    textMesh->color.a -= perSecond * deltaTime();
}

void DestroyAfter::Describe(Fields& f) {
    f.value("time", time);
}

void DestroyAfter::Start() {
    object().Destroy(time);
}

void CopyPosition::Describe(Fields& f) {
    f.value("x", x);
    f.value("y", y);
    f.value("z", z);
    f.value("target", target);
}

void CopyPosition::Update() {
    if (!target) return;
    const Vec2 from = target->position();
    const Vec2 own = object().position();
    // An axis that is not chosen keeps its own value: with only x set, a target at (3, 4) moves an
    // object at (1, 2) to (3, 2).
    object().SetPosition({x ? from.x : own.x, y ? from.y : own.y});
    if (z) object().depth = target->depth;
}

}  // namespace qinglan
