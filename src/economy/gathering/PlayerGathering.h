// A player's fishing, mining and harvesting at a gathering place. The commands leave requests that the player's state
// machine takes up; an attempt resolves when its time is over.
#pragma once

#include "core/shared/PerLevel.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class PlayerGathering : public Replicated {
public:
    bool requestPending = false;
    bool requestCancelPending = false;
    Synced<double> gatheringTimeEnd{this};
    Synced<Ref<Object>> gatheringPlace{this};  // the place this player has claimed; none while not gathering
    Synced<int32_t> fishLevel{this, 1};
    Synced<int32_t> fishExp{this};
    Synced<int32_t> oreLevel{this, 1};
    Synced<int32_t> oreExp{this};
    Synced<int32_t> plantsLevel{this, 1};
    Synced<int32_t> plantsExp{this};
    ArithmeticProgressionSn experienceRequirement;  // of each gathering level

    // On the owning client, when the player touches the place it has claimed: the interface opens the gathering
    // window there.
    Event<> onOpenPanel;
    // Runs when an attempt resolves at the claimed place.
    Event<> onGatheringInProgress;
    // Heard on the owning client when its gathering ends without a catch.
    Event<> onGatheringCancel;

    Command<> CmdGatheringStop{this, "CmdGatheringStop", &PlayerGathering::StopGathering};
    TargetRpc<> TargetGatheringCancel{this, "TargetGatheringCancel", &PlayerGathering::GatheringCancelled};

    void Describe(Fields& f) override;
    void GatheringInProgress();

    // Server: experience for one gathering skill; reaching the level's requirement raises it by one level at most,
    // and the excess is kept.
    void IncreaseFishLevel(int32_t points) { IncreaseLevel(fishLevel, fishExp, points); }
    void IncreaseOreLevel(int32_t points) { IncreaseLevel(oreLevel, oreExp, points); }
    void IncreasePlantsLevel(int32_t points) { IncreaseLevel(plantsLevel, plantsExp, points); }

private:
    void IncreaseLevel(Synced<int32_t>& level, Synced<int32_t>& experience, int32_t points);
    void StopGathering();
    void GatheringCancelled();
};

}  // namespace qinglan
