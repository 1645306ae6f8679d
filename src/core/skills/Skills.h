// A creature's skills and active buffs, the skill it is casting, and the server's steps of a cast: start, finish of
// the cast, finish of the skill, cancellation and buff upkeep. The kinds' state machines decide when each step comes.
// Passive skills and buffs make it a bonus source too.
#pragma once

#include <vector>

#include "core/shared/CoreEvents.h"
#include "core/skills/Skill.h"
#include "core/vitals/Bonuses.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Entity;
class Health;
class Mana;

class Skills : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    Ref<Entity> entity;
    Ref<Health> health;
    Ref<Mana> mana;
    std::vector<const ScriptableSkill*> skillTemplates;
    SyncList<Skill> skills{this};
    SyncList<Buff> buffs{this};
    Ref<Object> effectMount;
    SkillEvent onSkillCastStarted;
    SkillEvent onSkillCastFinished;
    SkillEvent onSkillFinished;
    Synced<int32_t> currentSkill{this, -1};
    bool casting = false;
    bool finishing = false;

    Rpc<Skill> RpcCastStarted{this, "RpcCastStarted", &Skills::CastStarted};
    Rpc<Skill> RpcCastFinished{this, "RpcCastFinished", &Skills::CastFinished};
    Rpc<Skill> RpcSkillFinished{this, "RpcSkillFinished", &Skills::SkillFinished};

    void Describe(Fields& f) override;

    int GetSkillIndexByName(std::string_view skillName) const;
    int GetBuffIndexByName(std::string_view buffName) const;

    bool CastCheckSelf(const Skill& skill, bool checkSkillReady = true) const;
    bool CastCheckTarget(const Skill& skill) const;
    bool CastCheckDistance(const Skill& skill, Vec2& destination) const;

    void StartCast(Skill skill);
    void FinishCast(Skill skill);
    void FinishSkill(Skill skill);
    void CancelCast(bool resetCurrentSkill = true);

    void AddOrRefreshBuff(const Buff& buff);
    void CleanupBuffs();
    void OnDeath();

    // The direction a skill is applied in.
    virtual Vec2 currentSkillDirection() const;

private:
    void CastStarted(const Skill& skill);
    void CastFinished(const Skill& skill);
    void SkillFinished(const Skill& skill);
};

}  // namespace qinglan
