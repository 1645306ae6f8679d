/*
 * Strikes whatever the caster may attack inside an area. CheckTarget may write the caster's
 * target, and GetCenter then reads it for the distance check, the search for bodies and the place
 * of the effect, so all three follow one rule. Apply gathers colliders by shape, filters them down
 * to attackable creatures and hits each one that is left.
 */
#include "core/skills/templates/AreaDamageSkill.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/entity/Player.h"
#include "core/skills/effects/OneTimeTargetSkillEffect.h"
#include "core/skills/templates/SkillTargets.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float tooShortForAnAngle = 1e-15f;

}  // namespace

void AreaDamageSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("areaShapeType", areaShapeType);
    f.value("areaCenterType", areaCenterType);
    f.value("effect", effect);
    f.value("effectRange", effectRange);
    f.value("angle", angle);
}

// Only the base value is tested, and the whole of castRange is copied, so any growth by level
// comes along with it.
void AreaDamageSkill::OnValidate(Validation& check) {
    DamageSkill::OnValidate(check);
    // An area without a range of its own reaches as far as the skill.
    if (effectRange.baseValue == 0) effectRange = castRange;
}

Vec2 AreaDamageSkill::GetCenter(const Entity& caster) const {
    const Entity* target = caster.target.get();
    switch (areaCenterType) {
        case AreaCenterType::target: return target ? target->position() : caster.position();
        case AreaCenterType::mouse:
            if (target == &caster) {
                // Only a player aims; any other caster aiming at itself strikes around itself.
                const auto* player = dynamic_cast<const Player*>(&caster);
                // The point aimed at counts only while the player targets itself; with another
                // creature as target, the area lies on that creature.
                return player ? player->mousePosition : caster.position();
            }
            return target ? target->position() : caster.position();
        case AreaCenterType::self: break;
    }
    return caster.position();
}

bool AreaDamageSkill::CheckTarget(Entity& caster) const {
    if (areaCenterType == AreaCenterType::target) return caster.target && caster.CanAttack(*caster.target);
    // Without a target the caster becomes its own, which is the case in which GetCenter uses the
    // player's aimed point. An existing target is kept, whether or not it can be attacked.
    if (!caster.target) caster.target = Ref<Entity>{&caster};
    return true;
}

bool AreaDamageSkill::CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const {
    if (areaCenterType == AreaCenterType::target)
        return CheckReach(caster, caster.target.get(), skillLevel, destination);
    // Centred on the caster itself, the distance is 0 and passes with any range that is not
    // negative.
    destination = GetCenter(caster);
    return Distance(caster.position(), destination) <= castRange.Get(skillLevel);
}

std::vector<Collider*> AreaDamageSkill::GetCollider2Ds(const Entity& caster, Vec2 center, float range) const {
    Physics& physics = Physics::Of(caster.world());
    // Range is half a side: 3 asks for a box of 6 by 6. A sector takes the circle below and is
    // narrowed by JudgeAngle in Apply.
    if (areaShapeType == AreaShapeType::box) return physics.OverlapBox(center, {2 * range, 2 * range});
    return physics.OverlapCircle(center, range);
}

// Compares the angle off the given direction with half the opening. For direction (1, 0) and a
// candidate one step right and one up, the cosine is about 0.707 and the angle 45 degrees: an
// opening of 120 allows 60 and takes it in, one of 80 allows 40 and leaves it out.
bool AreaDamageSkill::JudgeAngle(Vec2 direction, const Entity& caster, const Entity& candidate) const {
    const Vec2 toCandidate = candidate.position() - caster.position();
    const float lengths = std::sqrt(SquaredLength(direction) * SquaredLength(toCandidate));
    // A candidate where the caster stands is straight ahead.
    float between = 0;
    if (!(lengths < tooShortForAnAngle)) {
        // Rounding can carry the quotient slightly past 1, where acos has no result; the clamp
        // keeps it in range.
        const float cosine = std::clamp(glm::dot(direction, toCandidate) / lengths, -1.0f, 1.0f);
        between = Degrees(std::acos(cosine));
    }
    return between <= angle / 2;
}

void AreaDamageSkill::DealDamage(Entity& caster, int skillLevel, Entity& candidate) const {
    Hit(caster, skillLevel, candidate);
}

void AreaDamageSkill::Apply(Entity& caster, int skillLevel, Vec2 direction) const {
    const Vec2 center = GetCenter(caster);
    // Every body is struck: a creature is one circle, and other shapes are no creature's body.
    for (Collider* collider : GetCollider2Ds(caster, center, effectRange.Get(skillLevel))) {
        if (collider->isTrigger || typeid(*collider) != typeid(CircleCollider)) continue;
        Entity* candidate = collider->object().GetInParents<Entity>();
        if (!candidate || !caster.CanAttack(*candidate)) continue;
        // The angle is seen from the caster even when the circle lies around another point.
        if (areaShapeType == AreaShapeType::sector && !JudgeAngle(direction, caster, *candidate)) continue;
        DealDamage(caster, skillLevel, *candidate);
    }
}

void AreaDamageSkill::SpawnEffect(Entity& caster) const {
    if (!effect) return;
    SkillEffect::Make(effect, caster, GetCenter(caster)).SpawnForAll();
}

}  // namespace qinglan
