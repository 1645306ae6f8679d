#include "social/guild/Guild.h"

#include <algorithm>
#include <utility>

namespace qinglan {

std::string_view RankTitle(GuildRank rank) {
    switch (rank) {
        case GuildRank::成员: return "成员";
        case GuildRank::精英: return "精英";
        case GuildRank::副会长: return "副会长";
        case GuildRank::会长: return "会长";
    }
    return "";
}

GuildMember::GuildMember(std::string name, int32_t level, bool online, GuildRank rank, std::string today)
    : name(std::move(name)), level(level), online(online), rank(rank), lastLogin(std::move(today)) {}

Guild::Guild(std::string name, const std::string& founder, int32_t founderLevel, const std::string& today)
    : name(std::move(name)), members{GuildMember(founder, founderLevel, true, GuildRank::会长, today)} {}

const Guild& Guild::Empty() {
    static const Guild empty;
    return empty;
}

std::string Guild::master() const {
    const auto found = std::ranges::find(members, GuildRank::会长, &GuildMember::rank);
    return found != members.end() ? found->name : std::string{};
}

int Guild::GetMemberIndex(std::string_view memberName) const {
    const auto found = std::ranges::find(members, memberName, &GuildMember::name);
    return found != members.end() ? static_cast<int>(found - members.begin()) : -1;
}

namespace {

// The rank of a member, or none for a stranger, as a number that compares.
int RankOf(const Guild& guild, std::string_view name) {
    const int index = guild.GetMemberIndex(name);
    return index >= 0 ? static_cast<int>(guild.members[index].rank) : -1;
}

bool AtLeast(int rank, GuildRank least) {
    return rank >= static_cast<int>(least);
}

}  // namespace

bool Guild::CanLeave(std::string_view requester) const {
    const int rank = RankOf(*this, requester);
    return rank >= 0 && rank != static_cast<int>(GuildRank::会长);
}

bool Guild::CanTerminate(std::string_view requester) const {
    return members.size() == 1 && members[0].name == requester && members[0].rank == GuildRank::会长;
}

bool Guild::CanNotify(std::string_view requester) const {
    return AtLeast(RankOf(*this, requester), NotifyMinRank);
}

bool Guild::CanKick(std::string_view requester, std::string_view target) const {
    const int own = RankOf(*this, requester);
    const int theirs = RankOf(*this, target);
    return own >= 0 && theirs >= 0 && AtLeast(own, KickMinRank) && requester != target &&
           theirs != static_cast<int>(GuildRank::会长) && theirs < own;
}

bool Guild::CanInvite(std::string_view requester, std::string_view target) const {
    return static_cast<int>(members.size()) < Capacity && requester != target &&
           AtLeast(RankOf(*this, requester), InviteMinRank);
}

bool Guild::CanPromote(std::string_view requester, std::string_view target) const {
    const int own = RankOf(*this, requester);
    const int theirs = RankOf(*this, target);
    return own >= 0 && theirs >= 0 && AtLeast(own, PromoteMinRank) && requester != target && theirs + 1 < own;
}

bool Guild::CanDemote(std::string_view requester, std::string_view target) const {
    const int own = RankOf(*this, requester);
    const int theirs = RankOf(*this, target);
    return own >= 0 && theirs >= 0 && AtLeast(own, PromoteMinRank) && requester != target && theirs > 0;
}

}  // namespace qinglan
