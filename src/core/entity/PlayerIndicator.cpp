/*
 * Moves a single marker object from one selected creature to the next, creating it when first
 * needed and destroying it with this component.
 */
#include "core/entity/PlayerIndicator.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan {
namespace {

constexpr Color enemyTint{1, 0, 0, 1};
constexpr Color otherTint{1, 1, 1, 1};

}  // namespace

void PlayerIndicator::Describe(Fields& f) {
    f.value("indicatorPrefab", indicatorPrefab);
}

void PlayerIndicator::OnDestroy() {
    if (indicator) indicator->Destroy();
}

void PlayerIndicator::SetViaParent(Object& parent, const Entity& entity) {
    if (!indicatorPrefab) return;
    // Without a template nothing is made; an existing marker is reused.
    if (!indicator) indicator = &world().Instantiate(indicatorPrefab, parent.position());
    indicator->SetParent(&parent);
    indicator->SetPosition(parent.position());
    if (auto* renderer = indicator->Get<SpriteRenderer>()) {
        renderer->color = dynamic_cast<const Monster*>(&entity) ? enemyTint : otherTint;
    }
}

// Clearing the reference after destroying a detached marker lets the next SetViaParent make a new
// one.
void PlayerIndicator::ClearIfNoParent() {
    if (indicator && !indicator->parent()) {
        indicator->Destroy();
        indicator = nullptr;
    }
}

}  // namespace qinglan
