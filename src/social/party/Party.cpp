#include <algorithm>

#include "social/party/PlayerParty.h"

namespace qinglan {

bool Party::Contains(std::string_view memberName) const {
    return std::ranges::find(members, memberName) != members.end();
}

}  // namespace qinglan
