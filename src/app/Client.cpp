#include "app/Client.h"

#include <chrono>
#include <thread>

#include "app/DedicatedServer.h"
#include "platform/device/Display.h"
#include "platform/device/Keyring.h"
#include "platform/device/Preferences.h"
#include "platform/device/SoundDevice.h"
#include "platform/scene/World.h"
#include "platform/view/Audio.h"
#include "platform/view/Camera.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

namespace {

using namespace std::chrono_literals;

constexpr auto frameLength = std::chrono::nanoseconds{1s} / 60;

void InstallSound(World& world, const std::filesystem::path& contentFolder) {
    Audio& audio = Audio::Of(world);
    audio.output = OpenSoundDevice(contentFolder, world.log());
    if (!audio.output) return;
    for (const MixerGroup group : {MixerGroup::Music, MixerGroup::Effect}) {
        audio.output->SetGroupVolume(group, audio.GetFloat(group));
    }
}

// While a text field has the focus the input method is on, its window just under the field.
void FollowTheTextField(World& world, Display& display) {
    Bounds field{};
    if (const Object* selected = EventSystem::Of(world).selected()) {
        if (const auto* rect = selected->Get<RectTransform>()) field = rect->screenRect();
    }
    display.SetTextInput(Input::Of(world).textInputFocused, field);
}

}  // namespace

GameScreen::GameScreen(World& world, Display& display, const ClientSetup& setup) : _world(world), _display(display) {
    // The clipboard is the desktop's, for as long as the screen is open.
    Input& input = Input::Of(world);
    input.readClipboard = [&display] { return display.clipboard(); };
    input.writeClipboard = [&display](const std::string& text) { display.SetClipboard(text); };
    FontMetrics::Install(world, display.fonts());
    Screen::Of(world).size = display.size();
    InstallSound(world, setup.contentFolder);
    Preferences::Of(world).Open(setup.dataFolder / "Preferences.json");
    Keyring::Of(world);  // asks the desktop for its keyring now, rather than in the middle of a login
    Painter::Of(world).showGizmos = setup.gizmos;
    world.AddScene(setup.scene);
}

GameScreen::~GameScreen() {
    Input& input = Input::Of(_world);
    input.readClipboard = nullptr;
    input.writeClipboard = nullptr;
}

void GameScreen::Update(double seconds) {
    Screen::Of(_world).size = _display.size();
    _world.Step(seconds);
    FollowTheTextField(_world, _display);
    Painter::Of(_world).Paint(_frame);
}

void GameScreen::Show() {
    _display.Draw(_frame);
    _display.Present();
}

void RunClient(World& world, const ClientSetup& setup, const StopSignals& stop) {
    using Clock = std::chrono::steady_clock;

    Display display{{.contentFolder = setup.contentFolder}};
    GameScreen screen{world, display, setup};
    Clock::time_point lastFrame = Clock::now();
    while (!world.isQuitting() && display.Pump(Input::Of(world)) && !stop.WaitFor(0ns)) {
        const Clock::time_point now = Clock::now();
        screen.Update(std::chrono::duration<double>{now - std::exchange(lastFrame, now)}.count());
        screen.Show();
        // A window without vertical sync would spin as fast as it can draw.
        std::this_thread::sleep_until(now + frameLength);
    }
}

}  // namespace qinglan
