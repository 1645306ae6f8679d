/*
 * Gives each kind of quest its goal text, its test for being met and what it takes at hand-in.
 * Kill and location quests store progress by copying the player's record, changing it and setting
 * it back at the same index. The gathering kinds read the bag or balance whenever asked, so a goal
 * once met can be lost again by spending. Their OnCompleted takes the goods or the sum, and is
 * meant to follow a successful IsFulfilled.
 */
#include "social/quests/QuestKinds.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/entity/Player.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/Quest.h"

namespace qinglan {
namespace {

// A balance as the goal line shows it: single precision, seven significant digits, so that large sums read in
// exponent form.
std::string BalanceText(int64_t balance, int32_t asked) {
    // The balance is capped at the amount asked, so a surplus reads as exactly met. A balance of
    // 1234 against 5000 gives "1234", and 12345678 against 20000000 gives "1.234568E+07".
    const float shown = std::min(static_cast<float>(balance), static_cast<float>(asked));
    return fmt::format("{:.7G}", shown);
}

int64_t CoinsOf(const Player& player) {
    return player.itemMall ? player.itemMall->coins.value() : 0;
}

}  // namespace

void KillQuest::Describe(Fields& f) {
    // The base call keeps the level, predecessor and daily fields described along with this kind's
    // own.
    ScriptableQuest::Describe(f);
    f.value("killTarget", killTarget);
    f.value("killAmount", killAmount);
}

std::string KillQuest::ToolTaskGoal(const Player&, const Quest& quest) const {
    const std::string target = killTarget ? killTarget->entitieName : std::string{};
    return fmt::format("击败{}:{}/{}", target, quest.progress, killAmount);
}

void KillQuest::OnKilled(Player& player, int questIndex, const Entity& victim) const {
    Quest quest = player.quests->quests[questIndex];
    // Progress stops at the amount: at 4 of 5 a matching kill writes 5, and later kills write
    // nothing to the list.
    if (quest.progress < killAmount && victim.entitieName == killTarget->entitieName) {
        ++quest.progress;
        player.quests->quests.Set(questIndex, quest);
    }
}

bool KillQuest::IsFulfilled(const Player&, const Quest& quest) const {
    return quest.progress >= killAmount;
}

void GatherQuest::Describe(Fields& f) {
    ScriptableQuest::Describe(f);
    f.value("gatherItem", gatherItem);
    f.value("gatherAmount", gatherAmount);
}

std::string GatherQuest::ToolTaskGoal(const Player& player, const Quest&) const {
    if (!gatherItem) return {};
    const int held = player.inventory ? player.inventory->Count(Item(*gatherItem)) : 0;
    return fmt::format("收集{}:{}/{}", gatherItem->itemName, std::min(held, gatherAmount), gatherAmount);
}

bool GatherQuest::IsFulfilled(const Player& player, const Quest&) const {
    // Without an item or an inventory the goal is never met, whatever the amount.
    return gatherItem && player.inventory && player.inventory->Count(Item(*gatherItem)) >= gatherAmount;
}

// Works on a plain list of slots, so the reward trial and the real hand-in take from the same
// stacks. For 10 items from stacks of 4, a locked 8 and 9, it empties the first, skips the locked
// one and leaves 3 in the last. A bag that holds too few gives what it has, with no report.
void GatherQuest::TakeFromBag(std::vector<ItemSlot>& bag) const {
    if (!gatherItem) return;
    const Item fresh(*gatherItem);
    int left = gatherAmount;
    for (ItemSlot& slot : bag) {
        if (left <= 0) return;
        if (slot.amount <= 0 || slot.isLock || !(slot.item == fresh)) continue;
        left -= slot.DecreaseAmount(left);
    }
}

void GatherQuest::OnCompleted(Player& player, const Quest&) const {
    if (!gatherItem || !player.inventory) return;
    std::vector<ItemSlot> bag = player.inventory->slots.entries();
    TakeFromBag(bag);
    // Taking goods changes amounts but never the number of slots, so each index still names the
    // same slot.
    for (int i = 0; i < static_cast<int>(bag.size()); ++i) player.inventory->slots.Set(i, bag[i]);
}

void GatherGoldQuest::Describe(Fields& f) {
    ScriptableQuest::Describe(f);
    f.value("gatherAmount", gatherAmount);
}

std::string GatherGoldQuest::ToolTaskGoal(const Player& player, const Quest&) const {
    return "金币:" + BalanceText(player.gold(), gatherAmount) + "/" + std::to_string(gatherAmount);
}

bool GatherGoldQuest::IsFulfilled(const Player& player, const Quest&) const {
    return player.gold() >= gatherAmount;
}

void GatherGoldQuest::OnCompleted(Player& player, const Quest&) const {
    // The balance is tested again, so the payment cannot push it below zero.
    if (player.gold() >= gatherAmount) player.SetGold(player.gold() - gatherAmount);
}

void GatherCoinQuest::Describe(Fields& f) {
    ScriptableQuest::Describe(f);
    f.value("gatherAmount", gatherAmount);
}

std::string GatherCoinQuest::ToolTaskGoal(const Player& player, const Quest&) const {
    return "积分:" + BalanceText(CoinsOf(player), gatherAmount) + "/" + std::to_string(gatherAmount);
}

bool GatherCoinQuest::IsFulfilled(const Player& player, const Quest&) const {
    return CoinsOf(player) >= gatherAmount;
}

void GatherCoinQuest::OnCompleted(Player& player, const Quest&) const {
    // A player without an item mall pays nothing here; CoinsOf counts such a player as holding 0
    // coins.
    if (player.itemMall && player.itemMall->coins >= gatherAmount) {
        player.itemMall->coins = player.itemMall->coins - gatherAmount;
    }
}

std::string LocationQuest::ToolTaskGoal(const Player&, const Quest& quest) const {
    return quest.progress != 0 ? "完成" : "未完成";
}

void LocationQuest::OnLocation(Player& player, int questIndex, const Object& location) const {
    if (location.name != name()) return;
    Quest quest = player.quests->quests[questIndex];
    // Progress serves as a flag here, 0 or 1. Walking in again sets the same 1, and walking out
    // does not clear it.
    quest.progress = 1;
    player.quests->quests.Set(questIndex, quest);
}

bool LocationQuest::IsFulfilled(const Player&, const Quest& quest) const {
    return quest.progress == 1;
}

}  // namespace qinglan
