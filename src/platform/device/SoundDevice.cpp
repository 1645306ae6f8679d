/*
 * Plays clips on SDL_mixer channels, with one Voice for each channel to remember who started the
 * sound, its group and its own volume. Play and PlayOneShot both go through Start, which fetches
 * the clip from a cache, finds a channel, fills in its voice and sets the loudness. A group's
 * volume can change later because Apply works it out again from the voice and the group's gain.
 * The voice list and the mixer's channels must stay equal in number, since a channel's number is
 * the index of its voice.
 */
#include "platform/device/SoundDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/view/AudioSource.h"

namespace qinglan {

namespace {

constexpr int firstChannels = 16;
constexpr float silentDecibels = -80;

float GainOf(float decibels) {
    // 0 dB gives 1, -20 dB gives 0.1, and from -80 dB down the result is exactly 0 instead of a
    // tiny remainder.
    return decibels <= silentDecibels ? 0 : std::pow(10.0f, decibels / 20);
}

class SoundDevice : public AudioOutput {
public:
    SoundDevice(std::filesystem::path contentFolder, const Log& log)
        : _contentFolder(std::move(contentFolder)), _log(log), _voices(firstChannels) {}

    ~SoundDevice() override {
        // Channels are halted before their chunks are freed, and the rest undoes OpenSoundDevice
        // in reverse order.
        Mix_HaltChannel(-1);
        for (const auto& [path, chunk] : _clips) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(const AudioSource& source) override {
        // A source has one voice at most, so playing it again starts it over.
        Stop(source);
        Start(source.clip, source.volume, source.group, source.loop, &source);
    }

    void Stop(const AudioSource& source) override {
        for (size_t channel = 0; channel < _voices.size(); ++channel) {
            // An ended sound leaves its owner here until the channel is used again; halting an
            // idle channel does no harm.
            if (_voices[channel].owner == &source) {
                _voices[channel].owner = nullptr;
                Mix_HaltChannel(static_cast<int>(channel));
            }
        }
    }

    void PlayOneShot(const AudioClip& clip, float volume, MixerGroup group) override {
        Start(clip, volume, group, false, nullptr);
    }

    void SetGroupVolume(MixerGroup group, float decibels) override {
        _gains[static_cast<size_t>(group)] = GainOf(decibels);
        for (size_t channel = 0; channel < _voices.size(); ++channel) {
            if (_voices[channel].group == group) Apply(static_cast<int>(channel));
        }
    }

private:
    struct Voice {
        const AudioSource* owner = nullptr;  // none for a one-shot
        MixerGroup group = MixerGroup::Effect;
        float volume = 1;
    };

    Mix_Chunk* Clip(const AudioClip& clip) {
        auto found = _clips.find(clip.path());
        if (found != _clips.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV((_contentFolder / clip.path()).string().c_str());
        if (!chunk) _log.Warning("{}: the sound does not load: {}", clip.path(), Mix_GetError());
        // A failed load is kept as null, so it is warned about once and the disk is not tried
        // again.
        return _clips.emplace(clip.path(), chunk).first->second;
    }

    void Start(const AudioClip& clip, float volume, MixerGroup group, bool loop, const AudioSource* owner) {
        if (!clip) return;
        Mix_Chunk* chunk = Clip(clip);
        if (!chunk) return;
        // The first -1 asks for any free channel; as the last argument, -1 repeats without end and
        // 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every voice is busy: make room rather than drop the sound.
            _voices.resize(_voices.size() * 2);
            Mix_AllocateChannels(static_cast<int>(_voices.size()));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel < 0) return;
        }
        _voices[static_cast<size_t>(channel)] = {owner, group, std::clamp(volume, 0.0f, 1.0f)};
        // Needs the voice filled in just above, and must follow each start because the channel
        // still has the volume of its previous sound.
        Apply(channel);
    }

    void Apply(int channel) {
        const Voice& voice = _voices[static_cast<size_t>(channel)];
        const float gain = voice.volume * _gains[static_cast<size_t>(voice.group)];
        // A volume of 0.5 in a group at -20 dB gives 0.5 * 0.1 * 128 = 6.4, set as 6.
        Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    }

    std::filesystem::path _contentFolder;
    // Held by reference, so the log must outlive the device.
    const Log& _log;
    std::vector<Voice> _voices;
    std::map<std::string, Mix_Chunk*> _clips;
    // Indexed by the group's number; 1 is 0 dB, the level until SetGroupVolume is called.
    std::array<float, 2> _gains{1, 1};
};

}  // namespace

std::shared_ptr<AudioOutput> OpenSoundDevice(const std::filesystem::path& contentFolder, const Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning("no sound: {}; the game runs silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning("no sound: {}; the game runs silent", Mix_GetError());
        // No SoundDevice exists yet to do this in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must match the size that _voices starts with.
    Mix_AllocateChannels(firstChannels);
    return std::make_shared<SoundDevice>(contentFolder, log);
}

}  // namespace qinglan
