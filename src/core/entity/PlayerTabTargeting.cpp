/*
 * Chooses a target on the client from the objects spawned there. TargetNearest and InteractNearest
 * each give NearestSpawned a filter of their own, take the first of the sorted matches and send it
 * to the server with CmdSetTarget. No result is kept between calls, so each press searches anew.
 */
#include "core/entity/PlayerTabTargeting.h"

#include <algorithm>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerIndicator.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// Holds a raw pointer, so a candidate must not be kept beyond the call that collected it.
struct Candidate {
    Object* object;
    float distance;
};

// Nearest first; at equal distances the order of the client's spawned objects holds.
template <class Keep>
std::vector<Candidate> NearestSpawned(World& world, Vec2 from, Keep keep) {
    std::vector<Candidate> candidates;
    for (const auto& [netId, identity] : Network::Of(world).client.spawned()) {
        Object& object = identity->object();
        if (keep(object)) candidates.push_back({&object, Distance(from, object.position())});
    }
    std::ranges::stable_sort(candidates, {}, &Candidate::distance);
    return candidates;
}

}  // namespace

void PlayerTabTargeting::Describe(Fields& f) {
    f.link("player", player);
    f.optionalLink("indicator", indicator);
}

void PlayerTabTargeting::TargetNearest() {
    if (!qinglan::ClientOnly(world())) return;
    const std::vector<Candidate> monsters = NearestSpawned(world(), player->position(), [](const Object& object) {
        const Monster* monster = object.Get<Monster>();
        return monster && monster->health->current() > 0;
    });
    if (monsters.empty()) return;
    Object& nearest = *monsters.front().object;
    // The indicator is set at once, without waiting for the server to take up the target.
    if (indicator) indicator->SetViaParent(nearest, *nearest.Get<Monster>());
    player->CmdSetTarget(Ref<Object>{&nearest});
}

void PlayerTabTargeting::InteractNearest() {
    if (!qinglan::ClientOnly(world())) return;
    const std::vector<Candidate> depleted = NearestSpawned(world(), player->position(), [](const Object& object) {
        const Health* health = object.Get<Health>();
        // Health of 0 and of 1 both count as depleted, provided spawnFull is set.
        return health && health->spawnFull && health->current() < 2;
    });
    if (depleted.empty()) return;
    Object& nearest = *depleted.front().object;
    // Reach is measured from the player's closest point, not its position: with a range of 4, an
    // object 4.3 away passes if that point lies 0.5 nearer. Only the nearest match is tested; if
    // it is too far, nothing is targeted.
    const Vec2 reach = Utils::ClosestPoint(*player, nearest.position());
    if (Distance(nearest.position(), reach) <= player->interactionRange) {
        player->CmdSetTarget(Ref<Object>{&nearest});
    }
}

}  // namespace qinglan
