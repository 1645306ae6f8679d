// Whom the buff and heal kinds reach: creatures of exactly the caster's own kind (players reach players, monsters
// monsters, pets pets), the caster itself included.
#pragma once

#include <span>
#include <vector>

namespace qinglan {

class Collider;
class Entity;

namespace SkillTargets {

// The buffers of one kind's area queries, one per world and made on first use, so that a cast allocates nothing.
template <class Kind>
struct KinQuery {
    static constexpr size_t capacity = 10'000;

    std::vector<Collider*> colliders = std::vector<Collider*>(capacity);
    std::vector<Entity*> kin = std::vector<Entity*>(capacity);
};

bool SameKind(const Entity& a, const Entity& b);

// The caster's target when the skill may reach it, else the caster when it may reach itself, else none.
Entity* CorrectedTarget(Entity& caster, bool canSelf, bool canOthers, bool canEnemies);

// The living creatures of the caster's kind whose colliders overlap the circle around the caster, each once, in the
// order found. Both buffers are the caller's, so that nothing is allocated; what does not fit is left out.
int KinAround(const Entity& caster, float radius, std::span<Collider*> colliders, std::span<Entity*> kin);

}  // namespace SkillTargets

}  // namespace qinglan
