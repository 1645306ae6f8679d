// A crowded village on a server: outfitted players of every class and the meadow's monsters, gathered in one place,
// the players walking about and talking as a busy square has them, the monsters wandering as they do on their own.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Ref.h"

namespace qinglan {
class Entity;
class Player;
class World;
}  // namespace qinglan

namespace qinglan::bench {

class Crowd {
public:
    // `count` creatures, one in two a player, spread over `area` and spawned.
    Crowd(World& server, int count, const Bounds& area);

    // A server frame's share of the crowd's life: who sets off, where, and who says something.
    void Direct();

    int size() const { return static_cast<int>(_players.size() + _monsters.size()); }

private:
    Vec2 SomewhereInTheBox();

    World& _server;
    Bounds _area;
    std::vector<Ref<Player>> _players;
    std::vector<Ref<Entity>> _monsters;
    double _nextLine = 0;
    size_t _lines = 0;
};

}  // namespace qinglan::bench
