// Uses of bag items that the client makes by itself (a potion when health runs low): one at a time for each slot.
// Until the item's cooldown has begun or a second has passed, the slot is not used again, so one low moment costs
// one potion and not one for every frame the answer takes. The client keeps one tracker for all its automatic
// users (the bag's automatic use and the touch buttons' potions), so two of them cannot each send the same use.
#pragma once

#include <map>

namespace qinglan {

class Player;
class World;

class PendingUses {
public:
    static constexpr double timeout = 1;  // seconds of network time

    // The client's one tracker.
    static PendingUses& Of(World& world);

    // Sends the use of bag slot `index` when the item may be used now and no earlier use of that slot is unanswered.
    bool Use(Player& player, int index);
    // A use the player asked for by hand: sent whenever the item may be used, and waited for by automatic uses.
    bool UseByHand(Player& player, int index);

private:
    struct Pending {
        double sentAt = 0;
    };

    bool IsAnswered(const Player& player, int index, const Pending& pending) const;

    std::map<int, Pending> _pending;
};

}  // namespace qinglan
