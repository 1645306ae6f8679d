// Uses of bag items that the client makes by itself (a potion when health runs low): one at a time for each slot.
// Until the item's cooldown has begun or a second has passed, the slot is not used again, so one low moment costs
// one potion and not one for every frame the answer takes.
#pragma once

#include <map>

namespace qinglan {

class Player;

class PendingUses {
public:
    static constexpr double timeout = 1;  // seconds of network time

    // Sends the use of bag slot `index` when the item may be used now and no earlier use of that slot is unanswered.
    bool Use(Player& player, int index);

private:
    struct Pending {
        double sentAt = 0;
    };

    bool IsAnswered(const Player& player, int index, const Pending& pending) const;

    std::map<int, Pending> _pending;
};

}  // namespace qinglan
