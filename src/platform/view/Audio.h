// Where a world's sounds go. Without an output, as on a server or a machine with no sound device, they are dropped.
#pragma once

#include <array>
#include <memory>

#include "platform/base/Names.h"
#include "platform/view/Sound.h"

namespace qinglan {

class AudioSource;
class World;

enum class MixerGroup { Music, Effect };

constexpr auto NamesOf(MixerGroup) {
    return std::array{Named{MixerGroup::Music, "Music"}, Named{MixerGroup::Effect, "Effect"}};
}

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A source has one voice for its own clip. It is stopped before it is played again, and before the source ends.
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;

    // Plays to its end, over whatever else is playing.
    virtual void PlayOneShot(const AudioClip& clip, float volume, MixerGroup group) = 0;
};

struct Audio {
    static Audio& Of(World& world);

    std::shared_ptr<AudioOutput> output;
};

}  // namespace qinglan
