// The character's gem sockets: a gem set into one gives its stats, scaled by its level, for as long as it is there.
#pragma once

#include "items/ItemContainer.h"

namespace qinglan {

class Player;

class PlayerGem : public ItemContainer {
public:
    Ref<Player> player;

    void Describe(Fields& f) override;

    // Server: the bag slot and the socket change places, when the bag's gem may go there; an empty bag slot takes
    // the socket's gem out.
    void SwapInventoryEquip(int inventoryIndex, int gemIndex);
};

}  // namespace qinglan
