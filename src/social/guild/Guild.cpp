/*
 * Answers who may do what in a guild, from the member list alone. Each Can method looks the names
 * up, compares their ranks as numbers and changes nothing, so the caller has to act on the answer.
 * The comparisons need rank values that rise with standing.
 */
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
    // Reached by a value that has no case above, such as a number cast to the type.
    return "";
}

GuildMember::GuildMember(std::string name, int32_t level, bool online, GuildRank rank, std::string today)
    : name(std::move(name)), level(level), online(online), rank(rank), lastLogin(std::move(today)) {}

// The founder starts online and as 会长, so CanTerminate holds for them until a second member joins.
Guild::Guild(std::string name, const std::string& firstMember, int32_t firstMemberLevel, const std::string& today)
    : name(std::move(name)), members{GuildMember(firstMember, firstMemberLevel, true, GuildRank::会长, today)} {}

const Guild& Guild::Empty() {
    static const Guild empty;
    return empty;
}

std::string Guild::master() const {
    const auto found = std::ranges::find(members, GuildRank::会长, &GuildMember::rank);
    // Empty when nobody holds the rank, as in a guild without members.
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
    // A stranger's -1 lies below the ranks, so AtLeast refuses strangers without a test of its
    // own.
    return index >= 0 ? static_cast<int>(guild.members[index].rank) : -1;
}

bool AtLeast(int rank, GuildRank least) {
    return rank >= static_cast<int>(least);
}

}  // namespace

bool Guild::CanLeave(std::string_view requesterName) const {
    const int rank = RankOf(*this, requesterName);
    return rank >= 0 && rank != static_cast<int>(GuildRank::会长);
}

bool Guild::CanTerminate(std::string_view requesterName) const {
    // The size is tested first, so members[0] is read only when it exists.
    return members.size() == 1 && members[0].name == requesterName && members[0].rank == GuildRank::会长;
}

bool Guild::CanNotify(std::string_view requesterName) const {
    return AtLeast(RankOf(*this, requesterName), NotifyMinRank);
}

bool Guild::CanKick(std::string_view requesterName, std::string_view targetName) const {
    const int own = RankOf(*this, requesterName);
    const int theirs = RankOf(*this, targetName);
    // The target must be a member, since a stranger's -1 would pass the last comparison. That
    // comparison is strict, so equals cannot kick each other.
    return own >= 0 && theirs >= 0 && AtLeast(own, KickMinRank) && requesterName != targetName &&
           theirs != static_cast<int>(GuildRank::会长) && theirs < own;
}

bool Guild::CanInvite(std::string_view requesterName, std::string_view targetName) const {
    return static_cast<int>(members.size()) < Capacity && requesterName != targetName &&
           AtLeast(RankOf(*this, requesterName), InviteMinRank);
}

bool Guild::CanPromote(std::string_view requesterName, std::string_view targetName) const {
    const int own = RankOf(*this, requesterName);
    const int theirs = RankOf(*this, targetName);
    // The target must still stand below the requester after rising one step: a requester at 3 can
    // raise a 1 to 2, but not a 2 to 3.
    return own >= 0 && theirs >= 0 && AtLeast(own, PromoteMinRank) && requesterName != targetName && theirs + 1 < own;
}

bool Guild::CanDemote(std::string_view requesterName, std::string_view targetName) const {
    const int own = RankOf(*this, requesterName);
    const int theirs = RankOf(*this, targetName);
    // A target at 0 has no lower rank to fall to.
    return own >= 0 && theirs >= 0 && AtLeast(own, PromoteMinRank) && requesterName != targetName && theirs > 0;
}

}  // namespace qinglan
