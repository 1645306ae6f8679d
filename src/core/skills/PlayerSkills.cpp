#include "core/skills/PlayerSkills.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/shared/Utils.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Level.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// A kill this many levels away still pays its full skill experience.
constexpr int32_t fullRewardLevelDifference = 5;

}  // namespace

void PlayerSkills::Describe(Fields& f) {
    Skills::Describe(f);
    f.link("level", level);
    f.optionalLink("movement", movement);
    f.listener("OnKilledEnemy", &PlayerSkills::OnKilledEnemy);
}

// Buffs loaded with the character show their glow again. The glow is the player's own, whatever it targets.
void PlayerSkills::OnStartServer() {
    Skills::OnStartServer();
    const double t = now();
    // A copy: an effect object may refresh its buff as it is made.
    const std::vector<Buff> loaded = buffs.entries();
    for (const Buff& buff : loaded) {
        if (buff.BuffTimeRemaining(t) <= 0) continue;
        const Ref<Entity> previousTarget = entity->target;
        entity->target = entity;
        buff.data().SpawnEffect(*entity);
        entity->target = previousTarget;
    }
}

Player& PlayerSkills::player() const {
    return dynamic_cast<Player&>(*entity);
}

void PlayerSkills::TryUse(int32_t skillIndex, bool ignoreState) {
    if (!ClientOnly("System.Void PlayerSkills::TryUse(System.Int32,System.Boolean)")) return;
    Player& self = player();
    if (self.state() == EntityState::casting && !ignoreState) {
        self.pendingSkill = skillIndex;
        return;
    }
    const Skill skill = skills[skillIndex];
    if (!CastCheckSelf(skill, true)) return;
    if (!CastCheckTarget(skill)) return;

    Vec2 destination{};
    if (CastCheckDistance(skill, destination)) {
        // A skill on oneself keeps the old aim.
        if (self.target.value() && self.target.value().get() != &self) {
            self.castDirection =
                Utils::FreeVector2(self.target.value()->position() - self.position(), self.castDirection);
        }
        CmdUse(skillIndex, self.castDirection, self.mousePosition);
    } else {
        if (!movement) return;
        movement->Navigate(destination, skill.castRange() * self.attackToMoveRangeRatio);
        self.useSkillWhenCloser = skillIndex;
    }
}

bool PlayerSkills::AcceptsSkillCommands() const {
    const std::string& state = entity->state();
    return state == EntityState::idle || state == EntityState::moving || state == EntityState::casting;
}

void PlayerSkills::Use(int32_t skillIndex, Vec2 direction, Vec2 mousePosition) {
    if (!AcceptsSkillCommands()) return;
    if (!skills.Has(skillIndex)) return;
    const Skill& skill = skills[skillIndex];
    if (skill.level < 1 || !skill.IsReady(now())) return;
    if (!IsFinite(direction) || !IsFinite(mousePosition)) return;
    // A request while a cast runs would take over its timing, and skip the new skill's own cast, range, mana and
    // cooldown; so it waits for that cast's end. Dropping it would lose a key pressed while the client still saw the
    // player between two blows of a repeating attack.
    if (casting || finishing) {
        const double during = skills.Has(currentSkill) ? skills[currentSkill].castTimeEnd : 0;
        _queuedUse = QueuedUse{skillIndex, direction, mousePosition, during};
        return;
    }
    if (direction == Vec2{}) direction = entity->lookDirection;

    currentSkill = skillIndex;
    currentSkillDirection = direction;
    entity->lookDirection = direction;
    player().mousePosition = mousePosition;
}

void PlayerSkills::TakeUpQueuedUse(const Skill& finished) {
    // Only a request made during this very cast: one left by a cast that was cancelled has lost its moment.
    if (!_queuedUse || _queuedUse->during != finished.castTimeEnd) return _queuedUse.reset();
    const QueuedUse queued = *std::exchange(_queuedUse, std::nullopt);
    Use(queued.skillIndex, queued.direction, queued.mousePosition);
}

bool PlayerSkills::CanUpgrade(const Skill& skill) const {
    if (skill.level >= skill.maxLevel()) return false;
    if (level->current < skill.upgradeRequiredLevel()) return false;
    if (skillExperience < skill.upgradeRequiredSkillExperience()) return false;
    const ScriptableSkill* predecessor = skill.predecessor();
    return !predecessor || HasLearnedWithLevel(predecessor->name(), skill.predecessorLevel());
}

void PlayerSkills::Upgrade(int32_t skillIndex) {
    if (!AcceptsSkillCommands()) return;
    if (!skills.Has(skillIndex)) return;
    Skill skill = skills[skillIndex];
    if (!CanUpgrade(skill)) return;
    skillExperience -= skill.upgradeRequiredSkillExperience();
    ++skill.level;
    skills.Set(skillIndex, skill);
}

bool PlayerSkills::HasLearnedWithLevel(std::string_view skillName, int32_t skillLevel) const {
    return std::ranges::any_of(
        skills, [&](const Skill& skill) { return skill.level >= skillLevel && skill.name() == skillName; });
}

void PlayerSkills::OnKilledEnemy(Entity* victim) {
    if (!ServerOnly("System.Void PlayerSkills::OnKilledEnemy(Entity)")) return;
    const auto* monster = dynamic_cast<const Monster*>(victim);
    if (!monster) return;
    skillExperience += Experience::BalanceExperienceReward(monster->rewardSkillExperience(), level->current,
                                                           monster->level->current, fullRewardLevelDifference);
}

}  // namespace qinglan
