// What a client does for the player it controls: clicks on creatures, the cancel key, walking into a skill's range,
// holding still while casting, and the texts, colours and animation of every player it sees.
#include <utility>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerIndicator.h"
#include "core/movement/Movement.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/shared/Utils.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/world/Behaviours.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/stall/PlayerShop.h"
#include "economy/vip/VIP.h"
#include "items/PlayerLooting.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/World.h"
#include "platform/view/Animator.h"
#include "platform/view/Input.h"
#include "platform/view/TextLabel.h"
#include "social/party/PlayerParty.h"

namespace qinglan {
namespace {

constexpr float autoMoveStoppingDistance = 1.3f;

// A VIP level above 0 is shown between brackets above the player.
std::string VipMark(int32_t vip) {
    return vip > 0 ? fmt::format("【{}】", VIP::NameOf(vip)) : "";
}

// The other states that UpdateClient names (trading, crafting, gathering and dead) let a click on
// a creature pass without effect.
bool AcceptsClicks(std::string_view state) {
    return state == EntityState::idle || state == EntityState::moving || state == EntityState::casting ||
           state == EntityState::stunned;
}

}  // namespace

void Player::HandleClick(Entity& clicked) {
    // Cleared ahead of the tests below, so a press that is refused is dropped instead of being
    // taken up again in a later update.
    clicked.mouseDown = false;
    const Ref<Player> local = localPlayer(clicked.world());
    if (!local || Utils::IsCursorOverUserInterface(Input::Of(clicked.world())) || !AcceptsClicks(local->state())) {
        return;
    }

    // A new click gives up the skill that was waiting for its range; otherwise UpdateClient would
    // keep walking towards the target and then request it.
    local->useSkillWhenCloser = -1;
    if (local->indicator) local->indicator->SetViaParent(clicked.object(), clicked);
    // Selection goes to the server as a command and the local target is not written here, so a
    // further click selects again until this client's target is the clicked creature.
    if (local->target.get() != &clicked) {
        local->CmdSetTarget(Ref<Object>{&clicked.object()});
        clicked.OnSelect();
        clicked.onSelect.Invoke();
    } else {
        clicked.OnInteract();
        clicked.onInteract.Invoke();
    }
}

void Player::OnStartLocalPlayer() {
    localPlayer(world()) = this;
    // The minimap is centred on the player this client controls.
    if (Object* minimap = world().FindWithTag("MinimapCamera")) {
        if (auto* copy = minimap->Get<CopyPosition>()) copy->target = &object();
    }
}

void Player::LateUpdate() {
    if (!isLocalPlayer()) {
        Animate();
        return;
    }
    // The look direction and the pointer's point are kept each frame for RequestSkill, which sends
    // both with the skill. With no pointer position, the last known point stays in use.
    castDirection = lookDirection;
    // Skill requests carry the world point under the pointer.
    if (const std::optional<Vec2> pointer = Input::Of(world()).pointerWorldPosition()) mousePosition = *pointer;
    Animate();
}

// Runs on the clicked player, while local is the one who clicked. The order of the cases decides
// the outcome: one's own character first, then an attack, then an open stall, and walking up last.
void Player::OnInteract() {
    const Ref<Player> local = localPlayer(world());
    if (!local) return;
    // An open stall opens its window through the stall's own interaction, which the template binds.
    const bool stallOpen = shop && shop->Rows() > 0;
    if (local.get() == this) {
        if (!stallOpen) local->CmdCancelAction();
        return;
    }
    // Skill 0 serves as the plain attack. The test for an empty skill list comes first because
    // UseSkill is given that index directly.
    if (local->CanAttack(*this) && local->skills && !local->skills->skills.empty()) {
        local->UseSkill(0);
        return;
    }
    // Within interactionRange of an open stall there is nothing left to do here; from further away
    // the click falls through to the walk below.
    if (stallOpen && Utils::ClosestDistance(*local, *this) <= local->interactionRange) return;
    // Out of reach of an attack, the click walks the local player up to this one.
    if (local->movement) {
        local->movement->Navigate(Utils::ClosestPoint(*this, local->position()), local->interactionRange);
    }
}

void Player::UpdateClient() {
    if (!isLocalPlayer()) return;
    const Input& input = Input::Of(world());
    const std::string& current = state();

    if (current == EntityState::idle || current == EntityState::moving) {
        if (input.KeyDown(cancelActionKey)) {
            if (movement) movement->Reset();
            CmdCancelAction();
        }
        // From here on a skill is waiting for its range; -1 means that none is.
        if (useSkillWhenCloser == -1) return;
        // Checked again at each update, since the target or the skill may be gone by the time the
        // player has walked there. The waiting skill is then dropped.
        if (!target || !CanAttack(*target) || !skills || !skills->skills.Has(useSkillWhenCloser)) {
            useSkillWhenCloser = -1;
            return;
        }
        // Walking stops short of the full range: with a cast range of 5 and the default ratio of
        // 0.8, the skill is requested at a distance of 4, which leaves 1 for a target that steps
        // away.
        const float range = skills->skills[useSkillWhenCloser].castRange() * attackToMoveRangeRatio;
        if (Utils::ClosestDistance(*this, *target) <= range) {
            // The exchange hands over the index and clears the field in one step, so the next
            // update does not request the skill a second time.
            RequestSkill(std::exchange(useSkillWhenCloser, -1));
        } else if (movement) {
            // Repeated at each update while out of range, so the destination follows a target that
            // moves.
            movement->Navigate(Utils::ClosestPoint(*target, position()), range);
        }
    } else if (current == EntityState::casting || current == EntityState::stunned) {
        if (movement) movement->Reset();
        if (input.KeyDown(cancelActionKey)) CmdCancelAction();
    } else if (current == EntityState::gathering) {
        if (movement) movement->Reset();
        // Gathering is stopped through its own component's command, not through CmdCancelAction as
        // in the states above.
        if (input.KeyDown(cancelActionKey) && gathering) gathering->CmdGatheringStop();
    } else if (current != EntityState::trading && current != EntityState::crafting && current != EntityState::dead) {
        log().Error("invalid state:{}", current);
    }
}

// A waiting skill goes before the follow-up attack: with pendingSkill at 3, skill 3 is tried and
// skill 0 is not, even if the finished skill asks for a follow-up.
void Player::OnSkillFinished(const Skill& skill) {
    if (!isLocalPlayer()) return;
    if (pendingSkill != -1) {
        UseSkill(pendingSkill, true);
    } else if (skill.data().followupDefaultAttack) {
        UseSkill(0, true);
    }
    pendingSkill = -1;
}

// Steering is allowed when idle, when moving, and during a cast whose skill permits movement. The
// Has test must come before the index, as currentSkill may name no skill.
bool Player::IsMovementAllowed() const {
    const bool castingWhileWalking = state() == EntityState::casting && skills &&
                                     skills->skills.Has(skills->currentSkill) &&
                                     skills->skills[skills->currentSkill].data().allowMovement;
    // A text field that has the keyboard keeps the movement keys for itself.
    const bool typing = isLocalPlayer() && Input::Of(world()).textInputFocused;
    if (state() == EntityState::idle) return !typing;
    return (castingWhileWalking || state() == EntityState::moving) && !typing;
}

void Player::LootAll() {
    const Ref<Monster> monster = target.As<Monster>();
    if (!monster) return;
    // A monster last credited to another player is left alone, compared by character name; one
    // without a recorded attacker may be looted.
    if (monster->attackedBy() && monster->attackedBy()->name() != name()) return;
    if (auto* looting = object().Get<PlayerLooting>()) looting->TakeAll(*monster);
}

void Player::VuqAutoMoveTo(Vec2 destination) {
    if (!ClientOnly()) return;
    if (movement) movement->Navigate(destination, autoMoveStoppingDistance);
}

void Player::UseSkill(int skillIndex, bool ignoreState) {
    if (auto* playerSkills = dynamic_cast<PlayerSkills*>(skills.get())) playerSkills->TryUse(skillIndex, ignoreState);
}

// Sends the command directly with the stored aim, without going through TryUse; UpdateClient calls
// it once it has measured the range itself.
void Player::RequestSkill(int skillIndex) {
    if (auto* playerSkills = dynamic_cast<PlayerSkills*>(skills.get())) {
        playerSkills->CmdUse(skillIndex, castDirection, mousePosition);
    }
}

void Player::UpdateOverlays() {
    Entity::UpdateOverlays();
    if (nameOverlay) nameOverlay->text = name();
    if (vipOverlay) {
        // The guild's name takes the place of the VIP mark every other five seconds.
        vipOverlay->text = guildNameOverlay ? "" : VipMark(vip);
        vipOverlay->color = VIP::GetVipColor(world(), vip);
    }
    // Without a local player NameColor gives nothing, and the name keeps the colour it has.
    if (const auto color = NameColor(); color && nameOverlay) nameOverlay->color = *color;
}

// The first match wins, so a murderer in the local player's own party is drawn in the murderer
// colour, not the party colour.
std::optional<Color> Player::NameColor() const {
    const Ref<Player> local = localPlayer(world());
    if (!local) return std::nullopt;
    if (IsMurderer()) return nameOverlayMurdererColor;
    if (IsOffender()) return nameOverlayOffenderColor;
    if (local->party && local->party->InParty() && local->party->party.value().Contains(name())) {
        return nameOverlayPartyColor;
    }
    return nameOverlayDefaultColor;
}

void Player::Animate() {
    if (!animator || !Network::Of(world()).client.active()) return;
    // A worn skin replaces the class's own animation once skins arrive.
    if (animatorController) animator->controller = animatorController;
    // Remembered once, before a skin is first put on below. Taken any later, it could hold the
    // skin itself, and removing the skin would change nothing.
    if (!classLook) classLook = animator->controller;
    const AnimatorController* skinLook = jewelry ? jewelry->SkinLook() : nullptr;
    animator->controller = skinLook ? skinLook : classLook;
    const std::string& current = state();
    const bool mounted = mountControl && mountControl->activeMount;
    // A mounted player does not play the walking animation, even while its movement is under way.
    animator->SetBool("MOVING", movement && movement->IsMoving() && current != EntityState::casting && !mounted);
    animator->SetBool("CASTING", current == EntityState::casting);
    animator->SetBool("STUNNED", current == EntityState::stunned);
    animator->SetBool("DEAD", current == EntityState::dead);
    animator->SetFloat("LookX", lookDirection.x);
    animator->SetFloat("LookY", lookDirection.y);
    if (weaponAnimator) {
        // The weapon swings for skill 0 alone: while skill 2 is cast, the body's CASTING is true
        // and the weapon's is false.
        weaponAnimator->SetBool("CASTING", current == EntityState::casting && skills && skills->currentSkill == 0);
        weaponAnimator->SetFloat("LookX", lookDirection.x);
        weaponAnimator->SetFloat("LookY", lookDirection.y);
    }
}

// Falls back to the player's own position when the world has no start position. On a tie the
// earlier one is kept.
Vec2 Player::NearestStartPosition() const {
    Vec2 nearest = position();
    float nearestDistance = 0;
    bool found = false;
    for (const Ref<NetworkStartPosition>& start : NetworkStartPosition::All(world())) {
        if (!start) continue;
        const float distance = Distance(start->position(), position());
        // The found flag lets the first candidate in, as no distance is below the initial 0.
        // Distances of 7, 4 and 9 keep 7, then 4, and pass over 9.
        if (!found || distance < nearestDistance) {
            nearest = start->position();
            nearestDistance = distance;
            found = true;
        }
    }
    return nearest;
}

}  // namespace qinglan
