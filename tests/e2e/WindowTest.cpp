// The real program in a real window: a dedicated server, and a client on a virtual X display driven by a synthetic
// mouse and keyboard, from the start screen into the world. The places it clicks are those of the same content laid
// out in this process at the window's size, so a layout change moves the clicks with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/GameTypes.h"
#include "net/NetworkManagerMMO.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/RectTransform.h"
#include "support/FreePort.h"
#include "support/Places.h"
#include "support/Program.h"
#include "support/Shots.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t end = rest.find(':');
        const std::filesystem::path folder{std::string{rest.substr(0, end)}};
        if (std::filesystem::exists(folder / name)) return true;
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
    }
    return false;
}

// The number of the display that Xvfb chose and wrote on a line of its own; none before it has.
std::optional<std::string> DisplayOf(const Program& screen) {
    std::istringstream lines{screen.output()};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && std::ranges::all_of(line, [](char c) { return c >= '0' && c <= '9'; })) return ":" + line;
    }
    return std::nullopt;
}

// The shipped interface at a window's size, with any of its panels brought up to be measured.
class Layout {
public:
    explicit Layout(Vec2 size) : _shots(_stage.server, size) {}

    Vec2 Centre(std::string_view path) {
        Object* widget = Interface().Find(path);
        if (!widget) throw std::logic_error("no " + std::string{path} + " in the interface");
        for (Object* shown = widget; shown && shown != &Interface(); shown = shown->parent()) shown->SetActive(true);
        _shots.Draw();
        return widget->Get<RectTransform>()->screenRect().center();
    }

    // Where the lobby shows its first character.
    Vec2 FirstSeat() {
        auto& manager = static_cast<NetworkManagerMMO&>(_stage.server.manager());
        const Ref<Camera> camera = Camera::main(_stage.server);
        camera->object().SetPosition(manager.selectionCameraLocation->position());
        return camera->WorldToScreen(manager.selectionLocations.at(0)->position());
    }

private:
    Object& Interface() {
        for (CanvasScaler* canvas : _stage.server.FindAll<CanvasScaler>()) {
            if (Object* parent = canvas->object().parent(); parent && parent->name == "Interface") return *parent;
        }
        throw std::logic_error("the scene has no interface");
    }

    Stage _stage{LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}}), "Main", Stage::Start::Nothing};
    ScreenShooter _shots;
};

// A synthetic hand on the display: every call has its own deadline.
class Hand {
public:
    explicit Hand(std::string display) : _display("DISPLAY=" + std::move(display)) {}

    [[nodiscard]] std::string Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"10", "xdotool"});
        Program tool{"timeout", std::move(arguments), {_display}};
        const std::optional<int> code = tool.Wait();
        if (code != 0) throw std::runtime_error("xdotool failed: " + tool.output());
        return tool.output();
    }

    void Click(Vec2 at) {
        (void)Run({"mousemove", "--sync", std::to_string(static_cast<int>(_origin.x + at.x)),
                   std::to_string(static_cast<int>(_origin.y + at.y))});
        std::this_thread::sleep_for(100ms);
        (void)Run({"mousedown", "1"});
        std::this_thread::sleep_for(100ms);
        (void)Run({"mouseup", "1"});
        std::this_thread::sleep_for(300ms);
    }
    void Type(const std::string& text) {
        (void)Run({"type", "--delay", "40", text});
        std::this_thread::sleep_for(200ms);
    }

    // Waits for the game's window and learns where it stands and how large it is.
    Vec2 FindWindow() {
        const std::string found = Run({"search", "--sync", "--class", "qinglan"});
        const std::string window = found.substr(0, found.find('\n'));
        const std::string geometry = Run({"getwindowgeometry", window});
        int x = 0, y = 0, width = 0, height = 0;
        const size_t position = geometry.find("Position: ");
        const size_t size = geometry.find("Geometry: ");
        if (position == std::string::npos || size == std::string::npos ||
            std::sscanf(geometry.c_str() + position, "Position: %d,%d", &x, &y) != 2 ||
            std::sscanf(geometry.c_str() + size, "Geometry: %dx%d", &width, &height) != 2) {
            throw std::runtime_error("no geometry in: " + geometry);
        }
        _origin = {static_cast<float>(x), static_cast<float>(y)};
        return {static_cast<float>(width), static_cast<float>(height)};
    }

private:
    std::string _display;
    Vec2 _origin{};
};

// Polls a program's output until the text shows, for at most `seconds`.
bool Shows(const Program& program, std::string_view text, std::chrono::seconds seconds) {
    const auto deadline = std::chrono::steady_clock::now() + seconds;
    while (program.output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

TEST(Window, ThePlayerClicksAndTypesFromTheStartScreenIntoTheWorld) {
    ASSERT_TRUE(OnPath("Xvfb") && OnPath("xdotool"))
        << "this test needs Xvfb and xdotool (Debian packages xvfb and xdotool, listed in packages.txt)";
    // Xvfb picks a display that nobody holds, so that tests running side by side never share one.
    Program screen{"Xvfb", {"-displayfd", "1", "-screen", "0", "1600x900x24", "-nolisten", "tcp"}, {}};
    std::optional<std::string> chosen;
    const auto upBy = std::chrono::steady_clock::now() + 20s;
    while (!(chosen = DisplayOf(screen))) {
        ASSERT_LT(std::chrono::steady_clock::now(), upBy) << "Xvfb did not start: " << screen.output();
        std::this_thread::sleep_for(100ms);
    }
    const std::string display = *chosen;
    Hand hand{display};

    const TemporaryFolder serverData;
    const TemporaryFolder clientData;
    const std::string port = std::to_string(FreePort());
    Program server{{"--server", "--port", port, "--data-dir", serverData.path()}};
    ASSERT_TRUE(server.WaitForOutput("server started")) << server.output();
    Program client{"env",
                   {"-u", "WAYLAND_DISPLAY", ProgramFile().string(), "--port", port, "--data-dir", clientData.path()},
                   {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}};

    const Vec2 size = hand.FindWindow();
    Layout layout{size};

    hand.Click(layout.Centre("Connection/Start/Panel/Client"));
    std::this_thread::sleep_for(2s);  // the login looks for the server first
    hand.Click(layout.Centre("Connection/Login/Clients/Form/Register"));
    hand.Click(layout.Centre("Connection/Login/Registration/Form/Account/Field"));
    hand.Type("walker_7");
    hand.Click(layout.Centre("Connection/Login/Registration/Form/Password/Field"));
    hand.Type("secret789");
    hand.Click(layout.Centre("Connection/Login/Registration/Form/Register"));
    std::this_thread::sleep_for(3s);  // the success is shown a moment, then the login comes back filled in
    hand.Click(layout.Centre("Connection/Login/Clients/Form/Login"));
    ASSERT_TRUE(Shows(server, "login successful: walker_7", 15s)) << server.output() << client.output();

    std::this_thread::sleep_for(4s);  // into the lobby
    hand.Click(layout.Centre("Connection/CharacterSelection/Panel/Bar/Create"));
    hand.Click(layout.Centre("Connection/CharacterCreation/Panel/Form/Name/Field"));
    hand.Type("Walker");
    hand.Click(layout.Centre("Connection/CharacterCreation/Panel/Form/Create"));
    std::this_thread::sleep_for(4s);  // the new character takes its seat
    hand.Click(layout.FirstSeat());
    hand.Click(layout.Centre("Connection/CharacterSelection/Panel/Bar/Start"));
    std::this_thread::sleep_for(5s);

    // A player in the world is saved when the server stops; one still in the lobby is not.
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_THAT(server.output(), testing::HasSubstr("saved 1 player(s)")) << server.output() << client.output();
    client.Signal(SIGTERM);
    EXPECT_TRUE(client.Wait().has_value());
}

}  // namespace
}  // namespace qinglan
