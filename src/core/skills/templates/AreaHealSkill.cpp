#include "core/skills/templates/AreaHealSkill.h"

#include <array>

#include "core/entity/Entity.h"
#include "core/skills/templates/SkillTargets.h"

namespace qinglan {
namespace {

constexpr size_t queryCapacity = 10'000;
std::array<Collider*, queryCapacity> colliders;
std::array<Entity*, queryCapacity> kin;

}  // namespace

bool AreaHealSkill::CheckTarget(Entity& caster) const {
    caster.target = Ref<Entity>{&caster};
    return true;
}

bool AreaHealSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = caster.position();
    return true;
}

void AreaHealSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    const int count = SkillTargets::KinAround(caster, castRange.Get(skillLevel), colliders, kin);
    for (Entity* entity : std::span{kin}.first(static_cast<size_t>(count))) {
        Heal(*entity, skillLevel);
        SpawnEffect(caster);
    }
}

}  // namespace qinglan
