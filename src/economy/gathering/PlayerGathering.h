// A player's fishing, mining and harvesting at a gathering place, and the three living skills. The client claims a
// place by walking into its trigger area and asks for an attempt; the server tests and times it, the player's state
// machine holds the player in gathering until the time is over, and then the attempt resolves here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "platform/scene/Event.h"

namespace qinglan {

class GatheringPlace;
class Player;
enum class resourceType : uint8_t;

// What the owning client's panels show; the server's calls set it.
enum class GatheringState : uint8_t { None = 0, InProgress = 1 };

class PlayerGathering : public Replicated {
public:
    Ref<Player> player;
    GatheringState gatheringState = GatheringState::None;  // each side's own copy
    Synced<double> gatheringTimeEnd{this};  // network time at which the running attempt resolves
    Synced<double> fishTimeEnd{this};  // network time of a fishing attempt's bite
    std::string neededSpecialTool;  // the tool last found missing
    bool requestPending = false;  // an accepted start, taken up by the player's state machine
    bool requestCancelPending = false;  // a stop, taken up by the player's state machine while gathering
    Synced<int32_t> stoshIndices{this, -1};  // bag slot of the bait; -1 for none
    float timeBonusForLevel = 0.01f;  // attempts get shorter by this for each skill level above the place's need
    Synced<float> gatheringFishChance{this};  // the catch chance of the running fishing attempt
    Synced<int32_t> fishLevel{this, 1};
    Synced<int32_t> fishExp{this};
    Synced<int32_t> oreLevel{this, 1};
    Synced<int32_t> oreExp{this};
    Synced<int32_t> plantsLevel{this, 1};
    Synced<int32_t> plantsExp{this};
    Synced<Ref<Object>> gatheringPlace{this};  // the place this player has claimed; none while not at one

    // On the owning client, when the player touches the place it has claimed: the interface opens the gathering
    // window there.
    Event<> onOpenPanel;
    // Server: runs when an attempt's time is over, before it resolves.
    Event<> onGatheringInProgress;
    // Owning client: one event per answer of the server, for the panels.
    Event<> onGatheringStarted;
    Event<> onGatheringCancel;
    Event<const std::string&> onGatheringFailedSpecialTool;  // the missing tool's name
    Event<> onGatheringFailedLevel;
    Event<> onGatheringFailedTimes;  // the place is used up; the claim is gone
    Event<> onGatheringFailedInventoryFull;
    Event<> onGatheringFailed;
    Event<const std::string&, int32_t> onGatheringSuccess;  // item name, amount

    Command<Ref<Object>> CmdSetGatheringPlace{this, "CmdSetGatheringPlace", &PlayerGathering::SetGatheringPlace};
    Command<> CmdGatheringStart{this, "CmdGatheringStart", &PlayerGathering::StartGathering};
    Command<> CmdGatheringStop{this, "CmdGatheringStop", &PlayerGathering::StopGathering};
    Command<float> CmdGatheringFishStop{this, "CmdGatheringFishStop", &PlayerGathering::FishStop};
    Command<int32_t> CmdSwapInventoryStosh{this, "CmdSwapInventoryStosh", &PlayerGathering::SwapInventoryStosh};

    TargetRpc<> TargetGatheringStarted{this, "TargetGatheringStarted", &PlayerGathering::GatheringStarted};
    TargetRpc<> TargetGatheringCancel{this, "TargetGatheringCancel", &PlayerGathering::GatheringCancelled};
    TargetRpc<std::string> TargetGatheringFailed_SpecialTool{this, "TargetGatheringFailed_SpecialTool",
                                                             &PlayerGathering::GatheringFailedSpecialTool};
    TargetRpc<> TargetGatheringFailed_GatheringLevel{this, "TargetGatheringFailed_GatheringLevel",
                                                     &PlayerGathering::GatheringFailedLevel};
    TargetRpc<> TargetGatheringFailed_AlreadyGatheringTimes{this, "TargetGatheringFailed_AlreadyGatheringTimes",
                                                            &PlayerGathering::GatheringFailedTimes};
    TargetRpc<> TargetGatheringFailed_IventoryFull{this, "TargetGatheringFailed_IventoryFull",
                                                   &PlayerGathering::GatheringFailedInventoryFull};
    TargetRpc<> TargetGatheringFailed{this, "TargetGatheringFailed", &PlayerGathering::GatheringFailed};
    TargetRpc<std::string, int32_t> TargetGatheringSuccess{this, "TargetGatheringSuccess",
                                                           &PlayerGathering::GatheringSuccess};

    void Describe(Fields& f) override;

    // The claimed place, or none.
    GatheringPlace* place() const;

    // Server: resolves the running attempt at the claimed place.
    void GatheringInProgress();

    // The fraction by which equipment, passive skills and buffs shorten an attempt: 0.1 is 10 % shorter.
    virtual float GatheringSpeedBonus() const;

    // The first equipment slot holding a gathering tool with an amount above 0, or -1.
    int GetEquippedGatheingItemIndex() const;
    // Whether the player's skill and character level reach the claimed place's.
    bool CheckGatheringSkills() const;
    // Whether the claimed place needs no tool or the first worn tool is the one it needs.
    bool CheckSpecialTool() const;
    // Whether the player stands near enough to gather at the place.
    bool InReach(const GatheringPlace& at) const;
    // The skill level that counts at a place of the resource.
    int32_t SkillLevel(resourceType resource) const;
    // The base time of one attempt at the place: its fixed time, or one drawn between its bounds.
    float DrawGatheringTime(const GatheringPlace& place) const;
    // How much a skill level above the place's need shortens an attempt, as a factor: 1 down to 0.5.
    float LevelTimeFactor(int32_t skillLevel, const GatheringPlace& place) const;

    // Server: experience for one gathering skill; reaching the level's requirement raises it by one level at most,
    // and the excess is kept.
    void IncreaseFishLevel(int32_t points) { IncreaseLevel(fishLevel, fishExp, points); }
    void IncreaseOreLevel(int32_t points) { IncreaseLevel(oreLevel, oreExp, points); }
    void IncreasePlantsLevel(int32_t points) { IncreaseLevel(plantsLevel, plantsExp, points); }
    // Server: the skill of the resource gains what one success at the claimed place is worth.
    void AddGatheringSkillExp(resourceType resource);

    // The experience needed at a skill level to reach the next one.
    static int32_t ExperienceNeeded(int32_t level);
    float fishPercent() const { return Percent(fishLevel, fishExp); }
    float orePercent() const { return Percent(oreLevel, oreExp); }
    float plantsPercent() const { return Percent(plantsLevel, plantsExp); }

    // Fishing. Server: the bait and bite rules at the start of an attempt at a fishing place; false when the bait
    // does not allow one, and the start is then ignored.
    bool StartFishing(GatheringPlace& place);
    // Server: the catch of a fishing attempt.
    void FishInProgress(GatheringPlace& place);
    // Owning client: a bag slot dropped on the bait slot, {bag slot, bait slot}.
    void OnDragAndDrop_InventorySlot_StoshSlot(std::array<int32_t, 2> slotIndices);

private:
    static float Percent(int32_t level, int32_t experience);
    void IncreaseLevel(Synced<int32_t>& level, Synced<int32_t>& experience, int32_t points);
    void SetGatheringPlace(const Ref<Object>& object);
    void StartGathering();
    void StopGathering();
    void FishStop(float chance);
    void SwapInventoryStosh(int32_t inventoryIndex);
    void ResolveOre(GatheringPlace& place);
    void ResolvePlants(GatheringPlace& place);

    void GatheringStarted();
    void GatheringCancelled();
    void GatheringFailedSpecialTool(const std::string& tool);
    void GatheringFailedLevel();
    void GatheringFailedTimes();
    void GatheringFailedInventoryFull();
    void GatheringFailed();
    void GatheringSuccess(const std::string& itemName, int32_t amount);
};

}  // namespace qinglan
