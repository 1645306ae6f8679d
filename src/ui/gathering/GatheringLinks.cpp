/*
 * Binds the listener name "ShowGathering" to opening the world's gathering window, and does
 * nothing where no window is registered.
 */
#include "ui/gathering/GatheringLinks.h"

#include "platform/scene/Fields.h"
#include "ui/gathering/UIGathering.h"

namespace qinglan {

void GatheringLinks::Describe(Fields& f) {
    f.listener("ShowGathering", &GatheringLinks::ShowGathering);
}

void GatheringLinks::ShowGathering() {
    if (UIGathering* window = UIGathering::singleton(world())) window->OpenForLocalPlayer();
}

}  // namespace qinglan
