/*
 * Turns the local player's steps into and out of a trigger area into a claim on its place. Both
 * handlers first pass the other collider through LocalPlayerBody, then change the client's own
 * copies and send the same change to the server with CmdSetGatheringPlace.
 */
#include "economy/gathering/GatheringCollider2D.h"

#include "core/entity/Player.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void GatheringCollider2D::Describe(Fields& f) {
    f.link("place", place);
}

Player* GatheringCollider2D::LocalPlayerBody(Collider& other) const {
    // Only the body counts: a player's other triggers (its aggro area, a skill's effect) claim nothing.
    if (!place || !dynamic_cast<CircleCollider*>(&other)) return nullptr;
    // A server that runs no client has no local player, so its triggers end here.
    if (!Network::Of(world()).client.active()) return nullptr;
    Player* player = other.object().GetInParents<Player>();
    const Ref<Player> local = Player::localPlayer(world());
    if (!player || player != local.get() || !player->gathering) return nullptr;
    return player;
}

void GatheringCollider2D::OnTriggerEnter(Collider& other) {
    Player* player = LocalPlayerBody(other);
    if (!player || !place->hasTimesLeft()) return;
    // A claim already held on this copy stays; the player's own gatheringPlace is set either way.
    if (!place->gatheringBy.value()) place->gatheringBy = Ref<Object>{&player->object()};
    PlayerGathering& gathering = *player->gathering;
    gathering.gatheringPlace = Ref<Object>{&place->object()};
    gathering.CmdSetGatheringPlace(Ref<Object>{&place->object()});
}

void GatheringCollider2D::OnTriggerExit(Collider& other) {
    Player* player = LocalPlayerBody(other);
    // A used-up place keeps its claim until a start is refused there, which then clears it.
    if (!player || !place->hasTimesLeft()) return;
    PlayerGathering& gathering = *player->gathering;
    // Areas may overlap: after walking from A into B, leaving A must not clear the player's link
    // to B.
    if (gathering.place() != place.get()) return;
    // Gives up only a claim that is the player's own, never one held by somebody else.
    if (place->gatheringBy.value() == Ref<Object>{&player->object()}) place->gatheringBy = Ref<Object>{};
    gathering.gatheringPlace = Ref<Object>{};
    gathering.CmdSetGatheringPlace(Ref<Object>{});
}

}  // namespace qinglan
