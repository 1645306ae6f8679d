// A guild as one value: its name, its notice and its members with their ranks. Every change makes a new value, which
// the registry hands to every online member, so the rights below are asked of a value that all sides agree on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qinglan {

// The names of the values are the titles that players read.
enum class GuildRank : uint8_t { 成员 = 0, 精英 = 1, 副会长 = 2, 会长 = 3 };

// The title of a rank: 成员, 精英, 副会长 or 会长.
std::string_view RankTitle(GuildRank rank);

struct GuildMember {
    std::string name;
    int32_t level = 0;
    bool online = false;
    GuildRank rank = GuildRank::成员;
    std::string lastLogin;  // the local day the member was last seen, as a short date; empty until then

    static constexpr auto wire = std::tuple{&GuildMember::name, &GuildMember::level, &GuildMember::online,
                                            &GuildMember::rank, &GuildMember::lastLogin};

    GuildMember() = default;
    // `today` is the world clock's local date as a short date: members are stamped as seen today.
    GuildMember(std::string name, int32_t level, bool online, GuildRank rank, std::string today);

    bool operator==(const GuildMember&) const = default;
};

struct Guild {
    static constexpr int Capacity = 25;
    static constexpr int NoticeMaxLength = 30;  // UTF-16 units
    static constexpr GuildRank InviteMinRank = GuildRank::精英;
    static constexpr GuildRank KickMinRank = GuildRank::副会长;
    static constexpr GuildRank PromoteMinRank = GuildRank::会长;
    static constexpr GuildRank NotifyMinRank = GuildRank::副会长;

    std::string name;
    std::string notice;
    std::vector<GuildMember> members;  // in joining order, the founder first

    static constexpr auto wire = std::tuple{&Guild::name, &Guild::notice, &Guild::members};

    Guild() = default;  // the empty guild: a player whose guild has no name is in none
    // A new guild with its founder as master, online, seen today.
    Guild(std::string name, const std::string& firstMember, int32_t firstMemberLevel, const std::string& today);

    static const Guild& Empty();

    bool operator==(const Guild&) const = default;

    // The first member of rank 会长; "" when there is none.
    std::string master() const;
    int GetMemberIndex(std::string_view memberName) const;  // -1 when absent

    bool CanLeave(std::string_view requesterName) const;
    bool CanTerminate(std::string_view requesterName) const;
    bool CanNotify(std::string_view requesterName) const;
    bool CanKick(std::string_view requesterName, std::string_view targetName) const;
    bool CanInvite(std::string_view requesterName, std::string_view targetName) const;
    bool CanPromote(std::string_view requesterName, std::string_view targetName) const;
    bool CanDemote(std::string_view requesterName, std::string_view targetName) const;
};

}  // namespace qinglan
