// A player's fishing, mining and harvesting at a gathering place. The commands leave requests that the player's state
// machine takes up; an attempt resolves when its time is over.
#pragma once

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class PlayerGathering : public Replicated {
public:
    bool requestPending = false;
    bool requestCancelPending = false;
    Synced<double> gatheringTimeEnd{this};
    Synced<Ref<Object>> gatheringPlace{this};  // the place this player has claimed; none while not gathering

    // Runs when an attempt resolves at the claimed place.
    Event<> onGatheringInProgress;
    // Heard on the owning client when its gathering ends without a catch.
    Event<> onGatheringCancel;

    Command<> CmdGatheringStop{this, "CmdGatheringStop", &PlayerGathering::StopGathering};
    TargetRpc<> TargetGatheringCancel{this, "TargetGatheringCancel", &PlayerGathering::GatheringCancelled};

    void Describe(Fields& f) override;
    void GatheringInProgress();

private:
    void StopGathering();
    void GatheringCancelled();
};

}  // namespace qinglan
