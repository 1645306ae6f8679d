// The quests a character has taken, and the rule of which it may take next.
#pragma once

#include <string_view>

#include "platform/replication/SyncList.h"
#include "social/quests/Quest.h"

namespace qinglan {

class Entity;
class Player;

class PlayerQuests : public Replicated {
public:
    Ref<Player> player;
    int32_t activeQuestLimit = 10;
    SyncList<Quest> quests{this};

    void Describe(Fields& f) override;

    // The first quest of that template, or -1.
    int GetIndexByName(std::string_view questName) const;
    // Room among the unfinished quests, the level, not taken yet, and its predecessor finished.
    bool CanAccept(const ScriptableQuest& quest) const;

    // Server, bound to the player's kill event and called by the party for members near the killer.
    void OnKilledEnemy(Entity* victim);
};

}  // namespace qinglan
