#include "economy/gathering/PlantPlace.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "items/WorldItems.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan {

void PlantPlace::Describe(Fields& f) {
    GatheringPlace::Describe(f);
    f.optionalLink("spriteRenderer", spriteRenderer);
}

void PlantPlace::OnValidate(Validation& check) {
    GatheringPlace::OnValidate(check);
    // Its routines run once: a crop that came back would offer new harvests that never ripen again.
    if (respawn) check.Fail("respawn is on; expected a crop to be removed once it is used up");
    // Its window shows the row of the stage the crop has reached.
    if (items.size() < minimumStages)
        check.Fail("fewer than four drop rows; expected one for each of a crop's four stages or more");
}

void PlantPlace::Start() {
    GatheringPlace::Start();
    if (isServer()) Plant();
}

const CropItem* PlantPlace::seed() {
    if (!crop && cropHash != 0) crop = world().content().Find<CropItem>(cropHash.value());
    return crop;
}

void PlantPlace::Plant() {
    if (!crop) return;
    cropHash = crop->hash();
    // Until it is ripe a crop gives back its seed; the harvest itself comes once every stage has grown.
    items = {gatheringItems{crop, 1}};
    StartRoutine(Grow(), "Grow");
    StartRoutine(OpenHarvests(), "OpenHarvests");
}

Routine PlantPlace::Grow() {
    const std::vector<int32_t> times = crop->growthTimes;
    for (size_t stage = 0; stage < times.size(); ++stage) {
        growthState = static_cast<int32_t>(stage);
        co_await Wait{static_cast<double>(times[stage])};
    }
    growthState = std::max(static_cast<int32_t>(crop->growthSprites.size()) - 1, 0);
}

Routine PlantPlace::OpenHarvests() {
    co_await Wait{static_cast<double>(crop->TotalGrowthTimes())};
    if (crop->item) items = {gatheringItems{crop->item, 1}};
    for (int32_t step = 0; step < gatheringTimesMax; ++step) {
        co_await Wait{stealInterval};
        canSteal = canSteal + 1;
    }
}

void PlantPlace::OnInteract() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player || growthState < matureStage) return;
    const bool planter = isPlanter(*player);
    if (!planter && canSteal <= 0) return;
    ApproachOrOpen(*player, planter || gatheringBy.value() == Ref<Object>{&player->object()});
}

void PlantPlace::LateUpdate() {
    if (!spriteRenderer || !Network::Of(world()).client.active()) return;
    const Ref<Player> player = Player::localPlayer(world());
    const CropItem* grown = seed();
    if (!player || !grown || grown->growthSprites.empty()) return;
    const auto last = static_cast<int32_t>(grown->growthSprites.size()) - 1;
    spriteRenderer->sprite = grown->growthSprites[static_cast<size_t>(std::clamp(growthState.value(), 0, last))];
    // Another player's crop shows faintly until a harvest is open to everybody.
    const bool open = isPlanter(*player) || canSteal > 0;
    spriteRenderer->color = Color{1, 1, 1, open ? 1.0f : 0.5f};
}

bool PlantPlace::isPlanter(const Player& player) const {
    return plantBy.value() == player.name();
}

}  // namespace qinglan
