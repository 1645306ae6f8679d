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
#include "platform/view/widgets/Painter.h"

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

// What the world asks of the window, between two frames.
void ServeTheWorld(World& world, Display& display) {
    const Input& input = Input::Of(world);
    display.SetTextInput(input.textInputFocused, {});
}

}  // namespace

void RunClient(World& world, const ClientSetup& setup, const StopSignals& stop) {
    using Clock = std::chrono::steady_clock;

    Display display{{.contentFolder = setup.contentFolder}};
    FontMetrics::Install(world, display.fonts());
    Screen::Of(world).size = display.size();
    InstallSound(world, setup.contentFolder);
    Preferences::Of(world).Open(setup.dataFolder / "Preferences.json");
    Keyring::Of(world);
    Painter::Of(world).showGizmos = setup.gizmos;
    world.AddScene(setup.scene);

    DrawList frame;
    Clock::time_point lastFrame = Clock::now();
    while (!world.isQuitting() && display.Pump(Input::Of(world)) && !stop.WaitFor(0ns)) {
        Screen::Of(world).size = display.size();
        const Clock::time_point now = Clock::now();
        world.Step(std::chrono::duration<double>{now - std::exchange(lastFrame, now)}.count());
        ServeTheWorld(world, display);
        Painter::Of(world).Paint(frame);
        display.Draw(frame);
        display.Present();
        // A window without vertical sync would spin as fast as it can draw.
        std::this_thread::sleep_until(now + frameLength);
    }
}

}  // namespace qinglan
