/*
 * Prepares a skill's visible object and settles the damage it does. Make instantiates a template
 * in the caster's world and has Aim note who cast it and at whom, and SpawnForAll then hands it to
 * the network server. A projectile that touches something asks ProjectileContact, which deals the
 * hit itself and answers whether the projectile ends; removal is left to the calling effect.
 */
#include "core/skills/effects/SkillEffect.h"

#include <typeinfo>

#include "core/combat/Combat.h"
#include "core/entity/Entity.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "platform/base/Numbers.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void SkillEffect::Describe(Fields& f) {
    Replicated::Describe(f);
    f.listener("Destory", &SkillEffect::Destory);
}

// On a client the call does nothing, so code that runs on both sides may call it without asking
// first.
void SkillEffect::Destory() {
    if (isServer()) object().Destroy();
}

void SkillEffect::SpawnForAll() {
    Network::Of(world()).server.Spawn(object());
}

Vec2 SkillEffect::EffectMountOf(const Entity& entity) {
    return entity.skills && entity.skills->effectMount ? entity.skills->effectMount->position() : entity.position();
}

float SkillEffect::EffectMountRotationOf(const Entity& entity) {
    return entity.skills && entity.skills->effectMount ? entity.skills->effectMount->rotation()
                                                       : entity.object().rotation();
}

World& SkillEffect::WorldOf(const Entity& entity) {
    return entity.world();
}

// The target is taken at this moment, so a caster who picks another one later does not redirect
// the effect.
void SkillEffect::Aim(SkillEffect& effect, Entity& from) {
    effect.caster = Ref<Entity>{&from};
    effect.target = from.target.value();
}

void SkillHit::Deal(Entity& caster, Entity& victim) const {
    Combat& combat = *caster.combat;
    // The division comes last and drops the fraction: with damage 5, a combat damage of 33 and a
    // rate of 150, 4950 / 100 gives 49 and the hit is 54.
    const int32_t amount = WrapAdd(damage, WrapMultiply(combat.damage(), damageRate) / 100);
    combat.DealDamageAt(victim, amount, stunChance, stunTime);
}

bool ProjectileContact(Entity* caster, Collider& other, const SkillHit& hit, bool through) {
    // Zones, the senses of monsters and other areas are no obstacle and no body.
    if (other.isTrigger) return false;
    Entity* entity = other.object().GetInParents<Entity>();
    // Walls and other solid things that are no creature stop it.
    if (!entity) return true;
    // A creature is struck on its body alone, which is one circle.
    if (typeid(other) != typeid(CircleCollider) || !caster || entity == caster || !caster->CanAttack(*entity)) {
        return false;
    }
    // A body without health takes no hit, yet it still stops a shot that does not go through.
    if (entity->health->current() > 0) hit.Deal(*caster, *entity);
    return !through;
}

}  // namespace qinglan
