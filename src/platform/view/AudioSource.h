// Plays sounds through one group of the mixer. It is silent unless it is running.
#pragma once

#include "platform/scene/Component.h"
#include "platform/view/Audio.h"

namespace qinglan {

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    MixerGroup group = MixerGroup::Effect;

    void Describe(Fields& f) override;
    void OnDisable() override { Stop(); }

    // Starts `clip` from its beginning.
    void Play();
    void Stop();

    // Leaves `clip` playing, and is not ended by Stop.
    void PlayOneShot(const AudioClip& sound);

private:
    AudioOutput* output() const;

    bool _stopOwed = false;
};

}  // namespace qinglan
