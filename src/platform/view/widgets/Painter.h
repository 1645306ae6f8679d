// Builds the frame's DrawList: what the main camera sees of the world (tile maps, sprites sorted by layer, order and
// depth, world labels, canvases placed in the world, gizmos when asked for), then the screen canvases from the lowest.
// A second camera that draws into a widget (the minimap) adds its view there.
#pragma once

#include "platform/scene/World.h"
#include "platform/view/widgets/DrawList.h"

namespace qinglan {

class Painter : public System {
public:
    // A view of the world: the point at the middle of the box, and half the height of the box in world units.
    struct View {
        Vec2 center{};
        float halfHeight = 5;
    };

    explicit Painter(World& world) : _world(world) {}
    static Painter& Of(World& world) { return world.Service<Painter>(); }

    bool showGizmos = false;

    // Lays out the canvases and fills `list` anew.
    void Paint(DrawList& list);

    // Tiles, sprites and labels seen from `view`, drawn into `box` on the screen.
    static void PaintWorld(World& world, DrawList& list, const View& view, const Bounds& box);

private:
    World& _world;
};

}  // namespace qinglan
