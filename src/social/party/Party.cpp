#include <algorithm>

#include "core/entity/Player.h"
#include "platform/replication/Connection.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "social/party/PlayerParty.h"

namespace qinglan {

bool Party::Contains(std::string_view memberName) const {
    return std::ranges::find(members, memberName) != members.end();
}

void PlayerParty::Describe(Fields& f) {
    f.link("player", player);
}

const std::vector<Player*>& PlayerParty::GetMembersInProximity() {
    _membersInProximity.clear();
    if (!InParty() || !player) return _membersInProximity;
    for (const Connection* observer : identity().observers()) {
        const Ref<Object>& seen = observer->player();
        Player* member = seen ? seen->Get<Player>() : nullptr;
        if (member && party.value().Contains(member->name())) _membersInProximity.push_back(member);
    }
    return _membersInProximity;
}

}  // namespace qinglan
