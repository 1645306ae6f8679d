#include "economy/gathering/PlayerGathering.h"

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerGathering::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("onGatheringInProgress", onGatheringInProgress);
    f.value("onGatheringCancel", onGatheringCancel);
}

void PlayerGathering::IncreaseLevel(Synced<int32_t>& level, Synced<int32_t>& experience, int32_t points) {
    if (!ServerOnly()) return;
    const int32_t sum = WrapAdd(experience.value(), points);
    const int32_t requirement = experienceRequirement.Get(level);
    if (sum >= requirement) {
        level = WrapAdd(level.value(), 1);
        experience = sum - requirement;
    } else {
        experience = sum;
    }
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
