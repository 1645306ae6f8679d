/*
 * Marks days of the calendar as done and pays their rewards, on the server. OnStartServer
 * schedules MarkToday, which sets the done flag and may announce the day to clients; a claim then
 * arrives in AddReward, which pays only a day that is done and not yet claimed. Both bring the
 * calendar to the current month before they touch an entry. Days travel as indices from 0, so
 * index 4 is the fifth of the month.
 */
#include "economy/dailyrewards/PlayerDailyRewards.h"

#include <algorithm>
#include <vector>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// The fit test and the payment both take their amounts from here, so what was tested is what gets
// added. A negative amount also counts as one.
int32_t AmountOf(const ScriptableItemAndAmount& entry) {
    return std::max(entry.amount, 1);
}

// A claim pays all of the day's items or none: one left over would be lost with the claim spent.
bool AllFit(const PlayerInventory& bag, const DailyRewards::Rewards& reward) {
    int entries = 0;
    // The items go into one copy in turn, so they compete for the same room as they will in the
    // bag, which itself stays untouched.
    std::vector<ItemSlot> copy = bag.slots.entries();
    for (const ScriptableItemAndAmount& entry : reward.items) {
        ++entries;
        if (entry.item && !AddToCopy(copy, Item(*entry.item), AmountOf(entry))) return false;
    }
    // Asks for a free slot per entry on top of the fit: three entries need three free slots even
    // if all would stack onto items already held. Entries without an item count as well.
    return bag.SlotsFree() >= entries;
}

}  // namespace

void PlayerDailyRewards::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.value("onlineSecondsForDay", onlineSecondsForDay);
    f.value("onlineSecondsWhenDone", onlineSecondsWhenDone);
}

void PlayerDailyRewards::StartMonth(DateTime localNow) {
    year = localNow.year();
    month = localNow.month();
    rewards.Clear();
    for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        rewards.Add(DailyRewardsStruct(day, false, false));
    }
}

void PlayerDailyRewards::FollowMonth(DateTime localNow) {
    // An empty calendar is left empty; it gets its first month from StartMonth. The year is
    // compared too, or the same month a year later would pass for this one.
    if (!rewards.empty() && (year != localNow.year() || month != localNow.month())) StartMonth(localNow);
}

void PlayerDailyRewards::OnStartServer() {
    const int today = world().wallClock().LocalNow().day();
    const auto entry = std::ranges::find_if(rewards, [&](const DailyRewardsStruct& e) { return e.day == today; });
    if (entry == rewards.end() || (entry->done && entry->get)) return;
    // With the default delays, a day not yet done waits 60 seconds and a done but unclaimed one 3.
    Invoke("MarkToday", entry->done ? onlineSecondsWhenDone : onlineSecondsForDay, [this] { MarkToday(); });
}

void PlayerDailyRewards::MarkToday() {
    // The clock is read again because midnight may have passed since the call was scheduled; the
    // day marked is the one on which it runs.
    const DateTime now = world().wallClock().LocalNow();
    FollowMonth(now);
    const int index = now.day() - 1;
    if (!rewards.Has(index)) return;
    DailyRewardsStruct entry = rewards[index];
    entry.done = true;
    rewards.Set(index, entry);
    const DailyRewards* config = DailyRewards::singleton(world());
    if (config && config->autoOpenRewardsPanel) RpcDailyRewardComplete(index);
}

void PlayerDailyRewards::AddReward(int32_t selectedDay) {
    if (!player || !player->inventory) return;
    // The index comes from the client, so everything it leads to is tested here before anything is
    // paid.
    const DateTime now = world().wallClock().LocalNow();
    FollowMonth(now);
    const DailyRewards* config = DailyRewards::singleton(world());
    // Has must pass before the index is used or cast to an unsigned type. The content may list
    // fewer days than the month has, hence the second bound.
    if (!config || !rewards.Has(selectedDay) || selectedDay >= static_cast<int>(config->ListRewards.size())) return;
    DailyRewardsStruct entry = rewards[selectedDay];
    if (!entry.done || entry.get) return;
    const DailyRewards::Rewards& reward = config->ListRewards[static_cast<size_t>(selectedDay)];
    // Tested before gold, coins or items are given, so a refused claim changes nothing and can be
    // repeated once there is room.
    if (!AllFit(*player->inventory, reward)) {
        TargetSendMessage(bagFullText);
        return;
    }

    // Gold and coins only on the day itself: a day claimed late gives its items alone.
    if (now.day() == selectedDay + 1) {
        const int32_t level = player->level ? static_cast<int32_t>(player->level->current) : 1;
        player->SetGold(WrapAdd<int64_t>(player->gold(), DailyRewards::Rewards::Gold(level, player->vip)));
        if (player->itemMall) {
            player->itemMall->coins =
                WrapAdd<int64_t>(player->itemMall->coins, DailyRewards::Rewards::Coins(level, player->vip));
        }
    }
    for (const ScriptableItemAndAmount& item : reward.items) {
        if (item.item) player->inventory->Add(Item(*item.item), AmountOf(item));
    }
    // Once this is stored, a repeated claim of the day stops at the test of `get` above.
    entry.get = true;
    rewards.Set(selectedDay, entry);
}

void PlayerDailyRewards::RewardComplete(int32_t day) {
    // Everyone who sees the player hears of the day; only its own client opens the window.
    if (!isOwned()) return;
    // Kept as a request until the window takes it, rather than opening anything from here.
    openRequest = day;
}

void PlayerDailyRewards::ReceiveMessage(const std::string& text) {
    message = text;
}

}  // namespace qinglan
