// Plays the world's sounds through the sound card, with the two groups' volumes set in decibels. Without a sound
// device the game runs silent.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/view/Audio.h"

namespace qinglan {

class Log;

// None when no sound device opens.
std::shared_ptr<AudioOutput> OpenSoundDevice(const std::filesystem::path& contentFolder, const Log& log);

}  // namespace qinglan
