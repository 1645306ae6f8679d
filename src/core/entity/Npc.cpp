/*
 * Answers a click on the character on the local player's client: in reach it opens the dialogue,
 * otherwise it walks the player up. The offers are gathered in Awake and filtered for each player
 * by OffersFor. Apart from that, a trigger area picks a random line and has the server show it
 * above the player who enters.
 */
#include "core/entity/Npc.h"

#include "core/entity/NpcOffer.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/shared/Utils.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void Npc::Describe(Fields& f) {
    Entity::Describe(f);
    f.value("guildManagement", guildManagement);
    f.value("quests", quests);
    f.value("revive", revive);
    f.value("trading", trading);
    f.value("teleport", teleport);
    f.value("upgrade", upgrade);
    f.value("honorShop", honorShop);
    f.value("welcome", welcome);
    f.value("onDialogue", onDialogue);
}

void Npc::Awake() {
    // Emptied first, so that a second Awake does not list the offers twice.
    offers.clear();
    for (NpcOffer* offer : object().GetAll<NpcOffer>()) offers.emplace_back(offer);
}

void Npc::UpdateClient() {
    ClientOnly();
}

void Npc::OnInteract() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    if (health->current() > 0 && player->collider && collider &&
        Utils::ClosestDistance(*player, *this) <= player->interactionRange) {
        onDialogue.Invoke();
        return;
    }
    // The walk ends within interactionRange of the nearest edge, so that a further press can open
    // the dialogue.
    if (player->movement && player->movement->CanNavigate()) {
        const Vec2 point = collider ? collider->bounds().ClosestPoint(player->position()) : position();
        player->movement->Navigate(point, player->interactionRange);
    }
}

std::vector<Ref<NpcOffer>> Npc::OffersFor(Player& player) const {
    std::vector<Ref<NpcOffer>> usable;
    for (const Ref<NpcOffer>& offer : offers) {
        if (offer && offer->HasOffer(player)) usable.push_back(offer);
    }
    return usable;
}

void TriggerAddonChat::Describe(Fields& f) {
    f.value("activeTriggerMessages", activeTriggerMessages);
    f.value("messages", messages);
}

void TriggerAddonChat::OnTriggerEnter(Collider& other) {
    if (!activeTriggerMessages || messages.empty()) return;
    // The collider may sit on a child of the player's object, so the search goes up through the
    // parents.
    Player* player = other.object().GetInParents<Player>();
    // Only the server's copy of the player sends the bubble; on a client the trigger does nothing.
    if (!player || !player->isServer()) return;
    player->RpcShowChatBubble(SelectMessage(messages));
}

std::string TriggerAddonChat::SelectMessage(const std::vector<std::string>& messages) {
    if (messages.empty()) return {};
    Random fresh;
    // The upper bound is exclusive: three messages give an index from 0 to 2.
    return messages[static_cast<size_t>(fresh.Range(0, static_cast<int>(messages.size())))];
}

}  // namespace qinglan
