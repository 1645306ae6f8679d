#include "economy/gathering/PlantPlace.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void PlantPlace::Describe(Fields& f) {
    Entity::Describe(f);
    f.value("gatheringTimesMin", gatheringTimesMin);
    f.value("gatheringTimesMax", gatheringTimesMax);
}

}  // namespace qinglan
