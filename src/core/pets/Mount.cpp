/*
 * Runs a mount as a two-state machine on the server: idle, where it is warped onto its owner at
 * each update, and dead, where it lies until its time is up. Losing the owner destroys it in
 * either state. Its values go back to the owner's item once, at death or else at destruction.
 * Clients copy the owner's place themselves and draw the animation from his movement.
 */
#include "core/pets/Mount.h"

#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/view/Animator.h"

namespace qinglan {

void Mount::Describe(Fields& f) {
    Summonable::Describe(f);
    f.value("deathTime", deathTime);
    f.value("seat", seat);
    f.listener("OnDeath", &Mount::OnDeath);
}

// Saves a mount that is put away alive; one that died was already saved by OnDeath, and the flag
// keeps it from being written again.
void Mount::OnDestroy() {
    if (isServer() && !_wroteBackDeath) SyncToOwnerItem();
}

std::string_view Mount::UpdateServer() {
    if (state() == EntityState::idle) return UpdateServer_IDLE();
    if (state() == EntityState::dead) return UpdateServer_DEAD();
    log().Error("invalid state:{}", state());
    return EntityState::idle;
}

std::string_view Mount::UpdateServer_IDLE() {
    if (!owner) {
        object().Destroy();
        return EntityState::idle;
    }
    CopyOwner();
    // A mount dies with its rider.
    if (owner->health->current() == 0) health->SetCurrent(0);
    // Health is read again here, so a mount whose rider has just died turns dead in this same
    // update.
    return health->current() == 0 ? EntityState::dead : EntityState::idle;
}

std::string_view Mount::UpdateServer_DEAD() {
    // The body stays where it fell, as this state no longer calls CopyOwner. With the default
    // deathTime of 2, a death at 100 ends at 102.
    if (!owner || now() >= deathTimeEnd) object().Destroy();
    return EntityState::dead;
}

void Mount::CopyOwner() {
    movement->Warp(owner->position());
    lookDirection = owner->lookDirection;
}

void Mount::UpdateClient() {
    if (!owner) return;
    if (state() == EntityState::idle || state() == EntityState::moving) CopyOwner();
}

void Mount::OnDeath() {
    if (!ServerOnly()) return;
    Entity::OnDeath();
    deathTimeEnd = now() + deathTime;
    SyncToOwnerItem();
    _wroteBackDeath = true;
}

void Mount::OnInteract() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    // A creature one may fight is attacked with the first skill; anything else is walked up to.
    if (player->CanAttack(*this) && player->skills && !player->skills->skills.empty()) {
        if (auto* skills = dynamic_cast<PlayerSkills*>(player->skills.get())) skills->TryUse(0);
        return;
    }
    if (!player->movement || !player->movement->CanNavigate()) return;
    const Vec2 point = collider ? collider->bounds().ClosestPoint(player->position()) : position();
    player->movement->Navigate(point, player->interactionRange);
}

void Mount::LateUpdate() {
    if (!isClient() || !animator) return;
    // The mount is warped and does not walk by itself, so its walking animation follows the
    // owner's movement.
    animator->SetBool("MOVING", health->current() > 0 && owner && owner->movement && owner->movement->IsMoving());
    animator->SetBool("DEAD", state() == EntityState::dead);
    animator->SetFloat("LookX", lookDirection.x);
    animator->SetFloat("LookY", lookDirection.y);
}

}  // namespace qinglan
