// The player's state machine on the server. Commands only leave requests; each evaluation turns at most one of them
// into a transition, testing in a fixed order, so that two requests in one frame always resolve the same way. Trade,
// crafting, enhancement and gathering are handed over to their features at the points below.
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "platform/base/Log.h"

namespace qinglan {
namespace {

// cmdEvents is searched for these exact strings, so whatever files a request there must use the
// same spelling.
constexpr std::string_view cancelActionRequest = "CancelAction";
constexpr std::string_view respawnRequest = "Respawn";

// Marks the returns that name the next state. The view comes back uncopied, so the text behind it
// must outlive the call, as the EntityState constants do.
std::string_view Next(std::string_view state) {
    return state;
}

}  // namespace

// Erasing both tests and consumes the request: a second call in the same evaluation returns false.
// Handlers that cannot act on a cancel or a respawn still call these tests and ignore the result,
// just to drop the request.
bool Player::EventCancelAction() {
    return cmdEvents.erase(std::string{cancelActionRequest}) > 0;
}

bool Player::EventRespawn() {
    return cmdEvents.erase(std::string{respawnRequest}) > 0;
}

// A trade starts only when the invitation is mutual: the player found from this one's invitation
// must in turn hold one from this player's name. Nothing is consumed here, so the answer stays
// true for as long as both invitations stand.
bool Player::EventTradeStarted() const {
    if (!trading) return false;
    const Player* partner = trading->FindPlayerFromInvitation();
    return partner && partner->trading && partner->trading->requestFrom.value() == name();
}

// An empty requestFrom means a finished trade only within the trading state; elsewhere it just
// means that nobody has invited the player.
bool Player::EventTradeDone() const {
    return state() == EntityState::trading && (!trading || trading->requestFrom.value().empty());
}

// The exchange clears the flag as it reads it, so one request starts one crafting. If an earlier
// test in a handler returns first, the flag is untouched and waits for a later evaluation.
bool Player::EventCraftingStarted() {
    return crafting && std::exchange(crafting->requestPending, false);
}

// The comparison is strict: with endTime at 12.0 the crafting still runs at 12.0 and is done at
// 12.1. A missing component counts as done, so the player cannot be stuck in the state.
bool Player::EventCraftingDone() const {
    return state() == EntityState::crafting && (!crafting || now() > crafting->endTime);
}

bool Player::EventGatheringStarted() {
    return gathering && std::exchange(gathering->requestPending, false);
}

bool Player::EventGatheringCancel() {
    return gathering && std::exchange(gathering->requestCancelPending, false);
}

bool Player::EventGatheringDone() const {
    return state() == EntityState::gathering && (!gathering || now() > gathering->gatheringTimeEnd);
}

// The casting state is justified only while casting or finishing is set. With neither, no end of
// the skill would ever be reported, so the casting handler returns to idle.
bool Player::EventSkillCorrection() const {
    return !skills || (!skills->casting && !skills->finishing);
}

bool Player::IsMounted() const {
    return mountControl && mountControl->IsMounted();
}

bool Player::CurrentSkillCancelsIfTargetDied() const {
    // After a reset there is no current skill to ask, and nothing that could be cancelled.
    return EventSkillRequest() && skills->skills[skills->currentSkill].data().cancelCastIfTargetDied;
}

void Player::CancelCast() {
    if (skills) skills->CancelCast();
}

void Player::ResetMovement() {
    // Stops the server's agent, and with it the owning client, where the server has the player.
    if (rubberbanding) {
        // This resets the server's agent, sends the owner the position to warp to and marks the
        // record for the observers.
        rubberbanding->ResetMovement();
    } else if (movement) {
        movement->Reset();
    }
}

// Clearing nextTarget makes the change happen once; an empty one leaves the target alone. A cast
// begun from idle stores its target there, so that target returns when the cast ends unless
// nextTarget was replaced meanwhile.
void Player::TakeUpNextTarget() {
    if (!nextTarget) return;
    target = nextTarget.value();
    nextTarget = nullptr;
}

// Call this only after EventTradeStarted has returned true in the same evaluation, since trading
// is used here without a test.
void Player::StartTrade() {
    target = trading->FindPlayerFromInvitation();
}

// Every way out of UpdateServer_TRADING comes through here, and a new exit must do the same.
void Player::EndTrade() {
    if (trading) trading->Cleanup();
}

// The client is told only if a start was really pending, because the idle handler calls this on
// each overtaking transition, with or without one.
void Player::DiscardGatheringRequest() {
    if (gathering && std::exchange(gathering->requestPending, false)) gathering->TargetGatheringCancel();
}

// Used by handlers that cannot start a crafting. A request left pending there would start one
// later, on the return to idle.
void Player::DiscardCraftingRequest() {
    if (crafting) crafting->requestPending = false;
    // A discarded enhancement must not turn the next crafting into one.
    if (upgrade) upgrade->upgradePending = false;
}

std::string_view Player::UpdateServer() {
    const std::string& current = state();
    if (current == EntityState::idle) return UpdateServer_IDLE();
    if (current == EntityState::moving) return UpdateServer_MOVING();
    if (current == EntityState::casting) return UpdateServer_CASTING();
    if (current == EntityState::stunned) return UpdateServer_STUNNED();
    if (current == EntityState::trading) return UpdateServer_TRADING();
    if (current == EntityState::crafting) return UpdateServer_CRAFTING();
    if (current == EntityState::gathering) return UpdateServer_GATHERING();
    if (current == EntityState::dead) return UpdateServer_DEAD();
    // Keeping an unknown state would repeat this error in each evaluation, as no handler could
    // lead out of it.
    log().Error("invalid state:{}", current);
    return Next(EntityState::idle);
}

// The order of the tests is the priority. If a crafting and a gathering request are both pending,
// crafting wins, the gathering start is discarded with a message to the client, and the next state
// is crafting.
std::string_view Player::UpdateServer_IDLE() {
    // Whatever comes before the gathering start in this list overtakes it: the start was tested for this moment
    // and this place, so it goes, and the client hears so.
    const auto overtaken = [this](std::string_view next) {
        DiscardGatheringRequest();
        return Next(next);
    };
    if (EventDied()) return overtaken(EntityState::dead);
    if (EventStunned()) {
        ResetMovement();
        return overtaken(EntityState::stunned);
    }
    if (EventCancelAction()) {
        target = nullptr;
        return overtaken(EntityState::idle);
    }
    if (EventTradeStarted()) {
        CancelCast();
        StartTrade();
        return overtaken(EntityState::trading);
    }
    if (EventCraftingStarted()) {
        CancelCast();
        return overtaken(EntityState::crafting);
    }
    if (EventGatheringStarted()) {
        CancelCast();
        return Next(EntityState::gathering);
    }
    if (EventMoveStart()) {
        CancelCast();
        return Next(EntityState::moving);
    }
    // While mounted, the request is passed over here but not cleared.
    if (EventSkillRequest() && !IsMounted()) {
        // Stored before the cast starts, so that TakeUpNextTarget can bring this target back when
        // the casting handler finishes or cancels the skill.
        nextTarget = target.value();
        const Skill skill = skills->skills[skills->currentSkill];
        Vec2 destination{};
        // The checks stop at the first failure. The destination only completes the call; the
        // handlers do not read it.
        if (skills->CastCheckSelf(skill) && skills->CastCheckTarget(skill) &&
            skills->CastCheckDistance(skill, destination)) {
            ResetMovement();
            skills->StartCast(skill);
            return Next(EntityState::casting);
        }
        // A value of -1 means that no skill is requested. Left as it was, the failed request would
        // be tested again in the next idle evaluation.
        skills->currentSkill = -1;
        nextTarget = nullptr;
        return Next(EntityState::idle);
    }
    // Drops a respawn sent while alive. If it stayed in cmdEvents, it would revive the player as
    // soon as it died.
    EventRespawn();
    return Next(EntityState::idle);
}

std::string_view Player::UpdateServer_MOVING() {
    if (EventDied()) return Next(EntityState::dead);
    if (EventStunned()) {
        ResetMovement();
        return Next(EntityState::stunned);
    }
    // Tested before the cancel: if both arrive together, the cancel stays in cmdEvents and the
    // idle handler takes it up, which also clears the target.
    if (EventMoveEnd()) return Next(EntityState::idle);
    if (EventCancelAction()) {
        CancelCast();
        return Next(EntityState::idle);
    }
    if (EventTradeStarted()) {
        CancelCast();
        // Unlike in idle, the agent may be under way here and would carry the player on into the
        // trade.
        ResetMovement();
        StartTrade();
        return Next(EntityState::trading);
    }
    if (EventCraftingStarted()) {
        CancelCast();
        ResetMovement();
        return Next(EntityState::crafting);
    }
    if (EventSkillRequest() && !IsMounted()) {
        // Out of range, the request waits: the cast starts as soon as the walking player is near enough.
        const Skill skill = skills->skills[skills->currentSkill];
        Vec2 destination{};
        if (skills->CastCheckSelf(skill) && skills->CastCheckTarget(skill) &&
            skills->CastCheckDistance(skill, destination)) {
            skills->StartCast(skill);
            return Next(EntityState::casting);
        }
    }
    EventRespawn();
    return Next(EntityState::moving);
}

// A skill passes through this state in two phases: EventCastFinished ends the cast but keeps the
// state, and EventSkillFinished ends the skill and leads to idle. A move start is not tested, so
// walking does not interrupt a cast.
std::string_view Player::UpdateServer_CASTING() {
    const auto cancelToIdle = [this] {
        CancelCast();
        TakeUpNextTarget();
        return Next(EntityState::idle);
    };
    if (EventDied()) {
        TakeUpNextTarget();
        return Next(EntityState::dead);
    }
    if (EventStunned()) {
        CancelCast();
        ResetMovement();
        return Next(EntityState::stunned);
    }
    if (EventCancelAction()) return cancelToIdle();
    if (EventTradeStarted()) {
        CancelCast();
        ResetMovement();
        StartTrade();
        // A cast begun while moving does not set nextTarget anew, so a leftover value could
        // replace the target when that later cast ends.
        nextTarget = nullptr;
        return Next(EntityState::trading);
    }
    // Skills without cancelCastIfTargetDied run on even though their target is gone.
    if (EventTargetDisappeared() && CurrentSkillCancelsIfTargetDied()) return cancelToIdle();
    if (EventTargetDied() && CurrentSkillCancelsIfTargetDied()) return cancelToIdle();
    // This also guards the lines below: it is true when skills is missing, so they may use skills
    // without a test of their own.
    if (EventSkillCorrection()) return Next(EntityState::idle);
    if (EventCastFinished()) {
        skills->casting = false;
        // FinishCast has to leave finishing set, or EventSkillCorrection would lead to idle in the
        // next evaluation and FinishSkill would never run.
        skills->FinishCast(skills->skills[skills->currentSkill]);
        return Next(EntityState::casting);
    }
    if (EventSkillFinished()) {
        // A copy, because currentSkill is already -1 when TakeUpQueuedUse needs the finished
        // skill.
        const Skill finished = skills->skills[skills->currentSkill];
        skills->finishing = false;
        skills->FinishSkill(finished);
        skills->currentSkill = -1;
        TakeUpNextTarget();
        // Last on purpose: a request set here would be wiped by the reset of currentSkill above,
        // and the next target is already in place. The cast is unchecked, so a player's skills
        // must be PlayerSkills.
        static_cast<PlayerSkills&>(*skills).TakeUpQueuedUse(finished);
        return Next(EntityState::idle);
    }
    DiscardCraftingRequest();
    EventRespawn();
    return Next(EntityState::casting);
}

// No request is consumed here. A crafting requested during the stun is still pending when the
// player returns to idle.
std::string_view Player::UpdateServer_STUNNED() {
    if (EventDied()) return Next(EntityState::dead);
    if (EventStunned()) return Next(EntityState::stunned);
    return Next(EntityState::idle);
}

std::string_view Player::UpdateServer_TRADING() {
    if (EventDied()) {
        EndTrade();
        return Next(EntityState::dead);
    }
    if (EventStunned()) {
        CancelCast();
        ResetMovement();
        EndTrade();
        return Next(EntityState::stunned);
    }
    if (EventMoveStart()) {
        // A trading player is held in place.
        ResetMovement();
        return Next(EntityState::trading);
    }
    // EventCancelAction comes first because the chain stops at the first true test. Placed last, a
    // cancel arriving as the trade ends would survive and clear the target in idle.
    if (EventCancelAction() || EventTargetDisappeared() || EventTargetDied() || EventTradeDone()) {
        EndTrade();
        return Next(EntityState::idle);
    }
    DiscardCraftingRequest();
    EventRespawn();
    return Next(EntityState::trading);
}

// Crafting and enhancement share this state and its endTime; upgradePending alone decides which of
// them is carried out at the end or given up on the way.
std::string_view Player::UpdateServer_CRAFTING() {
    const auto abandon = [this] {
        // An enhancement that never ran must not run at the next crafting's end.
        if (upgrade && std::exchange(upgrade->upgradePending, false)) return;
        if (crafting) crafting->Abandon();
    };
    if (EventDied()) {
        abandon();
        return Next(EntityState::dead);
    }
    if (EventStunned()) {
        abandon();
        ResetMovement();
        return Next(EntityState::stunned);
    }
    if (EventMoveStart()) {
        ResetMovement();
        return Next(EntityState::crafting);
    }
    if (EventCraftingDone()) {
        if (upgrade && upgrade->upgradePending) {
            upgrade->Upgrade();
            upgrade->upgradePending = false;
        } else if (crafting) {
            crafting->Craft();
        }
        return Next(EntityState::idle);
    }
    // Crafting cannot be cancelled; a second crafting request while one runs is dropped.
    EventCancelAction();
    if (crafting) crafting->requestPending = false;
    EventRespawn();
    return Next(EntityState::crafting);
}

// Every exit but the completed one sends TargetGatheringCancel. The handler relies on gathering
// being present, which the start from idle has established.
std::string_view Player::UpdateServer_GATHERING() {
    const auto cancelTo = [this](std::string_view next) {
        gathering->TargetGatheringCancel();
        return Next(next);
    };
    if (EventDied()) return cancelTo(EntityState::dead);
    if (EventStunned()) {
        // Told like any other end, or the owner's panel would wait for an attempt that no longer runs.
        ResetMovement();
        return cancelTo(EntityState::stunned);
    }
    if (EventCancelAction()) return cancelTo(EntityState::idle);
    if (EventGatheringCancel()) return cancelTo(EntityState::idle);
    // Walking off ends the attempt, whereas trading and crafting hold the player in place.
    if (EventMoveStart()) return cancelTo(EntityState::moving);
    // Tested before the end of the attempt, so a place that has vanished yields nothing even if
    // the time is up in the same evaluation.
    if (!gathering->gatheringPlace) return cancelTo(EntityState::idle);
    if (EventGatheringDone()) {
        gathering->GatheringInProgress();
        return Next(EntityState::idle);
    }
    DiscardCraftingRequest();
    EventRespawn();
    return Next(EntityState::gathering);
}

std::string_view Player::UpdateServer_DEAD() {
    if (EventRespawn()) {
        // The warp comes before the revival, so the player comes back to life at the start
        // position and not where it fell.
        if (movement) movement->Warp(NearestStartPosition());
        Revive(0.5f);
        return Next(EntityState::idle);
    }
    if (EventMoveStart()) {
        log().Warning("Player {} moved while dead. This should not happen.", name());
        return Next(EntityState::dead);
    }
    // A cancel or crafting request made while dead is dropped here, or it would take effect in
    // idle after the revival.
    EventCancelAction();
    DiscardCraftingRequest();
    return Next(EntityState::dead);
}

}  // namespace qinglan
