/*
 * On the server, strikes at a fixed beat whatever the caster may attack within range, and removes
 * the zone when its time is over or its caster is dead or gone.
 */
#include "core/skills/effects/OverTimeSkillEffect.h"

#include <typeinfo>

#include "core/entity/Entity.h"
#include "core/vitals/Energy.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void OverTimeSkillEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("repeatTime", repeatTime);
    f.value("autoDestroyTime", autoDestroyTime);
    f.value("range", range);
    f.value("damage", hit.damage);
    f.value("damageRate", hit.damageRate);
    f.value("stunChance", hit.stunChance);
    f.value("stunTime", hit.stunTime);
    f.listener("DealDamage", &OverTimeSkillEffect::DealDamage);
}

void OverTimeSkillEffect::OnStartServer() {
    // The first pulse comes after one full interval, not at once: with the defaults, half a second
    // after the start.
    InvokeRepeating("DealDamage", repeatTime, repeatTime, [this] { DealDamage(); });
    Invoke("Destory", autoDestroyTime, [this] { Destory(); });
}

void OverTimeSkillEffect::DealDamage() {
    if (!isServer() || !caster) return;
    // Each circle is a body: a creature with two in the zone is struck twice.
    for (Collider* collider : Physics::Of(world()).OverlapCircle(position(), range)) {
        // The typeid test takes exact circles only; a cast would let types derived from
        // CircleCollider through as well.
        if (collider->isTrigger || typeid(*collider) != typeid(CircleCollider)) continue;
        Entity* entity = collider->object().GetInParents<Entity>();
        if (entity && caster->CanAttack(*entity)) hit.Deal(*caster, *entity);
    }
}

void OverTimeSkillEffect::FixedUpdate() {
    if (!isServer()) return;
    if (!caster || caster->health->current() <= 0) Destory();
}

}  // namespace qinglan
