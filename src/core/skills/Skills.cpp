/*
 * Runs a creature's casts on the server and adds up what its passive skills and buffs are worth. A
 * cast goes through StartCast, FinishCast and FinishSkill, or is broken off by CancelCast. The
 * steps work on a copy of the skill and write changed times back to the list at currentSkill, so
 * that index must not move during a cast. _castPaid carries the result of FinishCast's checks over
 * to FinishSkill. The bonus getters go through Sum, PercentSum or RecoverySum, which walk both
 * lists anew on each call.
 */
#include "core/skills/Skills.h"

#include "core/entity/Entity.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// A cast's mana grows with the caster's level: half as much again at level 75, twice as much at 150.
constexpr float manaCostLevelScale = 150;

}  // namespace

void Skills::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("entity", entity);
    f.link("health", health);
    // A creature may lack mana: FinishCast then charges nothing, and GetManaRecoveryBonus reckons
    // with a maximum of 0.
    f.optionalLink("mana", mana);
    f.value("skillTemplates", skillTemplates);
    f.value("effectMount", effectMount);
    f.value("onSkillCastStarted", onSkillCastStarted);
    f.value("onSkillCastFinished", onSkillCastFinished);
    f.value("onSkillFinished", onSkillFinished);
    f.listener("OnDeath", &Skills::OnDeath);
}

void Skills::OnStartServer() {
    // Without a buff the update has nothing to end; the first one given brings it back.
    buffs.onChanged.AddListener(*this, [this](int, const Buff&, const Buff&) { SetUpdating(Phase::Update, true); });
}

// Switches itself off whenever there is nothing to time out. A change in the buff list or
// OnStirred switches it on again.
void Skills::Update() {
    if (!isServer()) return;
    // Expired buffs keep counting until the first frame in which the creature is worth updating; until then there is
    // nothing to do, and the creature's being seen or hidden is news that ends the rest.
    if (!entity || !entity->IsWorthUpdating()) {
        Rest();
        SetUpdating(Phase::Update, false);
    } else if (buffs.empty()) {
        SetUpdating(Phase::Update, false);
    } else {
        CleanupBuffs();
    }
}

int Skills::GetSkillIndexByName(std::string_view skillName) const {
    return skills.FindIndex([&](const Skill& skill) { return skill.name() == skillName; });
}

// AddOrRefreshBuff takes -1 to mean that the creature does not have the buff yet. Names stay
// unique in the list as long as buffs come in through that method.
int Skills::GetBuffIndexByName(std::string_view buffName) const {
    return buffs.FindIndex([&](const Buff& buff) { return buff.name() == buffName; });
}

// Needs entity to be set, as do the two checks below. NextReadySkillAfter asks for readiness as
// well, since it looks for a skill that could start at once.
bool Skills::CastCheckSelf(const Skill& skill, bool checkSkillReady) const {
    return skill.CheckSelf(*entity, checkSkillReady);
}

bool Skills::CastCheckTarget(const Skill& skill) const {
    return skill.CheckTarget(*entity);
}

bool Skills::CastCheckDistance(const Skill& skill, Vec2& destination) const {
    return skill.CheckDistance(*entity, destination);
}

// The caller must have set currentSkill to this skill's index. The effect time follows the cast
// time: a skill with a cast time of 2 and an effect time of 0.5, started at 100, gets the end
// times 102 and 102.5.
void Skills::StartCast(Skill skill) {
    if (!ServerOnly("System.Void Skills::StartCast(Skill)")) return;
    const double t = now();
    skill.castTimeEnd = t + skill.castTime();
    skill.effectTimeEnd = t + skill.castTime() + skill.effectTime();
    skills.Set(currentSkill, skill);
    casting = true;
    finishing = true;
    // Forgets any earlier payment, so that this cast cannot be applied on the strength of the last
    // one if its own checks fail.
    _castPaid = false;
    RpcCastStarted(skill);
}

// Casting ends whatever the checks say, but finishing stays set until FinishSkill or CancelCast.
// When a check fails there is no effect object, no mana cost, no cooldown and no remote call, and
// _castPaid stays false.
void Skills::FinishCast(Skill skill) {
    if (!ServerOnly("System.Void Skills::FinishCast(Skill)")) return;
    casting = false;
    // Still within its own cast time, so readiness is not asked again; nor is the distance.
    if (!skill.CheckSelf(*entity, false) || !skill.CheckTarget(*entity)) return;

    skill.SpawnEffect(*entity);
    RpcCastFinished(skill);
    if (mana) {
        const auto casterLevel = static_cast<float>(entity->level->current.value());
        // The scaled cost loses its fraction: 25 mana at level 10 gives 25 * (10 / 150 + 1), about
        // 26.67, and 26 is charged.
        const int32_t cost = Truncate(static_cast<float>(skill.manaCosts()) * (casterLevel / manaCostLevelScale + 1));
        mana->SetCurrent(WrapSubtract(mana->current(), cost));
    }
    // The cooldown runs from the end of the cast.
    skill.cooldownEnd = now() + skill.cooldown();
    // The skill is a copy, so the cooldown counts only once it is written back to the list.
    skills.Set(currentSkill, skill);
    _castPaid = true;
}

// The target is looked up now, not remembered from the start of the cast. If it is gone by this
// time, a paid cast is not applied and its mana and cooldown stay spent.
void Skills::FinishSkill(Skill skill) {
    if (!ServerOnly("System.Void Skills::FinishSkill(Skill)")) return;
    finishing = false;
    // A cast whose final checks failed cost nothing, so it does nothing either.
    if (_castPaid && entity && entity->target.value()) skill.Apply(*entity, SkillDirection());
    _castPaid = false;
    // Sent for a failed cast too, so the clients hear of the end of every cast that gets this far.
    RpcSkillFinished(skill);
}

void Skills::CancelCast(bool resetCurrentSkill) {
    if (!ServerOnly("System.Void Skills::CancelCast(System.Boolean)")) return;
    if (currentSkill == -1) return;
    // Both end times move into the past; the cooldown is left alone, so a cancelled cast costs nothing.
    Skill skill = skills[currentSkill];
    const double t = now();
    // With a cast time of 2 and an effect time of 0.5, a cancellation at 100 leaves the end times
    // 98 and 97.5.
    skill.castTimeEnd = t - skill.castTime();
    skill.effectTimeEnd = t - skill.castTime() - skill.effectTime();
    skills.Set(currentSkill, skill);
    // Must come after the write above, which still needs the index.
    if (resetCurrentSkill) currentSkill = -1;
    casting = false;
    finishing = false;
    // After FinishCast the mana and cooldown are already spent and stay so. Clearing this keeps a
    // later FinishSkill from applying the skill all the same.
    _castPaid = false;
}

void Skills::AddOrRefreshBuff(const Buff& buff) {
    const int index = GetBuffIndexByName(buff.name());
    if (index == -1) {
        buffs.Add(buff);
    } else {
        buffs.Set(index, buff);
    }
}

// The clock is read once, so all buffs are judged at the same moment. The test for exactly 0 needs
// BuffTimeRemaining to stop at 0 instead of going negative after the buff's end.
void Skills::CleanupBuffs() {
    const double t = now();
    buffs.RemoveIf([t](const Buff& buff) { return buff.BuffTimeRemaining(t) == 0; });
}

// Buffs marked remainAfterDeath survive. The running cast does not, and its request is dropped
// with it.
void Skills::OnDeath() {
    if (!ServerOnly("System.Void Skills::OnDeath()")) return;
    buffs.RemoveIf([](const Buff& buff) { return !buff.remainAfterDeath(); });
    CancelCast(true);
}

// The records are built aside and then replace the whole list, so nothing of the former skills,
// such as a running cooldown, is kept. The templates must not be null.
void Skills::LearnEveryTemplateAt(int32_t level) {
    std::vector<Skill> learned;
    learned.reserve(skillTemplates.size());
    for (const ScriptableSkill* data : skillTemplates) {
        Skill skill{*data, now()};
        skill.level = level;  // whatever the template says of learning by default
        learned.push_back(skill);
    }
    skills.Assign(std::move(learned));
}

int Skills::NextReadySkillAfter(int lastSkill) const {
    const int count = skills.size();
    for (int i = 0; i < count; ++i) {
        // With four skills and lastSkill 3 the order is 0, 1, 2, 3, so the last skill used is
        // tried last. Adding count before the second remainder keeps the index from going negative
        // for a lastSkill below -1. An empty list never reaches the division.
        const int index = ((lastSkill + 1 + i) % count + count) % count;
        if (CastCheckSelf(skills[index], true)) return index;
    }
    return -1;
}

float Skills::CastRangeOfCurrentSkill() const {
    return skills.Has(currentSkill) ? skills[currentSkill].castRange() : 0;
}

Vec2 Skills::SkillDirection() const {
    return entity->lookDirection;
}

// This and the two handlers below are what the remote calls run. On a creature already dead they
// do nothing; otherwise the skill's own hook comes before the listeners.
void Skills::CastStarted(const Skill& skill) {
    if (health->current() <= 0) return;
    skill.data().OnCastStarted(*entity);
    onSkillCastStarted.Invoke(skill);
}

void Skills::CastFinished(const Skill& skill) {
    if (health->current() <= 0) return;
    skill.data().OnCastFinished(*entity);
    onSkillCastFinished.Invoke(skill);
}

void Skills::SkillFinished(const Skill& skill) {
    if (health->current() <= 0) return;
    skill.data().OnSkillFinished(*entity);
    onSkillFinished.Invoke(skill);
}

// The bonuses. A passive skill counts from level 1; a buff counts at its own level until it is cleaned up.

namespace {

// Null stands both for a skill not learned yet and for one that is not passive, so the sums need
// only one test.
const PassiveSkill* LearnedPassive(const Skill& skill) {
    if (skill.level <= 0) return nullptr;
    return skill.data().AsPassive();
}

}  // namespace

// The member pointer lets one loop serve many bonuses, and the field's type picks between this
// overload and the float one.
int32_t Skills::Sum(LinearInt BonusSkill::*field) const {
    int32_t passive = 0;
    for (const Skill& skill : skills) {
        if (const PassiveSkill* data = LearnedPassive(skill))
            passive = WrapAdd(passive, (data->*field).Get(skill.level));
    }
    int32_t buffed = 0;
    for (const Buff& buff : buffs) buffed = WrapAdd(buffed, (buff.data().*field).Get(buff.level));
    return WrapAdd(passive, buffed);
}

// Passives and buffs are totalled apart and then joined. Float addition depends on its order, so a
// single running total could differ in the last digits.
float Skills::Sum(LinearFloat BonusSkill::*field) const {
    float passive = 0;
    for (const Skill& skill : skills) {
        if (const PassiveSkill* data = LearnedPassive(skill)) passive += (data->*field).Get(skill.level);
    }
    float buffed = 0;
    for (const Buff& buff : buffs) buffed += (buff.data().*field).Get(buff.level);
    return passive + buffed;
}

// For percentages kept as whole numbers. The sum is not divided by 100: a passive worth 5 and a
// buff worth 10 give 15, not 0.15.
float Skills::PercentSum(LinearInt BonusSkill::*field) const {
    float passive = 0;
    for (const Skill& skill : skills) {
        if (const PassiveSkill* data = LearnedPassive(skill)) {
            passive += static_cast<float>((data->*field).Get(skill.level));
        }
    }
    float buffed = 0;
    for (const Buff& buff : buffs) buffed += static_cast<float>((buff.data().*field).Get(buff.level));
    return passive + buffed;
}

// The per-second fractions are of the pool's maximum, each part rounded on its own.
int32_t Skills::RecoverySum(LinearInt BonusSkill::*flat, LinearFloat BonusSkill::*fraction, int32_t maximum) const {
    int32_t passiveFlat = 0;
    float passiveFraction = 0;
    for (const Skill& skill : skills) {
        if (const PassiveSkill* data = LearnedPassive(skill)) {
            passiveFlat = WrapAdd(passiveFlat, (data->*flat).Get(skill.level));
            passiveFraction += (data->*fraction).Get(skill.level);
        }
    }
    int32_t buffFlat = 0;
    float buffFraction = 0;
    for (const Buff& buff : buffs) {
        const BuffSkill& data = buff.data();
        buffFlat = WrapAdd(buffFlat, (data.*flat).Get(buff.level));
        buffFraction += (data.*fraction).Get(buff.level);
    }
    const auto ofMaximum = static_cast<float>(maximum);
    // With a maximum of 130 and a fraction of 0.01 from each side, each part is 1.3 and rounds to
    // 1, which makes 2. Rounding them together would turn 2.6 into 3.
    const int32_t total = WrapAdd(WrapAdd(passiveFlat, buffFlat), RoundChecked(passiveFraction * ofMaximum));
    return WrapAdd(total, RoundChecked(buffFraction * ofMaximum));
}

void Skills::TellOnChange(Energy& pool) {
    pool.Watch(skills);
    pool.Watch(buffs);
}

int32_t Skills::GetHealthBonus() const {
    return Sum(&BonusSkill::healthMaxBonus);
}
int32_t Skills::GetHealthRecoveryBonus() const {
    return RecoverySum(&BonusSkill::healthPerSecondBonus, &BonusSkill::healthPercentPerSecondBonus, health->max());
}
float Skills::GetHealthBonusPercent() const {
    return PercentSum(&BonusSkill::healthBonusPercent);
}
int32_t Skills::GetManaBonus() const {
    return Sum(&BonusSkill::manaMaxBonus);
}
int32_t Skills::GetManaRecoveryBonus() const {
    // Without mana the fractions come to nothing and only the flat bonuses are left.
    return RecoverySum(&BonusSkill::manaPerSecondBonus, &BonusSkill::manaPercentPerSecondBonus, mana ? mana->max() : 0);
}
float Skills::GetManaBonusPercent() const {
    return PercentSum(&BonusSkill::manaBonusPercent);
}
// One field raises all three attack values.
int32_t Skills::GetATKBonus() const {
    return Sum(&BonusSkill::damageBonus);
}
int32_t Skills::GetDefenseBonus() const {
    return Sum(&BonusSkill::defenseBonus);
}
int32_t Skills::GetPATKBonus() const {
    return Sum(&BonusSkill::damageBonus);
}
int32_t Skills::GetMATKBonus() const {
    return Sum(&BonusSkill::damageBonus);
}
float Skills::GetCriticalChanceBonus() const {
    return Sum(&BonusSkill::criticalChanceBonus);
}
float Skills::GetBlockChanceBonus() const {
    return Sum(&BonusSkill::blockChanceBonus);
}
float Skills::GetStunChanceBonus() const {
    return Sum(&BonusSkill::stunChanceBonus);
}
// This field and those of the next two getters are LinearFloat, so they take the float Sum and not
// PercentSum, whatever the getters' names suggest.
float Skills::GetAntiBlockPercentBonus() const {
    return Sum(&BonusSkill::loweringBlockChanceBonus);
}
float Skills::GetAntiCritPercentBonus() const {
    return Sum(&BonusSkill::loweringCriticalChanceBonus);
}
float Skills::GetAntiStunPercentBonus() const {
    return Sum(&BonusSkill::loweringStunChanceBonus);
}
int32_t Skills::GetCritDamageBonus() const {
    return Sum(&BonusSkill::critDamage);
}
int32_t Skills::GetBlockStrengthBonus() const {
    return Sum(&BonusSkill::blockStrength);
}
int32_t Skills::GetAccuracyBonus() const {
    return Sum(&BonusSkill::accuracyBonus);
}
int32_t Skills::GetDodgeBonus() const {
    return Sum(&BonusSkill::dodgeBonus);
}
float Skills::GetATKBonusPercent() const {
    return PercentSum(&BonusSkill::ATKBonusPercent);
}
float Skills::GetPATKBonusPercent() const {
    return PercentSum(&BonusSkill::PATKBonusPercent);
}
float Skills::GetMATKBonusPercent() const {
    return PercentSum(&BonusSkill::MATKBonusPercent);
}
float Skills::GetDefenseBonusPercent() const {
    return PercentSum(&BonusSkill::defenseBonusPercent);
}
int32_t Skills::GetWeaponProficiency() const {
    return Sum(&BonusSkill::weaponProficiency);
}
float Skills::GetStaminaBonusPercent() const {
    return PercentSum(&BonusSkill::staminaBonusPercent);
}
// A LinearFloat again, unlike the stamina and experience percentages beside it, which are whole
// numbers.
float Skills::GetPotionBonusPercent() const {
    return Sum(&BonusSkill::potionBonusPercent);
}
float Skills::GetExpBonusPercent() const {
    return PercentSum(&BonusSkill::expBonusPercent);
}

}  // namespace qinglan
