// On a villager's object: where the client hooks of the minigame offers lead, so that choosing a game in the
// dialogue opens its window and closes the dialogue. The server carries it and never calls it.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class MinigameLinks : public Component {
public:
    void Describe(Fields& f) override;

    void ShowBattleShip();
    void ShowPickerWheel();
};

}  // namespace qinglan
