// A player's calendar of daily rewards for the running month, shared by the account's characters: whether a character
// was online long enough each day, and whether that day's reward was claimed. A day is marked done after a minute
// online, and its reward then claimed: its items, and on the day itself gold and coins that grow with level and VIP.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/base/DateTime.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"

namespace qinglan {

class Player;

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

using SyncListDailyRewards = SyncList<DailyRewardsStruct>;

class PlayerDailyRewards : public Replicated {
public:
    static constexpr const char* bagFullText = "背包已满";

    Ref<Player> player;
    SyncListDailyRewards rewards{this};  // entry day - 1 for each day of the month, after a load
    int32_t year = 0;  // the local month that the calendar is of; the server's alone
    int32_t month = 0;
    double onlineSecondsForDay = 60;
    double onlineSecondsWhenDone = 3;  // a day done but not claimed is announced again soon after a login

    // On the owning client, for its window: the day that the server asks it to open at (-1 for none, and once
    // the window has taken it), and the last message the server sent.
    int32_t openRequest = -1;
    std::string message;

    Command<int32_t> CmdAddReward{this, "CmdAddReward", &PlayerDailyRewards::AddReward};
    Rpc<int32_t> RpcDailyRewardComplete{this, "RpcDailyRewardComplete", &PlayerDailyRewards::RewardComplete};
    TargetRpc<std::string> TargetSendMessage{this, "TargetSendMessage", &PlayerDailyRewards::ReceiveMessage};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    // Whether the reward of that day of the month was claimed; a day the calendar does not hold was not.
    bool Claimed(int32_t dayOfMonth) const { return rewards.Has(dayOfMonth - 1) && rewards[dayOfMonth - 1].get; }

    // A fresh calendar of that local month: every day, nothing done.
    void StartMonth(DateTime localNow);
    // Starts afresh when a new month has overtaken the calendar, so that no mark of the old month counts in the new.
    void FollowMonth(DateTime localNow);

private:
    void MarkToday();
    void AddReward(int32_t selectedDay);
    void RewardComplete(int32_t day);
    void ReceiveMessage(const std::string& text);
};

}  // namespace qinglan
