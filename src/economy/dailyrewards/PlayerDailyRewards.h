// A player's calendar of daily rewards for the running month: whether the player was online long enough each day,
// and whether that day's reward was claimed.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/replication/SyncList.h"

namespace qinglan {

struct DailyRewardsStruct {
    int32_t day = 0;  // of the month, from 1
    bool done = false;
    bool get = false;

    static constexpr auto wire =
        std::tuple{&DailyRewardsStruct::day, &DailyRewardsStruct::done, &DailyRewardsStruct::get};

    DailyRewardsStruct() = default;
    DailyRewardsStruct(int32_t day, bool done, bool get) : day(day), done(done), get(get) {}
    bool operator==(const DailyRewardsStruct&) const = default;
};

class PlayerDailyRewards : public Replicated {
public:
    SyncList<DailyRewardsStruct> rewards{this};  // entry day - 1 for each day of the month, after a load
    int32_t year = 0;  // the local month that the calendar is of; the server's alone
    int32_t month = 0;

    // Whether the reward of that day of the month was claimed; a day the calendar does not hold was not.
    bool Claimed(int32_t dayOfMonth) const { return rewards.Has(dayOfMonth - 1) && rewards[dayOfMonth - 1].get; }
};

}  // namespace qinglan
