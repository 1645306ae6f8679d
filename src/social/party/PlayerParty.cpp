#include "social/party/PlayerParty.h"

#include "core/entity/Player.h"
#include "platform/replication/Connection.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerParty::Describe(Fields& f) {
    f.link("player", player);
}

const std::vector<Player*>& PlayerParty::GetMembersInProximity() {
    _proximity.clear();
    if (!InParty() || !player) return _proximity;
    for (const Connection* observer : identity().observers()) {
        const Ref<Object>& seen = observer->player();
        Player* member = seen ? seen->Get<Player>() : nullptr;
        if (member && party.value().Contains(member->name())) _proximity.push_back(member);
    }
    return _proximity;
}

// TODO(party): the commands and the kill credit.
void PlayerParty::OnDestroy() {}
void PlayerParty::Leave() {}
void PlayerParty::Dismiss() {}
int32_t PlayerParty::CalculateExperienceShare(int64_t, float, int32_t, int32_t) { return 0; }
void PlayerParty::OnKilledEnemy(Entity*) {}
void PlayerParty::Invite(const std::string&) {}
void PlayerParty::AcceptInvite() {}
void PlayerParty::DeclineInvite() {}
void PlayerParty::Kick(const std::string&) {}
void PlayerParty::SetExperienceShare(bool) {}
void PlayerParty::SetGoldShare(bool) {}

}  // namespace qinglan
