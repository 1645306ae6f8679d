// A player's side of a trade with another player. A trade begins when two players have asked each other; until the
// offers arrive, this holds who asked.
#pragma once

#include <string>

#include "platform/replication/Synced.h"

namespace qinglan {

class Player;

class PlayerTrading : public Replicated {
public:
    Ref<Player> player;
    Synced<std::string> requestFrom{this};  // the name of the player who asked to trade; "" for none

    void Describe(Fields& f) override;

    // The online player whose name stands in `requestFrom`.
    Player* FindPlayerFromInvitation() const;
    // Every way out of a trade ends here, so that nothing of it is left for the next one.
    void Cleanup();
};

}  // namespace qinglan
