/*
 * Runs agents, rays and nearest-point searches over a small yard with a wall, a well and a sealed
 * room. The agent tests give an order through SetDestination, SetVelocity or Warp, let the
 * TestWorld run frames, and read position, path and velocity back. The others ask Navigation
 * directly, and one of them checks Sample against a plain search of the polygons through Detour.
 * Many expected numbers contain the 0.25 that the mesh keeps clear of obstacles and of the yard's
 * edge.
 */
#include "platform/nav/Navigation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

TypeRegistry Types() {
    return TypeRegistry{}.Add<NavSurface, NavObstacle, NavAgent>();
}

// A wall along x = 0 from y = -10 to 10, a well, and a closed room in the upper right corner.
constexpr const char* yard = R"(
name: Yard
position: [-20, -20]
NavSurface: { size: [40, 40] }
children:
  Wall: { position: [20, 20], rotation: 90, scale: [2, 1], NavObstacle: { size: [10, 1] } }
  Well: { position: [5, 5], NavObstacle: { radius: 2 } }
  RoomWest: { position: [32, 36], NavObstacle: { size: [1, 9] } }
  RoomSouth: { position: [36, 32], NavObstacle: { size: [9, 1] } }
---
name: Walker
NavAgent: { speed: 5 }
)";

// The members depend on their order: the map, the navigation and the agent are all taken from the
// world above them. The yard's children are placed from its corner at (-20, -20), so the wall at
// (20, 20) stands at the origin, the well at (-15, -15) and the room's walls at x = 12 and y = 12.
class NavigationTest : public testing::Test {
protected:
    TestWorld world{ContentOf(Types(), yard)};
    Object& map = world.AddScene("Yard");
    Navigation& navigation = Navigation::Of(world);
    NavAgent& agent = world.Make<NavAgent>("Walker", {-5, 0});
};

TEST_F(NavigationTest, AnAgentWalksRoundAWallAndStopsExactlyAtTheEnd) {
    agent.SetDestination({5, 0});
    world.Frames();
    EXPECT_EQ(agent.pathStatus(), PathStatus::Complete);
    // Round the wall's end it is 11.1 to the corner at (-0.75, 10.25), 1.5 across and 11.1 down
    // again, 23.7 in all, less the first frame's step.
    EXPECT_NEAR(agent.remainingDistance(), 23.6, 0.2);
    EXPECT_NEAR(Length(agent.velocity()), 5, 1e-3);
    for (int frame = 0; frame < 240; ++frame) {
        world.Frames();
        // So small a reach finds a point only while the agent is on the mesh, which shows that it
        // never cuts a corner.
        ASSERT_TRUE(navigation.Sample(agent.position(), 0.01f));
    }
    // The comparison is exact, so the last step has to be shortened to land on the end and not
    // pass it.
    EXPECT_EQ(agent.position(), Vec2(5, 0));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vec2{});
}

TEST_F(NavigationTest, APathIntoAClosedRoomEndsAtTheNearestReachablePoint) {
    const NavPath path = agent.CalculatePath({14, 17});
    ASSERT_EQ(path.status, PathStatus::Partial);
    // The room's west wall is centred on x = 12 and 1 thick, so its face is at 11.5 and the mesh
    // ends at 11.25.
    EXPECT_LT(Distance(path.corners.back(), {11.25f, 17}), 0.01f);
    EXPECT_EQ(agent.CalculatePath({30, 0}).status, PathStatus::Invalid);

    agent.SetDestination({14, 17});
    world.Run(8);
    EXPECT_EQ(agent.position(), path.corners.back());
    // Unlike the path to (30, 0) above, this destination is not given up: the agent walks to the
    // nearest point of the yard, 20 - 0.25. The square of 1e30 overflows a float, so distances to
    // it cannot simply be squared.
    agent.SetDestination({1e30f, 0});
    world.Run(8);
    EXPECT_LT(Distance(agent.position(), {19.75f, 0}), 0.01f);
}

TEST_F(NavigationTest, AChaserStopsWithinItsStoppingDistanceAndStaysThere) {
    agent.stoppingDistance = 2;
    for (int frame = 0; frame < 100; ++frame) {
        // Asking again in every frame must neither hold the agent back nor start it off again once
        // it has arrived.
        agent.SetDestination({-5, 6});
        world.Frames();
    }
    // No frame follows this call, so a path or a search begun for a destination already within
    // reach would still show below.
    agent.SetDestination({-5, 6});
    // The agent halts on the first step that brings it within 2 of y = 6, so it ends at 4 or just
    // beyond.
    EXPECT_NEAR(agent.position().y, 4.05, 0.06);
    EXPECT_FALSE(agent.hasPath() || agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_EQ(agent.velocity(), Vec2{});
}

TEST_F(NavigationTest, ADrivenAgentSlidesAlongAWallAndStopsWhenNoLongerDriven) {
    for (int frame = 0; frame < 100; ++frame) {
        // A velocity lasts for one frame and has to be given again for the next.
        agent.SetVelocity({4, 3});
        world.Frames();
    }
    const Vec2 reached = agent.position();
    // 100 frames at 3 a second reach y = 6, which makes a frame 0.02 seconds. In x the agent is
    // held at -0.75, the wall's half thickness of 0.5 plus the margin.
    EXPECT_LT(Distance(reached, {-0.75f, 6}), 0.05f);
    EXPECT_NE(agent.velocity(), Vec2{});
    world.Frames();
    EXPECT_EQ(agent.velocity(), Vec2{});
    EXPECT_EQ(agent.position(), reached);
}

TEST_F(NavigationTest, AWarpEndsThePathButAnObjectMovedByOthersCarriesOn) {
    agent.SetDestination({-5, 5});
    // The object is put on the other side of the wall without the agent being told, so the path to
    // (-5, 5) must be found anew from there.
    agent.object().SetPosition({5, 5});
    world.Run(1);
    EXPECT_GT(agent.position().y, 8);  // round the end of the wall, not through it

    // (0.4, 0) is inside the wall. The warp still succeeds and brings the agent to the nearest
    // point of the mesh, at x = 0.75.
    EXPECT_TRUE(agent.Warp({0.4f, 0}));
    // A destination or velocity that is not finite must be ignored; let through, it would spoil
    // the position for good.
    agent.SetDestination({NAN, 0});
    agent.SetVelocity({INFINITY, 0});
    world.Frames(5);
    EXPECT_LT(Distance(agent.position(), {0.75f, 0}), 0.01f);

    // With no mesh near, Warp returns false but still moves the object.
    EXPECT_FALSE(agent.Warp({50, 0}));
    EXPECT_EQ(agent.position(), Vec2(50, 0));
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavigationTest, RaysStopAtWallsButNotAtSeamsOrEdges) {
    EXPECT_TRUE(navigation.IsBlocked({-5, 0}, {5, 0}));
    // A ray that starts outside the yard counts as blocked.
    EXPECT_TRUE(navigation.IsBlocked({-30, 0}, {-5, 0}));
    // This line runs between the wall's face at -0.5 and the end of the mesh at -0.75. Leaving the
    // mesh there is not the same as meeting the wall.
    EXPECT_FALSE(navigation.IsBlocked({-0.6f, -8}, {-0.6f, 8}));
    for (int i = 0; i < 18 * 28; ++i) {
        // The points form a grid from (-19, -9) to (-2, 18), all in the open: i = 19 gives (-18,
        // -8). The rays to them cross the seams between polygons at many angles.
        const Vec2 point{-19 + i % 18, -9 + i / 18};
        ASSERT_FALSE(navigation.IsBlocked({-12, 4}, point) || navigation.IsBlocked(point, {-2, -2})) << i;
    }
}

TEST_F(NavigationTest, TheNearestPointIsFoundOnlyWithinTheDistance) {
    EXPECT_EQ(navigation.Sample({3.3f, 4.1f}, 0.1f), Vec2(3.3f, 4.1f));
    // From the well's middle the mesh begins at its radius of 2 plus 0.25, out of reach at 2 and
    // within it at 3. The tolerance below allows for a circle made of straight edges.
    EXPECT_FALSE(navigation.Sample({-15, -15}, 2));
    EXPECT_NEAR(Distance(navigation.Sample({-15, -15}, 3).value(), {-15, -15}), 2.25, 0.2);
}

// Points in the open, in the wall, the well and the room, and off the yard, at reaches from a hair to the whole map:
// the point found is as near as the nearest of every polygon's closest points, and is found whenever that is near
// enough. A search passes over the polygons that lie beyond its reach, and must pass over no other.
TEST_F(NavigationTest, TheNearestPointIsTheNearestOfEveryPolygon) {
    const dtNavMesh& polygons = map.Get<NavSurface>()->mesh()->polygons();
    dtNavMeshQuery query;
    ASSERT_TRUE(dtStatusSucceed(query.init(&polygons, 64)));
    const Vec2 origin = map.Get<NavSurface>()->position();
    const auto nearestOfAll = [&](Vec2 point) {
        // Detour's ground is the x-z plane, and the mesh is measured from the surface's corner:
        // the world's (0, 0) becomes (20, 0, 20).
        const float target[3]{point.x - origin.x, 0, point.y - origin.y};
        float least = std::numeric_limits<float>::infinity();
        for (int index = 0; index < polygons.getMaxTiles(); ++index) {
            const dtMeshTile* tile = polygons.getTile(index);
            // Slots without a tile have no header.
            if (!tile->header) continue;
            for (int i = 0; i < tile->header->polyCount; ++i) {
                float closest[3]{};
                // The references of a tile's polygons follow one another from its base. For a
                // target inside the polygon Detour returns the target itself, so the distance is
                // then 0.
                query.closestPointOnPolyBoundary(polygons.getPolyRefBase(tile) + i, target, closest);
                least = std::min(least, SquaredLength({closest[0] - target[0], closest[2] - target[2]}));
            }
        }
        return std::sqrt(least);
    };

    Random random{11};
    for (int i = 0; i < 400; ++i) {
        const Vec2 point{random.Between(-24, 24), random.Between(-24, 24)};
        const float reach = std::array{0.01f, 0.1f, 0.5f, 1.0f, 3.0f, 100.0f}[i % 6];
        const float nearest = nearestOfAll(point);
        const std::optional<Vec2> found = navigation.Sample(point, reach);
        ASSERT_EQ(found.has_value(), nearest <= std::max(reach, 0.002f))
            << point.x << ", " << point.y << " within " << reach;
        if (found) {
            EXPECT_NEAR(Distance(*found, point), nearest, 1e-4f) << point.x << ", " << point.y << " within " << reach;
        }
    }
}

TEST_F(NavigationTest, SearchesWaitTheirTurnWhileStraightWaysAreFree) {
    // One iteration a frame stretches a search over many frames, so that the order in which the
    // agents are served can be seen.
    navigation.iterationsPerFrame = 1;
    auto& second = world.Make<NavAgent>("Walker", {-5, 0});
    // Nothing stands between the agent and this point, so the path is there before any frame has
    // run.
    second.SetDestination({-5, -9});
    EXPECT_TRUE(second.hasPath());
    agent.SetDestination({5, 0});
    second.SetDestination({5, 0});

    for (int frame = 0; frame < 200 && !agent.hasPath(); ++frame) {
        // The destination creeps a little each frame. If every change sent the search back to its
        // start, it would never finish.
        agent.SetDestination({5, 0.001f * static_cast<float>(frame)});
        world.Frames();
    }
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(second.pathPending());
    // While its search waits, the second agent keeps walking down its earlier straight path.
    EXPECT_LT(second.position().y, -0.3f);
    world.Run(10);
    EXPECT_EQ(second.position(), Vec2(5, 0));
}

TEST_F(NavigationTest, NothingMovesOnceTheMeshIsGone) {
    navigation.iterationsPerFrame = 1;
    agent.SetDestination({5, 0});
    world.Frames();
    // The search begun above is still unfinished when the mesh goes; it has to be dropped, not
    // left pending for ever.
    map.SetActive(false);
    agent.SetVelocity({1, 0});
    world.Frames(2);
    EXPECT_EQ(agent.position(), Vec2(-5, 0));
    EXPECT_FALSE(agent.pathPending());
}

TEST(NavSurface, BadValuesFailAtLoad) {
    for (const char* values : {"NavSurface: {size: [0, 5]}", "NavSurface: {size: [9000, 9000]}",
                               "NavSurface: {size: [5, 5], cellSize: 0}", "NavObstacle: {size: [1, 1], radius: 1}"}) {
        // Each text must give exactly one problem: an empty side, too large a surface, a cell size
        // of 0, and an obstacle with both a size and a radius. The doubled braces become single
        // ones in fmt.
        EXPECT_THAT(ProblemsOf(Types(), fmt::format("{{name: Map, {}}}", values)), testing::SizeIs(1)) << values;
    }
}

}  // namespace
}  // namespace qinglan
