// A player's party: who stands with whom. Members never fight each other, and share what a kill brings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replication/Synced.h"

namespace qinglan {

struct Party {
    int32_t partyId = 0;
    std::vector<std::string> members;
    bool shareExperience = false;
    bool shareGold = false;

    static constexpr auto wire =
        std::tuple{&Party::partyId, &Party::members, &Party::shareExperience, &Party::shareGold};

    bool operator==(const Party&) const = default;

    bool Contains(std::string_view memberName) const;
};

class Player;

class PlayerParty : public Replicated {
public:
    Ref<Player> player;
    Synced<Party> party{this};

    void Describe(Fields& f) override;

    bool InParty() const { return party.value().partyId > 0; }

    // Server: the members among the players that observe this one, the player itself included; empty outside a
    // party. The list is reused: it holds until the next call.
    const std::vector<Player*>& GetMembersInProximity();

private:
    std::vector<Player*> _membersInProximity;
};

}  // namespace qinglan
