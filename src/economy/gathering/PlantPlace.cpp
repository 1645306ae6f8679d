#include "economy/gathering/PlantPlace.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan {

void PlantPlace::Describe(Fields& f) {
    GatheringPlace::Describe(f);
    f.optionalLink("spriteRenderer", spriteRenderer);
}

// TODO(crops): growth, harvest and the picture.
void PlantPlace::Start() {
    GatheringPlace::Start();
}
void PlantPlace::OnInteract() {}
void PlantPlace::LateUpdate() {}

bool PlantPlace::isPlanter(const Player& player) const {
    return plantBy.value() == player.name();
}

}  // namespace qinglan
