// A skill as authored: a template of one kind in a small family tree. A learned Skill holds only its hash and level;
// the caster's Skills component calls these operations while casting.
#pragma once

#include <string>

#include "core/shared/PerLevel.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Asset.h"
#include "platform/view/Sound.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Entity;
class PassiveSkill;

class ScriptableSkill : public Asset {
public:
    std::string skillName;
    bool followupDefaultAttack = false;
    std::string toolTip;
    Sprite image;
    bool learnDefault = false;
    bool showCastBar = false;
    bool cancelCastIfTargetDied = false;
    bool allowMovement = false;
    const ScriptableSkill* predecessor = nullptr;
    int32_t predecessorLevel = 1;
    std::string requiredWeaponCategory;
    LinearInt requiredLevel;
    LinearInt requiredSkillExperience;
    int32_t maxLevel = 1;
    LinearInt manaCosts;
    LinearFloat castTime;
    LinearFloat effectTime;
    LinearFloat cooldown;
    LinearFloat castRange;
    AudioClip castSound;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    // Every kind of skill shares one registry.
    std::string family() const override { return "ScriptableSkill"; }
    std::string DuplicateNameError() const override;

    // Whether the caster holds a weapon of the category that the skill asks for.
    bool CheckWeapon(const Entity& caster) const;

    virtual bool CheckSelf(Entity& caster, int skillLevel) const;
    virtual bool CheckTarget(Entity& caster) const = 0;
    virtual bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const = 0;
    virtual void Apply(Entity& caster, int skillLevel, Vec2 direction) const = 0;
    virtual void SpawnEffect(Entity& caster) const = 0;
    virtual void OnCastStarted(Entity& caster) const;
    virtual void OnCastFinished(Entity&) const {}
    virtual void OnSkillFinished(Entity&) const {}
    virtual std::string ToolTip(int skillLevel, bool showRequirements = false) const;

    // The skill as a passive one, whose bonuses hold while it is learned; none for the other kinds. The bonuses are
    // summed for every creature in every frame and at every recovery, so the kind answers this itself.
    virtual const PassiveSkill* AsPassive() const { return nullptr; }

protected:
    // Whether the caster stands within cast range of the other, edge to edge; the destination is the point of the
    // other's bounds nearest to the caster, or where the caster stands when there is no other.
    bool CheckReach(const Entity& caster, const Entity* other, int skillLevel, Vec2& destination) const;
};

}  // namespace qinglan
