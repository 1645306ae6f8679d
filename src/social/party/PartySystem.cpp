/*
 * Keeps the parties in a map by id and replaces a party's whole value on each change. Operations
 * alter a copy and pass it to BroadcastChanges; a request for an unknown party, or from someone
 * other than the master where the master is required, ends silently. A party that shrinks below
 * two names is removed.
 */
#include <algorithm>

#include "core/entity/Player.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "social/party/Party.h"
#include "social/party/PlayerParty.h"

namespace qinglan {

PartySystem& PartySystem::Of(World& world) {
    return world.Service<PartySystem>();
}

void PartySystem::BroadcastTo(const std::string& member, const Party& party) {
    const auto& online = Player::onlinePlayers(_world);
    const auto found = online.find(member);
    if (found == online.end() || !found->second || !found->second->party) return;
    found->second->party->party = party;
}

void PartySystem::BroadcastChanges(const Party& party) {
    // Reaches just the names in the new value, so someone taken out has to be sent the empty party
    // separately.
    for (const std::string& member : party.members) BroadcastTo(member, party);
    parties[party.partyId] = party;
}

void PartySystem::FormParty(const std::string& creator, const std::string& firstMember) {
    const Party party(nextPartyId, creator, firstMember);
    ++nextPartyId;
    BroadcastChanges(party);
    _world.log().Info("{} formed a new party with {}", creator, firstMember);
}

void PartySystem::AddToParty(int32_t partyId, const std::string& member) {
    const auto found = parties.find(partyId);
    if (found == parties.end() || found->second.IsFull()) return;
    Party party = found->second;
    // Added at the end, so the master stays in front.
    party.members.push_back(member);
    BroadcastChanges(party);
    _world.log().Info("{} was added to party {}", member, partyId);
}

void PartySystem::KickFromParty(int32_t partyId, const std::string& requester, const std::string& member) {
    const auto found = parties.find(partyId);
    if (found == parties.end()) return;
    const Party& party = found->second;
    // The master cannot kick themselves; leaving or dismissing is the way out.
    if (party.master() != requester || !party.Contains(member) || requester == member) return;
    LeaveParty(partyId, member);
}

void PartySystem::LeaveParty(int32_t partyId, const std::string& member) {
    const auto found = parties.find(partyId);
    if (found == parties.end() || !found->second.Contains(member)) return;
    Party party = found->second;
    // From A, B, C the master A leaving makes B the master of B, C. From A, B either one leaving
    // ends the party, and both copies are emptied.
    std::erase(party.members, member);

    // The next name in the list is the new master. A party of one is no party.
    if (party.members.size() >= 2) {
        BroadcastChanges(party);
        BroadcastTo(member, Party::Empty());
    } else {
        for (const std::string& remaining : party.members) BroadcastTo(remaining, Party::Empty());
        BroadcastTo(member, Party::Empty());
        parties.erase(partyId);
    }
    _world.log().Info("{} left the party", member);
}

void PartySystem::DismissParty(int32_t partyId, const std::string& requester) {
    const auto found = parties.find(partyId);
    if (found == parties.end() || found->second.master() != requester) return;
    const std::vector<std::string> members = found->second.members;
    for (const std::string& member : members) BroadcastTo(member, Party::Empty());
    // partyId is passed by value, so emptying the caller's own copy of the party has not changed
    // the key used here.
    parties.erase(partyId);
    _world.log().Info("{} dismissed the party", requester);
}

void PartySystem::SetPartyExperienceShare(int32_t partyId, const std::string& requester, bool value) {
    const auto found = parties.find(partyId);
    if (found == parties.end() || found->second.master() != requester) return;
    Party party = found->second;
    // PlayerParty::OnKilledEnemy reads this switch from the player's own copy, so it takes effect
    // through the broadcast.
    party.shareExperience = value;
    BroadcastChanges(party);
}

void PartySystem::SetPartyGoldShare(int32_t partyId, const std::string& requester, bool value) {
    const auto found = parties.find(partyId);
    if (found == parties.end() || found->second.master() != requester) return;
    Party party = found->second;
    party.shareGold = value;
    BroadcastChanges(party);
}

}  // namespace qinglan
