// A party as one value: its id and its members, the first of them the master, and the master's two sharing
// switches. Parties live in the server's memory only; a restart forgets them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qinglan {

class World;

struct Party {
    static constexpr int Capacity = 5;

    int32_t partyId = 0;  // 0: no party
    std::vector<std::string> members;
    bool shareExperience = false;
    bool shareGold = false;

    static constexpr auto wire =
        std::tuple{&Party::partyId, &Party::members, &Party::shareExperience, &Party::shareGold};

    Party() = default;  // the empty party
    // A new party of two: experience shared, gold not.
    Party(int32_t partyId, std::string master, std::string firstMember);

    static const Party& Empty();

    bool operator==(const Party&) const = default;

    std::string master() const;  // "" for no members
    bool Contains(std::string_view memberName) const;
    bool IsFull() const;
};

// The server's registry of the parties that exist now. Each change builds a new value and broadcasts it: every
// online member's synchronised copy takes it, then the registry. Ids are never used twice in one run.
class PartySystem {
public:
    static PartySystem& Of(World& world);

    explicit PartySystem(World& world) : _world(world) {}

    std::map<int32_t, Party> parties;
    int32_t nextPartyId = 1;

    void FormParty(const std::string& creator, const std::string& firstMember);
    void AddToParty(int32_t partyId, const std::string& member);
    void KickFromParty(int32_t partyId, const std::string& requester, const std::string& member);
    void LeaveParty(int32_t partyId, const std::string& member);
    void DismissParty(int32_t partyId, const std::string& requester);
    void SetPartyExperienceShare(int32_t partyId, const std::string& requester, bool value);
    void SetPartyGoldShare(int32_t partyId, const std::string& requester, bool value);

    void BroadcastTo(const std::string& member, const Party& party);
    void BroadcastChanges(const Party& party);

private:
    World& _world;
};

}  // namespace qinglan
