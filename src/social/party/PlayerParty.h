// A player's party: its synchronised copy of the party value, a pending invitation and the party commands. Bound to
// the player's kill event, it gives the members near the killer their quest credit and, while the master shares it,
// a bonus of experience. A player who leaves the world leaves its party.
#pragma once

#include <string>
#include <vector>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "platform/scene/Event.h"
#include "social/party/Party.h"

namespace qinglan {

class Entity;
class Player;

class PlayerParty : public Replicated {
public:
    Ref<Player> player;
    Synced<Party> party{this};
    Synced<std::string> inviteFrom{this};
    float inviteWaitSeconds = 3;  // the pause after every invitation, refused or not

    Command<std::string> CmdInvite{this, "CmdInvite", &PlayerParty::Invite};
    Command<> CmdAcceptInvite{this, "CmdAcceptInvite", &PlayerParty::AcceptInvite};
    Command<> CmdDeclineInvite{this, "CmdDeclineInvite", &PlayerParty::DeclineInvite};
    Command<std::string> CmdKick{this, "CmdKick", &PlayerParty::Kick};
    Command<> CmdLeave{this, "CmdLeave", &PlayerParty::Leave};
    Command<> CmdDismiss{this, "CmdDismiss", &PlayerParty::Dismiss};
    Command<bool> CmdSetExperienceShare{this, "CmdSetExperienceShare", &PlayerParty::SetExperienceShare};
    Command<bool> CmdSetGoldShare{this, "CmdSetGoldShare", &PlayerParty::SetGoldShare};

    void Describe(Fields& f) override;
    void OnDestroy() override;

    bool InParty() const { return party.value().partyId > 0; }

    // Server: the members among the players that observe this one, the player itself included; empty outside a
    // party. The list is reused: it holds until the next call.
    const std::vector<Player*>& GetMembersInProximity();

    // The registry's calls with the player's own party id and name.
    void Leave();
    void Dismiss();

    static int32_t CalculateExperienceShare(int64_t share, float bonusPercentage, int32_t memberLevel,
                                            int32_t killedLevel);

    // Server, bound to the player's kill event: quest credit and the shared bonus for the members near the killer.
    void OnKilledEnemy(Entity* victim);

private:
    void Invite(const std::string& otherName);
    void AcceptInvite();
    void DeclineInvite();
    void Kick(const std::string& member);
    void SetExperienceShare(bool value);
    void SetGoldShare(bool value);
    const std::string& ownName() const;

    std::vector<Player*> _proximity;
};

}  // namespace qinglan
