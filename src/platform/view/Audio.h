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

    // What the mixer's group is turned to now, from -80 (silent) to 0 decibels.
    virtual void SetGroupVolume(MixerGroup group, float decibels) = 0;
};

struct Audio {
    static Audio& Of(World& world);

    std::shared_ptr<AudioOutput> output;

    // The mixer's parameters by name ("Music", "Effect"), kept for an output that comes later.
    void SetFloat(MixerGroup group, float decibels);
    float GetFloat(MixerGroup group) const { return _decibels[static_cast<size_t>(group)]; }

private:
    std::array<float, 2> _decibels{0, 0};
};

}  // namespace qinglan
