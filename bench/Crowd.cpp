/*
 * Fills a started server's world with monsters and tells how far its walkable ground reaches.
 * SpawnMonsters first settles the mix of kinds, then for each monster draws a place, instantiates
 * it there and hands it to the network server. One random stream serves the whole call, so each
 * place depends on the draws before it.
 */
#include "Crowd.h"

#include <stdexcept>

#include "core/entity/Monster.h"
#include "platform/base/Random.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/replication/Network.h"

namespace qinglan::bench {
namespace {

// A point counts as walkable when the mesh holds it, not merely a point near it.
constexpr float onMesh = 1e-3f;
// Bounds the search, so that an area without ground ends in an exception and not an endless loop.
constexpr int drawsPerPlace = 1000;

// The kinds as the scene mixes them, one entry for each monster it placed (which bears its kind's name); every
// monster kind once when it placed none.
std::vector<Prefab<Monster>> KindsAsPlaced(const World& world) {
    std::vector<Prefab<Monster>> kinds;
    for (const Monster* placed : world.FindAll<Monster>()) {
        if (const auto kind = world.content().FindPrefab<Monster>(placed->name())) kinds.push_back(kind);
    }
    if (!kinds.empty()) return kinds;
    for (const auto& source : world.content().templates()) {
        if (const auto kind = world.content().FindPrefab<Monster>(source->name())) kinds.push_back(kind);
    }
    if (kinds.empty()) throw std::runtime_error("the content has no monster");
    return kinds;
}

Vec2 WalkablePlace(const Navigation& navigation, Bounds area, Random& draws) {
    for (int draw = 0; draw < drawsPerPlace; ++draw) {
        // Braces evaluate left to right, so x is drawn before y and a seed repeats its places.
        const Vec2 point{draws.Between(area.min.x, area.max.x), draws.Between(area.min.y, area.max.y)};
        const std::optional<Vec2> nearest = navigation.Sample(point, onMesh);
        if (nearest && Distance(*nearest, point) <= onMesh) return point;
    }
    throw std::runtime_error("no walkable place in the area");
}

}  // namespace

Bounds WalkableArea(World& world) {
    const std::vector<NavSurface*> surfaces = world.FindAll<NavSurface>();
    if (surfaces.empty()) throw std::runtime_error("the world has no walkable ground");
    // With several surfaces, the last one found alone decides the area.
    const NavSurface& ground = *surfaces.back();
    return {ground.position(), ground.position() + ground.size};
}

std::vector<Monster*> SpawnMonsters(World& world, int count, Bounds area, uint64_t seed) {
    NetworkServer& server = Network::Of(world).server;
    if (!server.active()) throw std::logic_error("monsters are spawned on a started server");
    const std::vector<Prefab<Monster>> kinds = KindsAsPlaced(world);
    const Navigation& navigation = Navigation::Of(world);
    Random draws(seed);

    std::vector<Monster*> spawned;
    spawned.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Kinds are dealt in turn, not drawn: with slime, slime, wolf and a count of 5, the last
        // two are slimes again.
        const Prefab<Monster>& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        Monster& monster = world.Instantiate(kind, WalkablePlace(navigation, area, draws));
        // KindsAsPlaced finds a kind by this name, so a later call counts these monsters in its
        // mix too.
        monster.object().name = kind.name();
        server.Spawn(monster.object());
        spawned.push_back(&monster);
    }
    return spawned;
}

}  // namespace qinglan::bench
