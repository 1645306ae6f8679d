// Runs a world in a window: the player's own game. Each frame takes the window's events, steps the world by the time
// that really passed, paints what it shows and puts it on the screen, some 60 times a second.
#pragma once

#include <filesystem>
#include <string_view>

namespace qinglan {

class StopSignals;
class World;

struct ClientSetup {
    std::string_view scene;  // added once the window is open, so that it lays out for the real screen
    std::filesystem::path contentFolder;
    std::filesystem::path dataFolder;
    bool gizmos = false;  // draw colliders, paths and areas over the world
};

// Until the window is closed, the world asks to quit or a stop signal comes. Throws when no window opens.
void RunClient(World& world, const ClientSetup& setup, const StopSignals& stop);

}  // namespace qinglan
