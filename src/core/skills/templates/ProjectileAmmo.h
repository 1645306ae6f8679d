// The ammunition that the projectile kinds ask of a player whose weapon needs it: one unit per cast, taken from the
// first worn slot that holds it.
#pragma once

namespace qinglan {

class Entity;
class ScriptableSkill;

namespace ProjectileAmmo {

bool HasRequiredWeaponAndAmmo(const ScriptableSkill& skill, const Entity* caster);
void ConsumeRequiredWeaponsAmmo(const ScriptableSkill& skill, Entity* caster);

}  // namespace ProjectileAmmo

}  // namespace qinglan
