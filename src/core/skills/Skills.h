// A creature's skills and active buffs, the skill it is casting, and the server's steps of a cast: start, finish of
// the cast, finish of the skill, cancellation and buff upkeep. The kinds' state machines decide when each step comes.
// Learned passive skills and buffs make it a bonus source too. Each kind of creature has its own subclass.
#pragma once

#include <vector>

#include "core/shared/CoreEvents.h"
#include "core/skills/Skill.h"
#include "core/vitals/Bonuses.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class BonusSkill;
class Energy;
class Entity;
class Health;
class Mana;
struct LinearFloat;
struct LinearInt;

class Skills : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    Ref<Entity> entity;
    Ref<Health> health;
    Ref<Mana> mana;
    std::vector<const ScriptableSkill*> skillTemplates;
    SyncList<Skill> skills{this};
    SyncList<Buff> buffs{this};  // in the order they were first given
    Ref<Object> effectMount;  // where skill effect objects appear
    SkillEvent onSkillCastStarted;
    SkillEvent onSkillCastFinished;
    SkillEvent onSkillFinished;
    Synced<int32_t> currentSkill{this, -1};  // requested or running; -1 for none
    bool casting = false;  // the server's: the cast time is running
    bool finishing = false;  // the server's: the cast has started and the skill is not applied yet

    Rpc<Skill> RpcCastStarted{this, "RpcCastStarted", &Skills::CastStarted};
    Rpc<Skill> RpcCastFinished{this, "RpcCastFinished", &Skills::CastFinished};
    Rpc<Skill> RpcSkillFinished{this, "RpcSkillFinished", &Skills::SkillFinished};

    void Describe(Fields& f) override;
    void OnStartServer() override;
    void Update() override;
    void OnStirred() override { SetUpdating(Phase::Update, true); }

    int GetSkillIndexByName(std::string_view skillName) const;
    int GetBuffIndexByName(std::string_view buffName) const;

    bool CastCheckSelf(const Skill& skill, bool checkSkillReady = true) const;
    bool CastCheckTarget(const Skill& skill) const;
    bool CastCheckDistance(const Skill& skill, Vec2& destination) const;

    // Each is given the caller's copy of skills[currentSkill] and writes its changes back there.
    void StartCast(Skill skill);
    void FinishCast(Skill skill);
    void FinishSkill(Skill skill);
    void CancelCast(bool resetCurrentSkill = true);

    // A buff of the same name is replaced in place, even by a weaker or shorter one.
    void AddOrRefreshBuff(const Buff& buff);
    void CleanupBuffs();
    void OnDeath();

    // The direction a skill is applied in: where the creature looks.
    virtual Vec2 SkillDirection() const;

    int32_t GetHealthBonus() const override;
    int32_t GetHealthRecoveryBonus() const override;
    float GetHealthBonusPercent() const override;
    int32_t GetManaBonus() const override;
    int32_t GetManaRecoveryBonus() const override;
    float GetManaBonusPercent() const override;
    // The passive skills and the buffs count only while they are in their lists, so the lists' changes are theirs.
    void TellOnChange(Energy& pool) override;
    int32_t GetATKBonus() const override;
    int32_t GetDefenseBonus() const override;
    int32_t GetPATKBonus() const override;
    int32_t GetMATKBonus() const override;
    float GetCriticalChanceBonus() const override;
    float GetBlockChanceBonus() const override;
    float GetStunChanceBonus() const override;
    float GetAntiBlockPercentBonus() const override;
    float GetAntiCritPercentBonus() const override;
    float GetAntiStunPercentBonus() const override;
    int32_t GetCritDamageBonus() const override;
    int32_t GetBlockStrengthBonus() const override;
    int32_t GetAccuracyBonus() const override;
    int32_t GetDodgeBonus() const override;
    float GetATKBonusPercent() const override;
    float GetPATKBonusPercent() const override;
    float GetMATKBonusPercent() const override;
    float GetDefenseBonusPercent() const override;
    int32_t GetWeaponProficiency() const override;
    float GetStaminaBonusPercent() const;
    float GetPotionBonusPercent() const;
    float GetExpBonusPercent() const;

protected:
    Skills() = default;

    // One record for each template, in their order, all at this level: the skills of creatures that nobody trains.
    void LearnEveryTemplateAt(int32_t level);
    // The first skill after `lastSkill`, wrapping round, that could be cast now; -1 when none could.
    int NextReadySkillAfter(int lastSkill) const;
    // The reach of the requested skill; 0 without one.
    float CastRangeOfCurrentSkill() const;

private:
    void CastStarted(const Skill& skill);
    void CastFinished(const Skill& skill);
    void SkillFinished(const Skill& skill);

    // Learned passive skills, then every buff, expired or not.
    int32_t Sum(LinearInt BonusSkill::*field) const;
    float Sum(LinearFloat BonusSkill::*field) const;
    float PercentSum(LinearInt BonusSkill::*field) const;
    int32_t RecoverySum(LinearInt BonusSkill::*flat, LinearFloat BonusSkill::*fraction, int32_t maximum) const;

    // Whether the cast that is finishing passed its final checks and was paid for; only such a cast is applied.
    bool _castPaid = false;
};

}  // namespace qinglan
