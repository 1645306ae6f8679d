// A crop that a player planted from seeds: a gathering place of its own that grows through its seed's stages, yields
// a number of harvests to its planter, and after maturity opens one more harvest to anybody every half hour.
#pragma once

#include <cstdint>
#include <string>

#include "economy/gathering/GatheringPlace.h"

namespace qinglan {

class CropItem;
class SpriteRenderer;

class PlantPlace : public GatheringPlace {
public:
    const CropItem* crop = nullptr;  // the seed it grew from
    Synced<std::string> plantBy{this};  // the planter's character name
    Synced<int32_t> growthState{this};  // the stage it shows
    Synced<int32_t> canSteal{this};  // harvests open to others; the planter's own harvests lower it too
    Ref<SpriteRenderer> spriteRenderer;

    // The stage from which the crop can be harvested.
    static constexpr int32_t matureStage = 3;

    void Describe(Fields& f) override;
    void Start() override;
    void OnInteract() override;
    void LateUpdate() override;

    bool isPlanter(const Player& player) const;
};

}  // namespace qinglan
