/*
 * Keeps the decibels of each mixer group and passes a change on at once to a present output.
 */
#include "platform/view/Audio.h"

#include "platform/scene/World.h"

namespace qinglan {

Audio& Audio::Of(World& world) {
    return world.Service<Audio>();
}

void Audio::SetFloat(MixerGroup group, float decibels) {
    _decibels[static_cast<size_t>(group)] = decibels;
    if (output) output->SetGroupVolume(group, decibels);
}

}  // namespace qinglan
