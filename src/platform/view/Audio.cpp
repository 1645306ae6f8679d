#include "platform/view/Audio.h"

#include "platform/scene/World.h"

namespace qinglan {

Audio& Audio::Of(World& world) {
    return world.Service<Audio>();
}

}  // namespace qinglan
