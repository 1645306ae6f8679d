/*
 * Drives a pet on the server as a state machine: each update runs the handler of the current
 * state, which tests its events in a fixed order and returns the next state. The first event that
 * holds wins, so the lost owner comes first, then death and stun, then the target and the
 * distances. Aggro sets the target, SelectNextSkill picks a skill, and a later idle update starts
 * the cast. Distances to the owner are measured from HomePoint. Health, level, experience and
 * growths are copied to the owner's keeper at death and at destruction, as the pet object itself
 * does not last.
 */
#include "core/pets/Pet.h"

#include <cmath>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Mount.h"
#include "core/pets/PetBonus.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PetSkills.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/view/Animator.h"
#include "platform/view/TextLabel.h"

namespace qinglan {
namespace {

// A new attacker must be clearly nearer to take over as target, which keeps the pet from flipping
// between two at like distance. With the target at 10, one at 7 is taken and one at 9 is not.
constexpr double switchTargetRatio = 0.8;

Vec2 NearestPointOf(const Entity& other, Vec2 from) {
    return other.collider ? other.collider->bounds().ClosestPoint(from) : other.position();
}

double DistanceInDouble(Vec2 a, Vec2 b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

constexpr std::string_view idle = EntityState::idle;
constexpr std::string_view moving = EntityState::moving;
constexpr std::string_view casting = EntityState::casting;
constexpr std::string_view stunned = EntityState::stunned;
constexpr std::string_view dead = EntityState::dead;

}  // namespace

void Pet::Describe(Fields& f) {
    Entity::Describe(f);
    f.link("experience", experience);
    f.link("bonus", bonus);
    f.value("portraitIcon", portraitIcon);
    f.value("ownerNameOverlay", ownerNameOverlay);
    f.value("returnDistance", returnDistance);
    f.value("followDistance", followDistance);
    f.value("teleportDistance", teleportDistance);
    f.value("attackToMoveRangeRatio", attackToMoveRangeRatio);
    f.value("deathTime", deathTime);
    f.value("defendOwner", defendOwner);
    f.value("autoAttack", autoAttack);
    f.listener("OnDeath", &Pet::OnDeath);
}

void Pet::OnDestroy() {
    if (isServer()) SyncToOwner();
}

// The pet keeps pace with its owner, whatever his speed is at the moment; its own speed counts
// only without one.
float Pet::speed() const {
    return owner ? owner->speed() : Entity::speed();
}

// Does nothing without an owner or his keeper, so the values are lost if the owner is already gone
// when the pet is destroyed.
void Pet::SyncToOwner() {
    if (!owner || !owner->petControl) return;
    PlayerPetControl& keeper = *owner->petControl;
    keeper.petHealth = health->current();
    keeper.petLevel = level->current.value();
    keeper.petExperience = experience->current();
    keeper.petHealthGrowth = bonus->healthGrowth.value();
    keeper.petATKGrowth = bonus->atkGrowth.value();
    keeper.petDefenceGrowth = bonus->defenceGrowth.value();
}

// Reads the owner unchecked: callers must know he is there. The state handlers make sure by
// testing EventOwnerDisappeared first.
Vec2 Pet::HomePoint() const {
    return owner->collider ? owner->collider->bounds().ClosestPoint(position()) : owner->position();
}

void Pet::OnAggro(Entity* entity) {
    if (!ServerOnly()) return;
    if (!entity || !CanAttack(*entity)) return;
    if (!target) {
        target = Ref<Entity>{entity};
    } else if (target.get() != entity && switchTargetRatio * DistanceInDouble(position(), target->position()) >
                                             DistanceInDouble(position(), entity->position())) {
        target = Ref<Entity>{entity};
    }
}

bool Pet::CanAttack(const Entity& entity) const {
    if (!Entity::CanAttack(entity)) return false;
    if (dynamic_cast<const Monster*>(&entity)) return true;
    // Other players' creatures only where players may fight, and never the owner's own.
    if (!inPKZone || !entity.inPKZone) return false;
    // Owners are compared by identity. If neither creature has an owner, both sides are null and
    // count as the same, so the attack is refused.
    const Player* ownerPlayer = owner.get();
    if (const auto* player = dynamic_cast<const Player*>(&entity)) return player != ownerPlayer;
    if (const auto* pet = dynamic_cast<const Pet*>(&entity)) return pet->owner.get() != ownerPlayer;
    if (const auto* mount = dynamic_cast<const Mount*>(&entity)) return mount->owner.get() != ownerPlayer;
    return false;
}

void Pet::OnDeath() {
    if (!ServerOnly()) return;
    Entity::OnDeath();
    deathTimeEnd = now() + deathTime;
    // The wait before a revival grows with the level: a level 30 pet that dies at 100 gets a
    // reviveTimeEnd of 130.
    if (owner && owner->petControl) owner->petControl->reviveTimeEnd = now() + level->current;
    SyncToOwner();
}

void Pet::OnInteract() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    // A click on one's own active pet does nothing, neither attack nor approach.
    if (player->petControl && player->petControl->activePet.get() == this) return;
    // A creature one may fight is attacked with the first skill; anything else is walked up to.
    if (player->CanAttack(*this) && player->skills && !player->skills->skills.empty()) {
        if (auto* skills = dynamic_cast<PlayerSkills*>(player->skills.get())) skills->TryUse(0);
        return;
    }
    if (player->movement && player->movement->CanNavigate()) {
        player->movement->Navigate(NearestPointOf(*this, player->position()), player->interactionRange);
    }
}

void Pet::DrawGizmos(Gizmos& gizmos) const {
    const Vec2 center = owner ? HomePoint() : position();
    gizmos.Circle(center, returnDistance, returnColor);
    gizmos.Circle(center, followDistance, followColor);
}

void Pet::UpdateOverlays() {
    Entity::UpdateOverlays();
    if (!ownerNameOverlay) return;
    ownerNameOverlay->text = owner ? name() : "?";
    // A pet wears its owner's colours.
    if (!owner) return;
    // Without a colour from the owner the label keeps the one it has.
    if (const auto color = owner->NameColor()) ownerNameOverlay->color = *color;
}

void Pet::LateUpdate() {
    if (!isClient() || !animator) return;
    // The state alone is not enough: a pet still in the moving state but with no velocity would
    // walk on the spot.
    animator->SetBool("MOVING", state() == EntityState::moving && movement && !IsZero(movement->GetVelocity()));
    animator->SetBool("CASTING", state() == EntityState::casting);
    animator->SetBool("DEAD", state() == EntityState::dead);
    animator->SetFloat("LookX", lookDirection.x);
    animator->SetFloat("LookY", lookDirection.y);
}

// The events, in the words of the state machine.

bool Pet::EventOwnerDisappeared() const {
    return !owner;
}

// Measured from the owner's side and not from the pet, so a fleeing target cannot draw the pet
// ever farther away. With the default of 10, a target 11 from home is dropped even if the pet
// stands next to it.
bool Pet::EventTargetTooFarToFollow() const {
    return target && Distance(HomePoint(), NearestPointOf(*target, position())) > followDistance;
}

bool Pet::EventNeedReturnToOwner() const {
    return Distance(position(), HomePoint()) > returnDistance;
}

bool Pet::EventNeedTeleportToOwner() const {
    return Distance(position(), HomePoint()) > teleportDistance;
}

bool Pet::EventDeathTimeElapsed() const {
    return state() == EntityState::dead && now() >= deathTimeEnd;
}

PetSkills* Pet::ownSkills() const {
    return skills.As<PetSkills>().get();
}

void Pet::ClearTarget() {
    target = Ref<Entity>{};
}

void Pet::CancelCast() {
    if (skills) skills->CancelCast();
}

// Needs a target. It aims for a point well inside the cast range, so that a small step of the
// target does not put it out of reach again: a range of 5 with a ratio of 0.8 gives 4.
void Pet::ChaseTarget() {
    const PetSkills* own = ownSkills();
    const float castRange = own ? own->CurrentCastRange() : 0;
    movement->Navigate(NearestPointOf(*target, position()), castRange * attackToMoveRangeRatio);
}

// Only chooses the skill; the cast itself starts in UpdateServer_IDLE. With no skills the error is
// logged and currentSkill stays as it was.
void Pet::SelectNextSkill() {
    PetSkills* own = ownSkills();
    if (!own || own->skills.empty()) {
        log().Error("{} has no skills to attack with.", name());
        return;
    }
    own->currentSkill = own->NextSkill();
}

std::string_view Pet::UpdateServer() {
    const std::string& current = state();
    if (current == EntityState::idle) return UpdateServer_IDLE();
    if (current == EntityState::moving) return UpdateServer_MOVING();
    if (current == EntityState::casting) return UpdateServer_CASTING();
    if (current == EntityState::stunned) return UpdateServer_STUNNED();
    if (current == EntityState::dead) return UpdateServer_DEAD();
    log().Error("invalid state:{}", current);
    return idle;
}

// Without an owner nothing below may read him: the pet goes at once.
std::string_view Pet::UpdateServer_IDLE() {
    if (EventOwnerDisappeared()) {
        object().Destroy();
        return idle;
    }
    if (EventDied()) return dead;
    if (EventStunned()) {
        movement->Reset();
        return stunned;
    }
    if (EventTargetDied()) {
        ClearTarget();
        CancelCast();
        return idle;
    }
    // Must come before the return test, which also holds at this distance: at 16 from home both
    // the 15 and the 5 are passed, and the pet would walk instead of warping. The target is kept
    // here; if it is too far from home, the next update drops it.
    if (EventNeedTeleportToOwner()) {
        movement->Warp(HomePoint());
        return idle;
    }
    if (EventNeedReturnToOwner() || EventTargetTooFarToFollow()) {
        ClearTarget();
        CancelCast();
        movement->Navigate(HomePoint(), 0);
        return moving;
    }
    // Tested before the skill request, so that a chosen skill waits until the pet has closed in.
    if (EventTargetTooFarToAttack()) {
        ChaseTarget();
        return moving;
    }
    if (EventSkillRequest()) {
        const Skill skill = skills->skills[skills->currentSkill];
        if (skills->CastCheckSelf(skill) && skills->CastCheckTarget(skill)) {
            skills->StartCast(skill);
            return casting;
        }
        // A refused cast drops both the target and the chosen skill, or the same request would
        // come up again at the next update.
        ClearTarget();
        skills->currentSkill = -1;
        return idle;
    }
    if (EventAggro()) SelectNextSkill();
    return idle;
}

std::string_view Pet::UpdateServer_MOVING() {
    if (EventOwnerDisappeared()) {
        object().Destroy();
        return idle;
    }
    if (EventDied()) {
        movement->Reset();
        return dead;
    }
    if (EventStunned()) {
        movement->Reset();
        return stunned;
    }
    if (EventMoveEnd()) return idle;
    if (EventTargetDied()) {
        ClearTarget();
        CancelCast();
        movement->Reset();
        return idle;
    }
    if (EventNeedTeleportToOwner()) {
        movement->Warp(HomePoint());
        return idle;
    }
    // The return distance is not tested while moving. With the defaults, a chase may therefore
    // lead the pet beyond 5 from home, as long as the target stays within 10.
    if (EventTargetTooFarToFollow()) {
        ClearTarget();
        CancelCast();
        movement->Navigate(HomePoint(), 0);
        return moving;
    }
    if (EventTargetTooFarToAttack()) {
        ChaseTarget();
        return moving;
    }
    // The target is in reach: the pet picks a skill, stops and goes idle, from where the next
    // update can start the cast.
    if (EventAggro()) {
        SelectNextSkill();
        movement->Reset();
        return idle;
    }
    return moving;
}

std::string_view Pet::UpdateServer_CASTING() {
    if (EventOwnerDisappeared()) {
        object().Destroy();
        return idle;
    }
    if (EventDied()) return dead;
    if (EventStunned()) {
        CancelCast();
        movement->Reset();
        return stunned;
    }
    // Losing the target breaks off only skills marked for it; others run to their end. The request
    // is tested before currentSkill is used as an index.
    if ((EventTargetDisappeared() || EventTargetDied()) && EventSkillRequest() &&
        skills->skills[skills->currentSkill].data().cancelCastIfTargetDied) {
        CancelCast();
        ClearTarget();
        return idle;
    }
    // The end comes in two steps: FinishCast runs first while the state stays casting, and
    // FinishSkill runs once EventSkillFinished holds. currentSkill must stay set until then, as
    // both look the skill up by it.
    if (EventCastFinished()) {
        skills->casting = false;
        skills->FinishCast(skills->skills[skills->currentSkill]);
        return casting;
    }
    if (EventSkillFinished()) {
        skills->finishing = false;
        skills->FinishSkill(skills->skills[skills->currentSkill]);
        if (target && target->health->current() == 0) ClearTarget();
        // Has to be stored before currentSkill is set to -1 below, or the last skill would be
        // lost.
        if (PetSkills* own = ownSkills()) own->lastSkill = own->currentSkill;
        skills->currentSkill = -1;
        return idle;
    }
    return casting;
}

std::string_view Pet::UpdateServer_STUNNED() {
    if (EventOwnerDisappeared()) {
        object().Destroy();
        return idle;
    }
    // A stun from the casting state has cancelled its cast already; this covers death during the
    // stun.
    if (EventDied()) {
        CancelCast();
        return dead;
    }
    if (EventStunned()) return stunned;
    return idle;
}

std::string_view Pet::UpdateServer_DEAD() {
    // Destruction leads to OnDestroy, which copies the values to the keeper once more if the owner
    // is still there.
    if (EventOwnerDisappeared() || EventDeathTimeElapsed()) object().Destroy();
    return dead;
}

}  // namespace qinglan
