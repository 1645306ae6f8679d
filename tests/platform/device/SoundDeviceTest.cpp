/*
 * Opens the sound device on SDL's dummy driver and plays the game's sounds through it, with the
 * log as the only witness of what went wrong. SilentSoundCard sets the driver through the
 * environment, so it must come before OpenSoundDevice.
 */
#include "platform/device/SoundDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Log.h"
#include "support/Places.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

// A sound card that plays into nothing, for as long as it lives.
class SilentSoundCard {
public:
    SilentSoundCard() {
        // Copied because setenv may invalidate the pointer; an empty optional records that the
        // variable was unset.
        if (const char* driver = std::getenv(variable)) _saved = driver;
        setenv(variable, "dummy", 1);
    }
    ~SilentSoundCard() {
        if (_saved) {
            setenv(variable, _saved->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
    SilentSoundCard(const SilentSoundCard&) = delete;
    SilentSoundCard& operator=(const SilentSoundCard&) = delete;

private:
    static constexpr const char* variable = "SDL_AUDIODRIVER";
    std::optional<std::string> _saved;
};

TEST(SoundDevice, TheGamesSoundsLoadAndPlayInBothGroups) {
    const SilentSoundCard card;
    KeptLog logged;
    const Log log{logged.Sink()};
    const std::shared_ptr<AudioOutput> output = OpenSoundDevice(ProjectFolder() / "content", log);
    ASSERT_TRUE(output);
    output->SetGroupVolume(MixerGroup::Music, -80);
    output->SetGroupVolume(MixerGroup::Effect, -6);
    // More at once than the mixer starts with voices for: none is dropped.
    for (int round = 0; round < 5; ++round) {
        // Five rounds of four sounds make 20 plays with no pause between them.
        for (const char* sound : {"sound/click.wav", "sound/hit.wav", "sound/level-up.wav", "sound/loot.wav"}) {
            output->PlayOneShot(AudioClip{sound}, 1, MixerGroup::Effect);
        }
    }
    output->PlayOneShot(AudioClip{"sound/village.wav"}, 0.5f, MixerGroup::Music);
    output->PlayOneShot(AudioClip{"sound/none.wav"}, 1, MixerGroup::Effect);
    EXPECT_EQ(logged.Take("sound/none.wav: the sound does not load"), 1);
    // Take has removed the expected line, so anything left is a sound that failed. The message
    // after << is evaluated only on failure, when front() has a line to give.
    EXPECT_TRUE(logged.lines.empty()) << logged.lines.front().second;
}

}  // namespace
}  // namespace qinglan
