/*
 * Handles a player's contact with a portal on both sides of the network: the player's own client
 * explains a refusal, while only the server moves anyone.
 */
#include "core/world/Portal.h"

#include <fmt/format.h>

#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Level.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void Portal::Describe(Fields& f) {
    f.value("requiredLevel", requiredLevel);
    f.value("destination", destination);
}

void Portal::OnTriggerEnter(Collider& other) {
    Player* player = other.object().GetInParents<Player>();
    if (!player) return;
    if (player->level->current < requiredLevel) {
        // Told on the player's own client only, through its chat.
        if (player->isLocalPlayer())
            player->object().Send("AddMsgInfo", fmt::format("传送需要等级大于{}", requiredLevel));
        // Ends the contact on the server too, so a player of too low a level is never warped.
        return;
    }
    // A portal without a destination does nothing.
    if (player->isServer() && destination && player->movement) player->movement->Warp(destination->position());
}

}  // namespace qinglan
