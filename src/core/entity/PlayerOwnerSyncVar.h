// The values that only the player's own panels read: the VIP end, the combat-power rank list as it stood when the
// character entered the world, and the advert rewards taken today. They go to the owning client alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/replication/Synced.h"

namespace qinglan {

struct CombatEffectivenessRank {
    std::string name;
    std::string career;
    std::string guild;
    int32_t combatPower = 0;
    int32_t level = 0;

    static constexpr auto wire =
        std::tuple{&CombatEffectivenessRank::name, &CombatEffectivenessRank::career, &CombatEffectivenessRank::guild,
                   &CombatEffectivenessRank::combatPower, &CombatEffectivenessRank::level};

    bool operator==(const CombatEffectivenessRank&) const = default;
};

using CombatEffectivenessRankList = std::vector<CombatEffectivenessRank>;

class PlayerOwnerSyncVar : public Replicated {
public:
    // A date never crosses the wire, so clients show the text.
    Synced<DateTime> vipEndTime{this};
    Synced<std::string> vipEndTime_{this};
    // Assigned without its change bit: it reaches the client only with the player's first state.
    Synced<CombatEffectivenessRankList> CeRankList{this};
    Synced<int32_t> adsNumber{this};

    void SetVipEndTime(DateTime end);
    void SetRankList(CombatEffectivenessRankList rows) { CeRankList.SetSilently(std::move(rows)); }
};

}  // namespace qinglan
