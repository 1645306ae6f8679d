// Runs a world in a window: the player's own game. Each frame takes the window's events, steps the world by the time
// that really passed, paints what it shows and puts it on the screen, some 60 times a second.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/view/widgets/DrawList.h"

namespace qinglan {

class Display;
class StopSignals;
class World;

struct ClientSetup {
    std::string_view scene;  // added once the window is open, so that it lays out for the real screen
    std::filesystem::path contentFolder;
    std::filesystem::path dataFolder;
    bool gizmos = false;  // draw colliders, paths and areas over the world
};

// The client's world on a display. Each frame steps the world by the time that passed and paints what it shows into
// a list (all that is not drawing), then draws the list and puts it on the screen.
class GameScreen {
public:
    // Measures text with the display's typeface, opens the sound and the preferences, and adds the scene.
    GameScreen(World& world, Display& display, const ClientSetup& setup);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    ~GameScreen();

    void Update(double seconds);
    void Show();

private:
    World& _world;
    Display& _display;
    DrawList _frame;
};

// Until the window is closed, the world asks to quit or a stop signal comes. Throws when no window opens.
void RunClient(World& world, const ClientSetup& setup, const StopSignals& stop);

}  // namespace qinglan
