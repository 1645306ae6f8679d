/*
 * Runs a creature's life on the server as a state machine: UpdateServer picks a handler by the
 * current state, and the handler returns the name of the next one. The handlers share the target,
 * the chosen skill index and two clocks for the corpse and the respawn. OnAggro supplies the
 * target, idle and moving close in on it and choose a skill, casting carries the skill through,
 * and dead waits for the clocks. Inside each handler the order of the checks is their priority.
 * Clients only dress the creature in LateUpdate and answer the local player's click in OnInteract.
 */
#include "core/entity/Monster.h"

#include <cmath>

#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Mount.h"
#include "core/pets/Pet.h"
#include "core/shared/Utils.h"
#include "core/skills/MonsterSkills.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/view/Animator.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan {
namespace {

// A rival takes the target only when it is this much nearer than the current one.
constexpr double switchTargetRatio = 0.8;

constexpr Color deadColor{0.5f, 0.5f, 0.5f, 1};
constexpr Color eliteColor{1, 0.25f, 0.25f, 1};
constexpr Color heroColor{0, 1, 1, 1};
// Also worn by a boss, for which LateUpdate has no tint of its own.
constexpr Color plainColor{1, 1, 1, 1};

// The point of the other's outline nearest to `from`; its position when it has no collider.
Vec2 NearestPointOf(const Entity& other, Vec2 from) {
    return other.collider ? other.collider->bounds().ClosestPoint(from) : other.position();
}

// One operand is widened before each subtraction, so the difference and its square are computed in
// double and OnAggro compares distances without float rounding.
double DistanceInDouble(Vec2 a, Vec2 b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void Monster::Describe(Fields& f) {
    Entity::Describe(f);
    f.value("monsterType", monsterType);
    f.optionalLink("sprite", sprite);
    f.value("moveProbability", moveProbability);
    f.value("moveDistance", moveDistance);
    f.value("followDistance", followDistance);
    f.value("attackToMoveRangeRatio", attackToMoveRangeRatio);
    f.value("minlevel", minlevel);
    f.value("maxlevel", maxlevel);
    f.value("deathTime", deathTime);
    f.value("respawn", respawn);
    f.value("respawnTime", respawnTime);
    f.value("onRespawned", onRespawned);
    f.value("onShowLoot", onShowLoot);
    f.listener("OnDeath", &Monster::OnDeath);
    f.listener("ResetRespawnTime", &Monster::ResetRespawnTime);
}

void Monster::OnValidate(Validation& check) {
    Entity::OnValidate(check);
    // Revive rolls a level between the two, and a reversed pair would give the generator a range
    // that ends before it begins.
    if (minlevel > maxlevel) check.Fail("minlevel is above maxlevel; expected minlevel <= maxlevel");
}

void Monster::Start() {
    Entity::Start();
    // Its late update only dresses the creature for a screen.
    if (!Network::Of(world()).client.active()) SetUpdating(Phase::LateUpdate, false);
    // Wandering, the leash and the respawn warp all measure from this point, so it is taken once,
    // before the creature can walk.
    startPosition = position();
    _homeKnown = true;
    if (isServer() && !respawn) object().Destroy(respawnTime);
    // Gives the creature its first level and type by the same roll as each later life; on a client
    // the call returns at once.
    Revive(1);
}

Ref<Entity> Monster::killedBy() const {
    return _killedBy ? _killedBy->Get<Entity>() : nullptr;
}

// Null clears the link, as UpdateServer_DEAD does before a new life.
void Monster::SetKilledBy(Entity* entity) {
    _killedBy = entity ? Ref<Object>{&entity->object()} : Ref<Object>{};
}

Ref<Player> Monster::attackedBy() const {
    return _attackedBy ? _attackedBy->Get<Player>() : nullptr;
}

void Monster::SetAttackedBy(Player* player) {
    _attackedBy = player ? Ref<Object>{&player->object()} : Ref<Object>{};
}

// At level 4 an elite gives 3 * (4 + 4 * 9 / 2 + 10) = 3 * 32 = 96. The halving loses nothing,
// because L and L + 5 are never both odd.
int32_t Monster::rewardExperience() const {
    const int32_t L = level->current;
    return WrapMultiply(static_cast<int32_t>(monsterType.value()), WrapAdd(WrapAdd(L, L * (L + 5) / 2), 10));
}

// The base rises by one every five levels: levels 1 to 5 give 1, levels 6 to 10 give 2. A hero of
// level 7 therefore pays 6 * 2 = 12.
int32_t Monster::rewardSkillExperience() const {
    const int32_t L = level->current;
    return WrapMultiply(static_cast<int32_t>(monsterType.value()), (L - 1) / 5 + 1);
}

// Ends the wait for the respawn. The dead state asks about the respawn before the corpse time, so
// a creature that respawns comes back on its next update, even if its body would have lain longer.
void Monster::ResetRespawnTime() {
    if (!ServerOnly()) return;
    respawnTimeEnd = now();
}

// The health fraction is ignored: a creature comes back with 1. Level and type are settled before
// the base class revives it, so that the new life starts from the new level.
void Monster::Revive(float /*healthFraction*/) {
    if (!ServerOnly()) return;
    switch (monsterType.value()) {
        // The upper bound is exclusive. With levels 3 to 5 the roll is 15 to 25: 15 to 19 give
        // level 3, 20 to 24 give level 4, and 25 alone gives level 5.
        case MonsterType::normal: {
            // Each level below the highest is five times as likely as the highest itself.
            level->current = random().Range(5 * minlevel, 5 * maxlevel + 1) / 5;
            // Levels divisible by five turn elite. With levels 3 to 5 that is one roll in eleven.
            if (level->current % 5 == 0) monsterType = MonsterType::elite;
            break;
        }
        // An elite life is followed by a normal one, with a level rolled evenly over the whole
        // range.
        case MonsterType::elite:
            level->current = random().Range(minlevel, maxlevel + 1);
            monsterType = MonsterType::normal;
            break;
        case MonsterType::hero: level->current = random().Range(minlevel, maxlevel + 1); break;
        // A boss keeps both the level and the type it has.
        default: break;
    }
    Entity::Revive(1);
}

void Monster::OnAggro(Entity* aggressor) {
    if (!ServerOnly()) return;
    if (!aggressor || !CanAttack(*aggressor)) return;
    if (!target) {
        target = Ref<Entity>{aggressor};
        return;
    }
    if (target.get() == aggressor) return;
    const double toCurrent = DistanceInDouble(target->position(), position());
    const double toAggressor = DistanceInDouble(aggressor->position(), position());
    // The margin keeps the creature from flicking between two attackers at nearly the same
    // distance. With the current target 10 away, a rival must be nearer than 8 to take over.
    if (toAggressor < toCurrent * switchTargetRatio) target = Ref<Entity>{aggressor};
}

bool Monster::CanAttack(const Entity& other) const {
    // The kind first: it is what rules out most of those that come near, and it asks no question of the map.
    return FightsKindOf(other) && Entity::CanAttack(other);
}

bool Monster::FightsKindOf(const Entity& other) const {
    return dynamic_cast<const Player*>(&other) || dynamic_cast<const Pet*>(&other) ||
           dynamic_cast<const Mount*>(&other);
}

// The respawn is counted from the end of the corpse, not from the death. With a deathTime of 30
// and a respawnTime of 10, the body goes after 30 seconds and the creature returns after 40.
void Monster::OnDeath() {
    if (!ServerOnly()) return;
    Entity::OnDeath();
    deathTimeEnd = now() + deathTime;
    respawnTimeEnd = deathTimeEnd + respawnTime;
}

void Monster::OnInteract() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    // A creature one may fight is attacked with the first skill, a corpse in reach is looted, and anything else is
    // walked up to.
    if (player->CanAttack(*this) && player->skills && !player->skills->skills.empty()) {
        if (auto* skills = dynamic_cast<PlayerSkills*>(player->skills.get())) skills->TryUse(0);
        return;
    }
    // A corpse out of reach fails this test and falls through to the walk below, so a later press
    // can loot it.
    if (health->current() <= 0 && player->collider && collider &&
        Utils::ClosestDistance(*player, *this) <= player->interactionRange) {
        onShowLoot.Invoke();
        return;
    }
    if (player->movement && player->movement->CanNavigate()) {
        player->movement->Navigate(NearestPointOf(*this, player->position()), player->interactionRange);
    }
}

void Monster::DrawGizmos(Gizmos& gizmos) const {
    // Until it starts, its home is where it stands.
    const Vec2 home = _homeKnown ? startPosition : position();
    gizmos.Circle(home, moveDistance, wanderColor);
    gizmos.Circle(home, followDistance, leashColor);
}

std::string_view Monster::UpdateServer() {
    const std::string& current = state();
    if (current == EntityState::idle) return UpdateServer_IDLE();
    if (current == EntityState::moving) return UpdateServer_MOVING();
    if (current == EntityState::casting) return UpdateServer_CASTING();
    if (current == EntityState::stunned) return UpdateServer_STUNNED();
    if (current == EntityState::dead) return UpdateServer_DEAD();
    // An unknown state is logged and replaced by idle, which puts the creature back into the
    // machine.
    log().Error("invalid state:{}", current);
    return EntityState::idle;
}

void Monster::UpdateClient() {
    ClientOnly();
}

void Monster::LateUpdate() {
    if (!isClient()) return;
    if (animator) {
        // The velocity is asked as well as the state, so that a creature held up on its way does
        // not walk on the spot.
        animator->SetBool("MOVING", state() == EntityState::moving && movement && !IsZero(movement->GetVelocity()));
        animator->SetBool("CASTING", state() == EntityState::casting);
        animator->SetBool("DEAD", state() == EntityState::dead);
        animator->SetFloat("LookX", lookDirection.x);
        animator->SetFloat("LookY", lookDirection.y);
    }
    if (sprite) {
        // Health is tested before the type, so a dead elite is grey and not red. A creature that
        // gave up keeps its health and so its usual colour.
        if (health->current() == 0) {
            sprite->color = deadColor;
        } else if (monsterType == MonsterType::elite) {
            sprite->color = eliteColor;
        } else if (monsterType == MonsterType::hero) {
            sprite->color = heroColor;
        } else {
            sprite->color = plainColor;
        }
    }
}

// The events, in the words of the state machine.

bool Monster::EventTargetTooFarToFollow() const {
    // Measured from home to the target's nearest edge, wherever the creature itself stands. With a
    // followDistance of 5, a target 6 from home is let go even if it is right beside the creature.
    return target && Distance(startPosition, NearestPointOf(*target, position())) > followDistance;
}

bool Monster::EventTargetEnteredSafeZone() const {
    return target && target->inSafeZone;
}

// False for as long as respawn is off, which leaves UpdateServer_DEAD to destroy the body instead.
bool Monster::EventRespawnTimeElapsed() const {
    return respawn && now() >= respawnTimeEnd;
}

bool Monster::EventDeathTimeElapsed() const {
    return now() >= deathTimeEnd;
}

// The steps that several states share.

void Monster::ClearTarget() {
    target = Ref<Entity>{};
}

void Monster::CancelCast() {
    if (skills) skills->CancelCast();
}

// The target goes first: while it was still set, the leash check would fire again on each update
// of the walk home.
void Monster::GoHome() {
    ClearTarget();
    CancelCast();
    movement->Navigate(startPosition, 0);
}

// Needs a target, which it dereferences without a test. It stops short of the full range, so that
// a small step back does not put the target out of reach: a range of 2 with a ratio of 0.8 stops
// at 1.6. The moving state calls it again while the target is too far, so the path follows a
// target that runs.
void Monster::Chase() {
    const auto* own = skills.As<MonsterSkills>().get();
    const float castRange = own ? own->CurrentCastRange() : 0;
    movement->Navigate(NearestPointOf(*target, position()), castRange * attackToMoveRangeRatio);
}

// It vanishes at once, with its health as it is, and comes back after the respawn time.
std::string_view Monster::GiveUp() {
    // The base method is called directly, because Monster::OnDeath would start the corpse time.
    // With deathTimeEnd left at an earlier life's value, or at 0, the dead state hides the body on
    // its next update.
    Entity::OnDeath();
    respawnTimeEnd = now() + respawnTime;
    return EntityState::dead;
}

// The request is tested first, because currentSkill is -1 while nothing is chosen and cannot index
// the list.
bool Monster::CurrentSkillCancelsWithTarget() const {
    return EventSkillRequest() && skills->skills[skills->currentSkill].data().cancelCastIfTargetDied;
}

std::string_view Monster::UpdateServer_IDLE() {
    if (EventDied()) return EntityState::dead;
    if (EventStunned()) {
        movement->Reset();
        return EntityState::stunned;
    }
    if (EventTargetDied()) {
        ClearTarget();
        CancelCast();
        return EntityState::idle;
    }
    // The leash is tested before the attack distance; the other way round, the creature would
    // chase a fleeing target without limit.
    if (EventTargetTooFarToFollow()) {
        GoHome();
        return EntityState::moving;
    }
    if (EventTargetTooFarToAttack()) {
        Chase();
        return EntityState::moving;
    }
    if (EventTargetEnteredSafeZone()) return GiveUp();
    if (EventSkillRequest()) {
        const Skill skill = skills->skills[skills->currentSkill];
        // A skill that fails on the creature itself is dropped but the target is kept, so another
        // can be chosen. If the target fails the check, it is dropped too.
        if (!skills->CastCheckSelf(skill)) {
            skills->currentSkill = -1;
        } else if (!skills->CastCheckTarget(skill)) {
            ClearTarget();
            skills->currentSkill = -1;
        } else {
            skills->StartCast(skill);
            return EntityState::casting;
        }
        return EntityState::idle;
    }
    if (!EventAggro()) {
        // The roll scales with the frame, so that the walks per second do not depend on the frame rate.
        if (random().Value() <= moveProbability * deltaTime()) {
            // Taken around home and not around the present position, so that repeated walks do not
            // drift away: with a moveDistance of 3, each ends within 3 of home.
            const Vec2 destination = startPosition + moveDistance * random().InsideUnitCircle();
            movement->Navigate(destination, 0);
            return EntityState::moving;
        }
        return EntityState::idle;
    }
    auto* own = skills.As<MonsterSkills>().get();
    // This only chooses the skill. The cast starts on a later update, after the checks above have
    // looked at the target afresh.
    if (own && !own->skills.empty()) own->currentSkill = own->NextSkill();
    return EntityState::idle;
}

std::string_view Monster::UpdateServer_MOVING() {
    if (EventDied()) {
        movement->Reset();
        return EntityState::dead;
    }
    if (EventStunned()) {
        movement->Reset();
        return EntityState::stunned;
    }
    // Arrival ends the state before the target is looked at; idle makes the same target checks on
    // the next update.
    if (EventMoveEnd()) return EntityState::idle;
    if (EventTargetDied()) {
        ClearTarget();
        CancelCast();
        movement->Reset();
        return EntityState::idle;
    }
    if (EventTargetTooFarToFollow()) {
        GoHome();
        return EntityState::moving;
    }
    if (EventTargetTooFarToAttack()) {
        Chase();
        return EntityState::moving;
    }
    if (EventTargetEnteredSafeZone()) return GiveUp();
    if (!EventAggro()) return EntityState::moving;
    auto* own = skills.As<MonsterSkills>().get();
    if (!own || own->skills.empty()) {
        log().Error("{} has no skills to attack with.", name());
    } else {
        own->currentSkill = own->NextSkill();
    }
    // The creature stands still before idle takes over and starts the skill chosen here.
    movement->Reset();
    return EntityState::idle;
}

std::string_view Monster::UpdateServer_CASTING() {
    if (EventDied()) return EntityState::dead;
    if (EventStunned()) {
        CancelCast();
        movement->Reset();
        return EntityState::stunned;
    }
    // A skill that does not cancel with its target runs to its end, even if the target dies,
    // disappears or reaches a safe zone.
    const bool cancelsWithTarget = CurrentSkillCancelsWithTarget();
    if ((EventTargetDisappeared() || EventTargetDied()) && cancelsWithTarget) {
        CancelCast();
        ClearTarget();
        return EntityState::idle;
    }
    if (EventTargetEnteredSafeZone() && cancelsWithTarget) return GiveUp();
    // With neither phase running the cast has been broken off. The index is cleared so that idle
    // does not start the same skill again.
    if (!skills->casting && !skills->finishing) {
        skills->currentSkill = -1;
        return EntityState::idle;
    }
    // A skill has two phases. The end of the cast applies FinishCast but keeps the state, and only
    // the end of the finishing phase below lets the creature go idle.
    if (EventCastFinished()) {
        skills->casting = false;
        skills->FinishCast(skills->skills[skills->currentSkill]);
        return EntityState::casting;
    }
    if (EventSkillFinished()) {
        skills->finishing = false;
        skills->FinishSkill(skills->skills[skills->currentSkill]);
        if (target && target->health->current() == 0) ClearTarget();
        // The index must be saved as the last skill before the next line sets it to -1.
        if (auto* own = skills.As<MonsterSkills>().get()) own->lastSkill = own->currentSkill;
        skills->currentSkill = -1;
        return EntityState::idle;
    }
    return EntityState::casting;
}

std::string_view Monster::UpdateServer_STUNNED() {
    if (EventDied()) return EntityState::dead;
    if (EventStunned()) return EntityState::stunned;
    // The target is kept through the stun, so idle takes up the fight again.
    return EntityState::idle;
}

std::string_view Monster::UpdateServer_DEAD() {
    // Tested before the corpse time: once the respawn is due the corpse time has usually run out
    // as well, and the other order would go on hiding the body.
    if (EventRespawnTimeElapsed()) {
        SetGold(0);
        SetKilledBy(nullptr);
        // Loot goes to the first player to hit, and Player::OnDamageDealtTo sets that player only
        // while the link is empty. Left as it is, the next life would belong to the old owner.
        SetAttackedBy(nullptr);
        onRespawned.Invoke();
        Show();
        movement->Warp(startPosition);
        Revive(1);
        return EntityState::idle;
    }
    if (EventDeathTimeElapsed()) {
        if (respawn) {
            Hide();
        } else {
            object().Destroy();
        }
    }
    return EntityState::dead;
}

}  // namespace qinglan
