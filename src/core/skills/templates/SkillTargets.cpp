/*
 * Settles whom a buff or heal reaches, either one creature from the caster's selection and the
 * skill's permissions, or a crowd from a physics query. Both ways rest on SameKind.
 */
#include "core/skills/templates/SkillTargets.h"

#include <algorithm>
#include <typeinfo>

#include "core/entity/Entity.h"
#include "core/vitals/Energy.h"
#include "platform/physics/Physics.h"

namespace qinglan::SkillTargets {

bool SameKind(const Entity& a, const Entity& b) {
    // Compares the dynamic types, so a derived class counts as another kind than its base.
    return typeid(a) == typeid(b);
}

Entity* CorrectedTarget(Entity& caster, bool canSelf, bool canOthers, bool canEnemies) {
    Entity* target = caster.target.get();
    if (target && target != &caster) {
        // For the caster's own kind canOthers alone decides; canEnemies and CanAttack matter only
        // for other kinds.
        const bool chosen = SameKind(*target, caster) ? canOthers : canEnemies && caster.CanAttack(*target);
        if (chosen) return target;
    }
    return canSelf ? &caster : nullptr;
}

int KinAround(const Entity& caster, float radius, std::span<Collider*> colliders, std::span<Entity*> kin) {
    const int found = Physics::Of(caster.world()).OverlapCircle(caster.position(), radius, colliders);
    int count = 0;
    for (Collider* collider : colliders.first(static_cast<size_t>(found))) {
        if (collider->isTrigger) continue;  // an area round a creature is not the creature
        Entity* entity = collider->object().GetInParents<Entity>();
        if (!entity || entity->health->current() <= 0 || !SameKind(*entity, caster)) continue;
        const auto chosen = kin.first(static_cast<size_t>(count));
        // A creature with three solid colliders in the circle is found three times but kept once.
        // When kin is full, further creatures are passed over.
        if (std::ranges::find(chosen, entity) != chosen.end() || count == static_cast<int>(kin.size())) continue;
        kin[static_cast<size_t>(count++)] = entity;
    }
    return count;
}

}  // namespace qinglan::SkillTargets
