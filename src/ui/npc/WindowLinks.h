// On a creature's object: where the creature's client hooks lead, so that talking to a character opens its
// dialogue, its storage service opens the storage beside the bag, its guild service opens the guild manager's
// window, and pressing a corpse in reach opens its loot.
// The server carries it and never calls it.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class WindowLinks : public Component {
public:
    void Describe(Fields& f) override;

    void ShowDialogue();
    void ShowStorage();
    void ShowQuests();
    void ShowLoot();
    void ShowRankList();
    void ShowGuildManagement();
    void ShowStall();
};

}  // namespace qinglan
