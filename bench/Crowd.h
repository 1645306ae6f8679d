// Creatures put into a running server's world in numbers, as its own rules put them there, for the scenarios that
// measure a crowded world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"

namespace qinglan {
class Monster;
class World;
}  // namespace qinglan

namespace qinglan::bench {

// Where the world's walkable ground lies: the rectangle of its navigation surface.
Bounds WalkableArea(World& world);

// `count` monsters at random walkable places within `area`, spawned on the network as a scroll of summoning spawns
// them, so that they wander, die and respawn at home by the game's rules. The kinds come in the proportions in which
// the scene places them; the places are drawn the same way for the same `seed`. The server must be started.
std::vector<Monster*> SpawnMonsters(World& world, int count, Bounds area, uint64_t seed = 1);

}  // namespace qinglan::bench
