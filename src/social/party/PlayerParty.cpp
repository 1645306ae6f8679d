#include "social/party/PlayerParty.h"

#include <fmt/format.h>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/replication/Connection.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "social/chat/PlayerChat.h"
#include "social/quests/PlayerQuests.h"

namespace qinglan {
namespace {

// A kill by a party member pays in full up to this many levels between the member and the victim.
constexpr int32_t maxLevelDifference = 5;

// The share of a kill's experience that each member near the killer gets on top: it grows with the party, but by
// less for each member who joins (5, 9, 12, 14 and 15 percent for one to five members).
float BonusPercentage(int members) {
    const auto n = static_cast<float>(members);
    return ((n * -0.5f + 5.5f) * n) * 0.01f;
}

}  // namespace

void PlayerParty::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.value("inviteWaitSeconds", inviteWaitSeconds);
    f.listener("OnKilledEnemy", &PlayerParty::OnKilledEnemy);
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

// Parties live in the server's memory only: a player who leaves the world leaves its party with it, so that no
// party keeps a member nobody can reach.
void PlayerParty::OnDestroy() {
    if (isServer() && InParty()) Leave();
}

const std::string& PlayerParty::ownName() const {
    return object().name;
}

void PlayerParty::Leave() {
    PartySystem::Of(world()).LeaveParty(party.value().partyId, ownName());
}

void PlayerParty::Dismiss() {
    PartySystem::Of(world()).DismissParty(party.value().partyId, ownName());
}

void PlayerParty::Kick(const std::string& member) {
    PartySystem::Of(world()).KickFromParty(party.value().partyId, ownName(), member);
}

void PlayerParty::SetExperienceShare(bool value) {
    PartySystem::Of(world()).SetPartyExperienceShare(party.value().partyId, ownName(), value);
}

void PlayerParty::SetGoldShare(bool value) {
    PartySystem::Of(world()).SetPartyGoldShare(party.value().partyId, ownName(), value);
}

void PlayerParty::Invite(const std::string& otherName) {
    if (!player) return;
    const auto& online = Player::onlinePlayers(world());
    const auto other = online.find(otherName);
    const bool allowed = otherName != ownName() && other != online.end() && other->second && other->second->party &&
                         now() >= player->nextRiskyActionTime.value() && (!InParty() || !party.value().IsFull()) &&
                         !other->second->party->InParty();
    if (allowed) {
        other->second->party->inviteFrom = ownName();
        log().Info("{} invited {} to party", ownName(), otherName);
    }
    // Every try counts against the pause, the refused ones too: it is the spacing of the tries that is held back.
    player->nextRiskyActionTime = now() + inviteWaitSeconds;
}

void PlayerParty::AcceptInvite() {
    const std::string inviterName = inviteFrom.value();
    inviteFrom = std::string{};
    if (InParty() || inviterName.empty()) return;
    const auto& online = Player::onlinePlayers(world());
    const auto inviter = online.find(inviterName);
    if (inviter == online.end() || !inviter->second || !inviter->second->party) return;

    PartySystem& parties = PartySystem::Of(world());
    const PlayerParty& theirs = *inviter->second->party;
    if (theirs.InParty()) {
        parties.AddToParty(theirs.party.value().partyId, ownName());
    } else {
        parties.FormParty(inviterName, ownName());
    }
}

void PlayerParty::DeclineInvite() {
    inviteFrom = std::string{};
}

int32_t PlayerParty::CalculateExperienceShare(int64_t share, float bonusPercentage, int32_t memberLevel,
                                              int32_t killedLevel) {
    const int32_t balanced =
        Experience::BalanceExperienceReward(static_cast<int32_t>(share), memberLevel, killedLevel, maxLevelDifference);
    return RoundHalfEven(double{static_cast<float>(balanced) * bonusPercentage});
}

void PlayerParty::OnKilledEnemy(Entity* victim) {
    if (!ServerOnly() || !InParty() || !victim) return;
    // A copy: a member's own handlers may ask their party for its near members, and the list is reused.
    const std::vector<Player*>& proximity = GetMembersInProximity();
    const std::vector<Ref<Player>> near(proximity.begin(), proximity.end());

    for (const Ref<Player>& member : near) {
        if (!member || member.get() == player.get()) continue;
        if (member->quests) member->quests->OnKilledEnemy(victim);
    }

    const auto* monster = dynamic_cast<const Monster*>(victim);
    if (!monster || !monster->level || !party.value().shareExperience) return;
    const float bonusPercentage = BonusPercentage(static_cast<int>(near.size()));
    for (const Ref<Player>& member : near) {
        if (!member || !member->experience || !member->level) continue;
        const int32_t bonus = CalculateExperienceShare(monster->rewardExperience(), bonusPercentage,
                                                       member->level->current, monster->level->current);
        member->experience->SetCurrent(WrapAdd<int64_t>(member->experience->current(), bonus));
        if (member->chat) member->chat->TargetMsgGameInfo(fmt::format("(组队加成)获得{}经验", bonus));
    }
}

}  // namespace qinglan
