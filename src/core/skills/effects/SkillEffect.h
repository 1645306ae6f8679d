// The visible and moving part of a skill: a networked object that the server makes at the end of a cast, spawns for
// every observer and destroys again. The skill sets whom it came from and whom it is aimed at before it is spawned,
// so observers have both with its first state. Every damage decision is the server's; clients only move it alike.
#pragma once

#include <cstdint>

#include "core/shared/CoreEvents.h"
#include "platform/replication/Synced.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/World.h"

namespace qinglan {

class Collider;
class Entity;

class SkillEffect : public Replicated {
public:
    Synced<Ref<Entity>> target{this};
    Synced<Ref<Entity>> caster{this};

    void Describe(Fields& f) override;

    // Removes it on the server and on every client.
    void Destory();

    // Made from its template with the caster and the caster's target, not spawned yet.
    template <class T>
    static T& Make(const Prefab<T>& prefab, Entity& from, Vec2 position, float rotation = 0);
    // To every observer, with all that was set on it.
    void SpawnForAll();

    // The caster's effect mount, or where the caster stands when it has none.
    static Vec2 EffectMountOf(const Entity& entity);
    static float EffectMountRotationOf(const Entity& entity);

private:
    static World& WorldOf(const Entity& entity);
    static void Aim(SkillEffect& effect, Entity& from);
};

// The figures of a damaging skill at the level it was cast, carried by the effect that does the damage.
struct SkillHit {
    int32_t damage = 1;
    int32_t damageRate = 100;
    float stunChance = 0;
    float stunTime = 0;

    // The caster's roll of the moment, raised by the skill's figures, dealt through the caster's combat.
    void Deal(Entity& caster, Entity& victim) const;
};

// What a damaging effect does when a collider enters it. True when the effect is to be destroyed.
bool ProjectileContact(Entity* caster, Collider& other, const SkillHit& hit, bool through = false);

template <class T>
T& SkillEffect::Make(const Prefab<T>& prefab, Entity& from, Vec2 position, float rotation) {
    T& effect = WorldOf(from).Instantiate(prefab, position, rotation);
    Aim(effect, from);
    return effect;
}

}  // namespace qinglan
