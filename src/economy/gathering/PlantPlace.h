// A crop that a player planted from seeds: a gathering place of its own that grows through its seed's stages and
// yields a number of harvests.
#pragma once

#include <cstdint>
#include <string>

#include "core/entity/Entity.h"

namespace qinglan {

class CropItem;

class PlantPlace : public Entity {
public:
    Synced<std::string> plantBy{this};  // the planter's name
    const CropItem* crop = nullptr;
    int32_t gatheringTimesMin = 0;
    int32_t gatheringTimesMax = 0;

    void Describe(Fields& f) override;

    std::string UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

}  // namespace qinglan
