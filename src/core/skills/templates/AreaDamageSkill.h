// One hit on every creature the caster may attack within a circle, a square or a sector around the caster, the
// caster's target or the point the caster aims at.
#pragma once

#include <vector>

#include "core/skills/templates/DamageSkill.h"
#include "platform/base/Names.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Collider;
class OneTimeTargetSkillEffect;

enum class AreaShapeType : int32_t { circle = 0, box = 1, sector = 2 };
enum class AreaCenterType : int32_t { self = 0, mouse = 1, target = 2 };

constexpr auto NamesOf(AreaShapeType) {
    return std::array{Named{AreaShapeType::circle, "circle"}, Named{AreaShapeType::box, "box"},
                      Named{AreaShapeType::sector, "sector"}};
}

constexpr auto NamesOf(AreaCenterType) {
    return std::array{Named{AreaCenterType::self, "self"}, Named{AreaCenterType::mouse, "mouse"},
                      Named{AreaCenterType::target, "target"}};
}

class AreaDamageSkill : public DamageSkill {
public:
    AreaShapeType areaShapeType = AreaShapeType::circle;
    AreaCenterType areaCenterType = AreaCenterType::self;
    Prefab<OneTimeTargetSkillEffect> effect;
    LinearFloat effectRange;
    float angle = 0;  // the full opening of a sector, in degrees

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity& caster) const override;

    Vec2 GetCenter(const Entity& caster) const;
    std::vector<Collider*> GetCollider2Ds(const Entity& caster, Vec2 center, float range) const;
    bool JudgeAngle(Vec2 direction, const Entity& caster, const Entity& candidate) const;
    void DealDamage(Entity& caster, int skillLevel, Entity& candidate) const;
};

}  // namespace qinglan
