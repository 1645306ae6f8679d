/*
 * Takes quests from characters, advances them and hands them in, with the synchronised list
 * `quests` as the one record of them. Accept and Complete both pass through OffersInReach, which
 * ties the index in the command to the player's current target. Kills and places walk the open
 * entries and pass each one's index along, so that the quest kind can write its progress back. A
 * quest handed in stays in the list as completed, which unlocks its successors and keeps it from
 * being taken again.
 */
#include "social/quests/PlayerQuests.h"

#include <algorithm>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerInventory.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "social/quests/NpcQuests.h"

namespace qinglan {
namespace {

// The bag's own rule for adding, played on a copy: all of it fits or nothing is placed; equal stacks are topped up
// first, then empty slots filled.
bool AddTo(std::vector<ItemSlot>& bag, const Item& item, int amount) {
    // Counted in 64 bits, since many empty slots of a large stack size could overflow an int. With
    // stacks of 20, an equal stack of 15 and one empty slot give room for 25: adding 22 puts 5 on
    // the stack and 17 in the slot, while 26 is refused with the bag untouched.
    int64_t room = 0;
    for (const ItemSlot& slot : bag) {
        if (slot.amount == 0) room += item.maxStack();
        if (slot.amount > 0 && slot.item == item) room += int64_t{item.maxStack()} - slot.amount;
    }
    if (room < amount) return false;
    int left = amount;
    for (ItemSlot& slot : bag) {
        if (left > 0 && slot.amount > 0 && slot.item == item) left -= slot.IncreaseAmount(left);
    }
    for (ItemSlot& slot : bag) {
        if (left <= 0 || slot.amount != 0) continue;
        const int placed = std::min(left, item.maxStack());
        slot = ItemSlot(item, placed);
        left -= placed;
    }
    return true;
}

// The reward rows that handing the quest in gives: the chosen one, or all.
std::vector<ScriptableItemAndAmount> RewardRows(const ScriptableQuest& quest, int32_t rewardId) {
    // `at` throws for an id outside the rows, so the caller checks the range first; Complete does
    // so before RewardsFit and before paying.
    if (quest.chooseReward) return {quest.rewardItems.at(static_cast<size_t>(rewardId))};
    return quest.rewardItems;
}

}  // namespace

void PlayerQuests::Describe(Fields& f) {
    f.link("player", player);
    f.optionalLink("inventory", inventory);
    f.value("activeQuestLimit", activeQuestLimit);
    f.listener("OnKilledEnemy", &PlayerQuests::OnKilledEnemy);
}

int PlayerQuests::GetIndexByName(std::string_view questName) const {
    // Entries whose hash names no template are passed over, because name() would throw on them.
    for (int i = 0; i < quests.size(); ++i) {
        if (quests[i].hash.asset() && quests[i].name() == questName) return i;
    }
    return -1;
}

bool PlayerQuests::HasCompleted(std::string_view questName) const {
    return std::ranges::any_of(quests,
                               [&](const Quest& quest) { return quest.name() == questName && quest.completed; });
}

bool PlayerQuests::HasActive(std::string_view questName) const {
    return std::ranges::any_of(quests,
                               [&](const Quest& quest) { return quest.name() == questName && !quest.completed; });
}

int PlayerQuests::CountIncomplete() const {
    return static_cast<int>(std::ranges::count_if(quests, [](const Quest& quest) { return !quest.completed; }));
}

bool PlayerQuests::CanAccept(const ScriptableQuest& quest) const {
    // Finished quests take no room: with a limit of 10, nine open and thirty finished ones still
    // leave one place. The player is tested before its level is read.
    return CountIncomplete() < activeQuestLimit && player && player->level->current >= quest.requiredLevel &&
           GetIndexByName(quest.name()) == -1 && (!quest.predecessor || HasCompleted(quest.predecessor->name()));
}

bool PlayerQuests::CanComplete(std::string_view questName) const {
    const int index = GetIndexByName(questName);
    // Reads the player without a test, so callers need one linked; Complete has this from
    // OffersInReach.
    return index != -1 && !quests[index].completed && quests[index].IsFulfilled(*player);
}

NpcQuests* PlayerQuests::OffersInReach(int32_t npcQuestIndex) const {
    // The player must be idle and its target a living character within interaction range. The
    // conditions are read again for every command, as the target may have died or moved since the
    // window opened.
    if (!player || player->state() != EntityState::idle) return nullptr;
    const Ref<Entity>& target = player->target.value();
    if (!target || !target->health || target->health->current() <= 0) return nullptr;
    Npc* npc = dynamic_cast<Npc*>(target.get());
    if (!npc) return nullptr;
    // A character that gives no quests has no offers to name.
    auto* offers = dynamic_cast<NpcQuests*>(npc->quests.get());
    // With three offers, 0 to 2 pass. Accept and Complete index the offers directly on the
    // strength of this test.
    if (!offers || npcQuestIndex < 0 || npcQuestIndex >= static_cast<int32_t>(offers->quests.size())) return nullptr;
    if (Utils::ClosestDistance(*player, *npc) > player->interactionRange) return nullptr;
    return offers;
}

void PlayerQuests::Accept(int32_t npcQuestIndex) {
    NpcQuests* npc = OffersInReach(npcQuestIndex);
    if (!npc) return;
    const ScriptableQuestOffer& offer = npc->quests[static_cast<size_t>(npcQuestIndex)];
    if (!offer.acceptHere || !CanAccept(*offer.quest)) return;
    quests.Add(Quest(*offer.quest));
}

bool PlayerQuests::RewardsFit(const ScriptableQuest& quest, int32_t rewardId) const {
    if (quest.rewardItems.empty()) return true;
    if (!inventory) return false;
    // The trial runs on a copy, and every row goes into the same copy, so two rewards cannot both
    // count on the last empty slot.
    std::vector<ItemSlot> bag = inventory->slots.entries();
    // Goods leave first, as in Complete: a full bag can still take a reward when the hand-in
    // empties a stack.
    quest.TakeFromBag(bag);
    for (const ScriptableItemAndAmount& row : RewardRows(quest, rewardId)) {
        if (!AddTo(bag, Item(*row.item), row.amount)) return false;
    }
    return true;
}

void PlayerQuests::Complete(int32_t npcQuestIndex, int32_t rewardId) {
    NpcQuests* npc = OffersInReach(npcQuestIndex);
    if (!npc) return;
    const ScriptableQuestOffer& offer = npc->quests[static_cast<size_t>(npcQuestIndex)];
    if (!offer.completeHere) return;
    const int index = GetIndexByName(offer.quest->name());
    if (index == -1) return;
    // A copy of the record; the list changes only when it is written back at the end.
    Quest quest = quests[index];
    if (!CanComplete(quest.name())) return;
    const ScriptableQuest& data = quest.data();
    const int rows = static_cast<int>(data.rewardItems.size());
    if (data.chooseReward && rows > 0 && (rewardId < 0 || rewardId >= rows)) return;
    // A reward that would not fit is refused before anything is taken: handing in must not destroy what it pays.
    if (!RewardsFit(data, rewardId)) return;

    // The price is taken before the payment, so the goods' slots are free for the rewards, and the
    // gold below is added to what remains after a gold quest took its share.
    quest.OnCompleted(*player);
    const int64_t vip = player->vip;
    // Each point of vip adds a twentieth, multiplied before dividing and rounded down: 100 gold at
    // vip 3 pays 100 + 15, while 10 gold at vip 1 pays no extra.
    player->SetGold(player->gold() + data.rewardGold + data.rewardGold * vip / 20);
    if (player->experience) {
        player->experience->SetCurrent(player->experience->current() + data.rewardExperience +
                                       data.rewardExperience * vip / 20);
    }
    // The inventory is known to exist here: RewardsFit refuses a quest with reward rows when there
    // is none.
    if (rows > 0) {
        for (const ScriptableItemAndAmount& row : RewardRows(data, rewardId))
            inventory->Add(Item(*row.item), row.amount);
    }
    quest.completed = true;
    quests.Set(index, quest);
}

void PlayerQuests::CancelQuest(const Quest& removed) {
    if (!player || player->state() != EntityState::idle) return;
    // The whole record must match: if a kill moved the server's entry from 2 to 3 after the client
    // sent its copy, nothing is removed.
    const int index = quests.FindIndex([&](const Quest& quest) { return !quest.completed && quest == removed; });
    if (index != -1) quests.RemoveAt(index);
}

void PlayerQuests::OnKilledEnemy(Entity* victim) {
    if (!ServerOnly("System.Void PlayerQuests::OnKilledEnemy(Entity)")) return;
    if (!victim || !player) return;
    for (int i = 0; i < quests.size(); ++i) {
        // A copy, because the hook may replace this entry in the list while the loop runs.
        const Quest quest = quests[i];
        if (!quest.completed) quest.OnKilled(*player, i, *victim);
    }
}

void PlayerQuests::OnTriggerEnter(Collider& other) {
    if (!isServer() || !player || other.object().tag != "QuestLocation") return;
    for (int i = 0; i < quests.size(); ++i) {
        const Quest quest = quests[i];
        if (!quest.completed) quest.OnLocation(*player, i, other.object());
    }
}

}  // namespace qinglan
