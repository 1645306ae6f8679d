/*
 * Drives the source's one voice in the output; `_stopOwed` records that a Play reached it, so that
 * Stop is passed on once at most for each.
 */
#include "platform/view/AudioSource.h"

#include <utility>

#include "platform/scene/Fields.h"

namespace qinglan {

void AudioSource::Describe(Fields& f) {
    f.value("clip", clip);
    f.value("loop", loop);
    f.value("volume", volume);
    f.value("group", group);
    f.listener("Play", &AudioSource::Play);
    f.listener("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // Comes before the checks, so a source whose clip was taken away still falls silent.
    Stop();
    if (!clip || !isRunning() || !output()) return;
    output()->Play(*this);
    _stopOwed = true;
}

void AudioSource::Stop() {
    if (std::exchange(_stopOwed, false) && output()) output()->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& sound) {
    if (sound && isRunning() && output()) output()->PlayOneShot(sound, volume, group);
}

AudioOutput* AudioSource::output() const {
    return Audio::Of(world()).output.get();
}

}  // namespace qinglan
