/*
 * Builds parties and answers questions about their members, whose order matters because the front
 * name is the master.
 */
#include "social/party/Party.h"

#include <algorithm>
#include <utility>

namespace qinglan {

Party::Party(int32_t partyId, std::string master, std::string firstMember)
    : partyId(partyId), members{std::move(master), std::move(firstMember)}, shareExperience(true) {}

const Party& Party::Empty() {
    // One shared instance, built on first use, so the returned reference stays good between calls.
    static const Party empty;
    return empty;
}

std::string Party::master() const {
    return members.empty() ? std::string{} : members.front();
}

bool Party::Contains(std::string_view memberName) const {
    return std::ranges::find(members, memberName) != members.end();
}

bool Party::IsFull() const {
    return static_cast<int>(members.size()) == Capacity;
}

}  // namespace qinglan
