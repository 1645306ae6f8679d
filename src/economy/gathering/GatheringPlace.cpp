/*
 * Runs a gathering place between idle and dead by the number of times it has left. On the server,
 * Start rolls that number, and UpdateServer puts a used-up place to rest, then rolls again or
 * destroys it when the wait is over. On the client, UpdateClient switches the model by the same
 * number, and OnInteract opens the window or walks the player up.
 */
#include "economy/gathering/GatheringPlace.h"

#include <string>

#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/shared/AddonHooks.h"
#include "core/shared/Utils.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/ScriptableItem.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

void gatheringItems::Describe(Fields& f) {
    f.value("item", item);
    f.value("amount", amount);
}

void GatheringPlace::Describe(Fields& f) {
    Entity::Describe(f);
    f.value("gatheringTimesMin", gatheringTimesMin);
    f.value("gatheringTimesMax", gatheringTimesMax);
    f.value("gatheringChance", gatheringChance);
    f.value("toolType", toolType);
    f.value("items", items);
    f.value("sum", sum);
    f.value("resource", resource);
    f.value("skillRequired", skillRequired);
    f.value("gatheringTime", gatheringTime);
    f.value("gatheringTimeRandomMin", gatheringTimeRandomMin);
    f.value("gatheringTimeRandomMax", gatheringTimeRandomMax);
    f.value("respawn", respawn);
    f.value("respawnTime", respawnTime);
    f.value("disableModel", disableModel);
    f.optionalLink("model", model);
}

void GatheringPlace::OnValidate(Validation& check) {
    Entity::OnValidate(check);
    // The weighted picks draw below `sum` and walk the rows: a larger sum falls off the end of the list, a smaller one
    // never reaches the last rows.
    int32_t total = 0;
    for (const gatheringItems& row : items) {
        if (!row.item) check.Fail("a drop row names no item; expected an item template");
        if (row.amount < 0) check.Fail("a drop row's amount is below 0; expected 0 or more");
        total = WrapAdd(total, row.amount);
    }
    // Rows weighing 5, 3 and 2 need a sum of 10.
    if (sum != total)
        check.Fail("sum is " + std::to_string(sum) + "; expected the rows' total " + std::to_string(total));
    if (gatheringTimesMin > gatheringTimesMax) check.Fail("gatheringTimesMin is above gatheringTimesMax");
    // The random bounds are used only when gatheringTime is 0, so a fixed time leaves them
    // unchecked.
    if (gatheringTime == 0 && gatheringTimeRandomMin > gatheringTimeRandomMax)
        check.Fail("gatheringTimeRandomMin is above gatheringTimeRandomMax");
}

void GatheringPlace::Start() {
    Entity::Start();
    if (isServer()) RollTimes();
}

void GatheringPlace::RollTimes() {
    // The added 1 lets gatheringTimesMax itself be drawn: the defaults of 1 and 5 give 1 to 5
    // times.
    alreadyGatheringTimes = world().random().Range(gatheringTimesMin, WrapAdd(gatheringTimesMax, 1));
}

// Returns the state to be in next; returning `current` means staying.
std::string_view GatheringPlace::UpdateServer() {
    const std::string& current = state();
    if (current == EntityState::idle) {
        if (hasTimesLeft()) return current;
        // Sets respawnTimeEnd before the state becomes dead. Without it the dead branch would
        // compare against the previous end time and bring the place back at once.
        OnDeath();
        Hide();
        return EntityState::dead;
    }
    if (current == EntityState::dead) {
        if (now() >= respawnTimeEnd) {
            // A place that doesn't respawn still waits out respawnTime before it is destroyed.
            if (!respawn) {
                object().Destroy();
                return current;
            }
            // The old claim goes before the place offers times again, since a trigger claims only
            // a place that nobody holds. The roll must also come before idle, or the next update
            // would find no times left and return the place to dead.
            gatheringBy = Ref<Object>{};
            RollTimes();
            Show();
            return EntityState::idle;
        }
        if (!hasTimesLeft()) Hide();
        return current;
    }
    log().Error("invalid state:{}", current);
    // An unknown state recovers to idle, from where the next update sorts the place by its times
    // left.
    return EntityState::idle;
}

void GatheringPlace::UpdateClient() {
    // The model disappears only when the place is used up and disableModel is set.
    if (model) model->SetActive(hasTimesLeft() || !disableModel);
    Utils::InvokeMany(*this, "UpdateClient_");
}

void GatheringPlace::OnDeath() {
    if (!ServerOnly()) return;
    respawnTimeEnd = now() + respawnTime;
}

bool GatheringPlace::IsTouchedBy(const Player& player) const {
    if (!player.collider || !collider) return false;
    // Takes the point of the player nearest to the place and asks the area for its own nearest
    // point to that. Getting the same point back means it lies inside.
    const Vec2 closest = Utils::ClosestPoint(player, position());
    return collider->ClosestPoint(closest) == closest;
}

void GatheringPlace::ApproachOrOpen(Player& player, bool mayOpen) {
    if (IsTouchedBy(player)) {
        // A player who stands here but may not open gets no window and isn't walked anywhere
        // either.
        if (mayOpen && player.gathering) player.gathering->onOpenPanel.Invoke();
        return;
    }
    if (player.movement && player.movement->CanNavigate()) {
        // Heads for the edge of the area nearest to the player, not its centre; a place without a
        // collider is approached by its position.
        const Vec2 point = collider ? collider->ClosestPoint(player.position()) : position();
        player.movement->Navigate(point, approachDistance);
    }
}

void GatheringPlace::OnInteract() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    // A fishing place still reacts with no times left; the other kinds ignore the click.
    if (resource != resourceType::fish && !hasTimesLeft()) return;
    // Only the holder of the claim on this client's copy may open the window; anyone else can
    // still be walked up to the place.
    ApproachOrOpen(*player, gatheringBy.value() == Ref<Object>{&player->object()});
}

}  // namespace qinglan
