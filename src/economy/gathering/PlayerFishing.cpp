#include "economy/gathering/PlayerGathering.h"

namespace qinglan {

// The fishing rules follow.
bool PlayerGathering::StartFishing(GatheringPlace& /*place*/) {
    return false;
}
void PlayerGathering::FishInProgress(GatheringPlace& /*place*/) {}
void PlayerGathering::FishStop(float /*chance*/) {}
void PlayerGathering::SwapInventoryStosh(int32_t /*inventoryIndex*/) {}
void PlayerGathering::OnDragAndDrop_InventorySlot_StoshSlot(std::array<int32_t, 2> /*slotIndices*/) {}

}  // namespace qinglan
