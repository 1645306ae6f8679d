#include "economy/gathering/PlayerGathering.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerGathering::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("onGatheringInProgress", onGatheringInProgress);
    f.value("onGatheringCancel", onGatheringCancel);
}

void PlayerGathering::GatheringInProgress() {
    if (!ServerOnly()) return;
    onGatheringInProgress.Invoke();
}

void PlayerGathering::StopGathering() {
    requestCancelPending = true;
}

void PlayerGathering::GatheringCancelled() {
    onGatheringCancel.Invoke();
}

}  // namespace qinglan
