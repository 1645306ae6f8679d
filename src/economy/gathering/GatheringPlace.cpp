#include "economy/gathering/GatheringPlace.h"

#include "items/ScriptableItem.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void GatheringItem::Describe(Fields& f) {
    f.value("item", item);
    f.value("amount", amount);
}

void GatheringPlace::Describe(Fields& f) {
    Entity::Describe(f);
    f.value("gatheringTimesMin", gatheringTimesMin);
    f.value("gatheringTimesMax", gatheringTimesMax);
    f.value("gatheringChance", gatheringChance);
    f.value("toolType", toolType);
    f.value("items", items);
    f.value("sum", sum);
    f.value("resource", resource);
    f.value("skillRequired", skillRequired);
    f.value("gatheringTime", gatheringTime);
    f.value("gatheringTimeRandomMin", gatheringTimeRandomMin);
    f.value("gatheringTimeRandomMax", gatheringTimeRandomMax);
    f.value("respawn", respawn);
    f.value("respawnTime", respawnTime);
    f.value("disableModel", disableModel);
    f.optionalLink("model", model);
}

// TODO(gathering places): the state machine, the claim and the interaction.
void GatheringPlace::OnValidate(Validation& check) {
    Entity::OnValidate(check);
}
void GatheringPlace::Start() {
    Entity::Start();
}
std::string GatheringPlace::UpdateServer() {
    return state();
}
void GatheringPlace::UpdateClient() {}
void GatheringPlace::OnDeath() {}
void GatheringPlace::OnInteract() {}

}  // namespace qinglan
