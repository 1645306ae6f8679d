// A crop that a player planted from seeds: a gathering place of its own that grows through its seed's stages, yields
// a number of harvests to its planter, and after maturity opens one more harvest to anybody every half hour.
#pragma once

#include <cstdint>
#include <string>

#include "economy/gathering/GatheringPlace.h"
#include "platform/scene/Routine.h"

namespace qinglan {

class CropItem;
class SpriteRenderer;

class PlantPlace : public GatheringPlace {
public:
    PlantPlace() { respawn = false; }

    const CropItem* crop = nullptr;  // the seed it grew from
    Synced<std::string> plantBy{this};  // the planter's character name
    Synced<int32_t> growthState{this};  // the stage it shows
    Synced<int32_t> canSteal{this};  // harvests open to others; the planter's own harvests lower it too
    Synced<int32_t> cropHash{this};  // the seed's, so that each client draws the crop from the same seed
    Ref<SpriteRenderer> spriteRenderer;

    // The stage from which the crop can be harvested.
    static constexpr int32_t matureStage = 3;
    static constexpr size_t minimumStages = 4;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Start() override;
    void OnInteract() override;
    void LateUpdate() override;

    bool isPlanter(const Player& player) const;
    // The seed, on the server and on each client.
    const CropItem* seed();

    // Seconds between two harvests opened to others once the crop is ripe.
    static constexpr double stealInterval = 1800;

private:
    void Plant();
    Routine Grow();
    Routine OpenHarvests();
};

}  // namespace qinglan
