// A resource node of the world: an ore vein, a fishing spot, a herb bed. It offers a number of gathering times; each
// successful ore or plant attempt uses one, and a place used up waits and comes back (or goes, if it does not
// respawn). Players claim a place by walking into its trigger area; the attempts themselves are the players'.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/entity/Entity.h"
#include "platform/base/Names.h"

namespace qinglan {

class ScriptableItem;
class Player;

enum class resourceType : uint8_t { none, wood, ore, meat, plants, water, blood, fish, fur };

constexpr auto NamesOf(resourceType) {
    return std::array{
        Named{resourceType::none, "none"},   Named{resourceType::wood, "wood"},     Named{resourceType::ore, "ore"},
        Named{resourceType::meat, "meat"},   Named{resourceType::plants, "plants"}, Named{resourceType::water, "water"},
        Named{resourceType::blood, "blood"}, Named{resourceType::fish, "fish"},     Named{resourceType::fur, "fur"}};
}

// The member's name is also what a player is told is missing.
enum class specialTool : uint8_t {
    none,
    Axe,
    Hoe,
    Butchering_Knife,
    Tanning_Knife,
    Pickaxe,
    Syringe,
    Shovel,
    Fishing_Rod
};

constexpr auto NamesOf(specialTool) {
    return std::array{Named{specialTool::none, "none"},
                      Named{specialTool::Axe, "Axe"},
                      Named{specialTool::Hoe, "Hoe"},
                      Named{specialTool::Butchering_Knife, "Butchering_Knife"},
                      Named{specialTool::Tanning_Knife, "Tanning_Knife"},
                      Named{specialTool::Pickaxe, "Pickaxe"},
                      Named{specialTool::Syringe, "Syringe"},
                      Named{specialTool::Shovel, "Shovel"},
                      Named{specialTool::Fishing_Rod, "Fishing_Rod"}};
}

// One drop row. The amount is the row's weight in the weighted picks, not a number of items.
struct gatheringItems {
    const ScriptableItem* item = nullptr;
    int32_t amount = 1;

    void Describe(Fields& f);
};

class GatheringPlace : public Entity {
public:
    int32_t gatheringTimesMin = 1;
    int32_t gatheringTimesMax = 5;
    Synced<int32_t> alreadyGatheringTimes{this};  // the times left, whatever the name says
    float gatheringChance = 1;
    specialTool toolType = specialTool::none;
    std::vector<gatheringItems> items;
    int32_t sum = 0;  // the rows' total weight, kept equal to it when the content is checked
    resourceType resource = resourceType::none;
    int32_t skillRequired = 1;
    float gatheringTime = 3;  // seconds; 0 draws one between the bounds below for every attempt
    float gatheringTimeRandomMin = 1;
    float gatheringTimeRandomMax = 3;
    bool respawn = true;
    float respawnTime = 30;
    double respawnTimeEnd = 0;
    bool disableModel = false;
    Ref<Object> model;
    // Set by each client on its own copy to its own player when it claims the place; the server only clears it.
    Synced<Ref<Object>> gatheringBy{this};

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Start() override;
    std::string_view UpdateServer() override;
    void UpdateClient() override;
    void OnDeath() override;
    void OnInteract() override;

    bool hasTimesLeft() const { return alreadyGatheringTimes > 0; }

    // Whether the player stands in the place's area: the point of its body nearest to the place lies inside.
    bool IsTouchedBy(const Player& player) const;

protected:
    // How near a player walks to a place that it clicked from afar.
    static constexpr float approachDistance = 0.5f;

    // Owning client: opens the gathering window when the player stands at the place, else walks it there.
    void ApproachOrOpen(Player& player, bool mayOpen);
    void RollTimes();
};

}  // namespace qinglan
