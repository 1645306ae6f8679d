// The quests a character has taken, open and handed in, in the order it took them. Quests are taken and handed in
// at the characters that give them; kills and places advance them on the server; an open quest may be given up.
#pragma once

#include <string_view>

#include "platform/physics/TriggerListener.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "social/quests/Quest.h"

namespace qinglan {

class Entity;
class NpcQuests;
class Player;
class PlayerInventory;

class PlayerQuests : public Replicated, public TriggerListener {
public:
    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    int32_t activeQuestLimit = 10;
    SyncList<Quest> quests{this};

    Command<int32_t> CmdAccept{this, "CmdAccept", &PlayerQuests::Accept};
    Command<int32_t, int32_t> CmdComplete{this, "CmdComplete", &PlayerQuests::Complete};
    Command<Quest> CmdCancelQuest{this, "CmdCancelQuest", &PlayerQuests::CancelQuest};

    void Describe(Fields& f) override;

    // The first quest of that template, or -1.
    int GetIndexByName(std::string_view questName) const;
    bool HasCompleted(std::string_view questName) const;
    bool HasActive(std::string_view questName) const;
    int CountIncomplete() const;
    // Room among the unfinished quests, the level, not taken yet, and its predecessor finished.
    bool CanAccept(const ScriptableQuest& quest) const;
    // Held, open, and its goal met.
    bool CanComplete(std::string_view questName) const;

    // Server, bound to the player's kill event and called by the party for members near the killer.
    void OnKilledEnemy(Entity* victim);
    void OnTriggerEnter(Collider& other) override;

private:
    void Accept(int32_t npcQuestIndex);
    void Complete(int32_t npcQuestIndex, int32_t rewardId);
    void CancelQuest(const Quest& removed);

    // The offers of the character that the player may deal with now, when `npcQuestIndex` names one of them.
    NpcQuests* OffersInReach(int32_t npcQuestIndex) const;
    // Whether every reward that handing the quest in gives has room, once the quest took its goods.
    bool RewardsFit(const ScriptableQuest& quest, int32_t rewardId) const;
};

}  // namespace qinglan
