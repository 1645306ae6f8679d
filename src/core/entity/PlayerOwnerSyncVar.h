// The values that only the player's own panels read: the VIP end, the combat-power rank list as it stood when the
// character entered the world, and the advert rewards taken today. They go to the owning client alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/replication/Synced.h"

namespace qinglan {

// One row of the combat-power rank list, as every client reads it. The list finds a character's row by its name
// alone; equality compares every field, so that a renewed row counts as a change.
struct CombatEffectiveness {
    std::string playername;
    std::string className;
    std::string guild;
    int32_t combatEffectiveness = 0;
    int32_t level = 0;

    static constexpr auto wire =
        std::tuple{&CombatEffectiveness::playername, &CombatEffectiveness::className, &CombatEffectiveness::guild,
                   &CombatEffectiveness::combatEffectiveness, &CombatEffectiveness::level};

    bool operator==(const CombatEffectiveness&) const = default;
};

using CombatEffectivenessRankList = std::vector<CombatEffectiveness>;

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
