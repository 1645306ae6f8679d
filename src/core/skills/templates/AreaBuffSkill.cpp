#include "core/skills/templates/AreaBuffSkill.h"

#include <array>

#include "core/entity/Entity.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/SkillTargets.h"

namespace qinglan {
namespace {

// Shared by every template of the kind, on the frame thread, so that a cast allocates nothing.
constexpr size_t queryCapacity = 10'000;
std::array<Collider*, queryCapacity> colliders;
std::array<Entity*, queryCapacity> kin;

}  // namespace

bool AreaBuffSkill::CheckTarget(Entity& caster) const {
    caster.target = Ref<Entity>{&caster};
    return true;
}

bool AreaBuffSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = caster.position();
    return true;
}

void AreaBuffSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    const int count = SkillTargets::KinAround(caster, castRange.Get(skillLevel), colliders, kin);
    for (Entity* entity : std::span{kin}.first(static_cast<size_t>(count))) {
        if (entity->skills) entity->skills->AddOrRefreshBuff(Buff{*this, skillLevel, caster.now()});
        // One glow at the caster for each creature it reached.
        SpawnEffect(caster);
    }
}

}  // namespace qinglan
