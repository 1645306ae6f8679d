#include <cmath>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/gathering/Fishing.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/Equipment.h"
#include "items/GatheringToolItem.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// The bag slot the bait slot points at, when it lies inside the bag.
const ItemSlot* BaitSlot(const Player& player, int32_t index) {
    if (!player.inventory || !player.inventory->slots.Has(index)) return nullptr;
    return &player.inventory->slots[index];
}

// The fishing tool worn in the first equipment slot, when there is one.
const GatheringToolItem* FishingTool(const Player& player) {
    if (!player.equipment || !player.equipment->slots.Has(0)) return nullptr;
    const ItemSlot& worn = player.equipment->slots[0];
    if (worn.amount < 1) return nullptr;
    const auto* tool = dynamic_cast<const GatheringToolItem*>(&worn.item.data());
    return tool && tool->resource == resourceType::fish ? tool : nullptr;
}

// The row of the weighted pick, or none when the rows do not add up to the draw.
const gatheringItems* PickRow(const GatheringPlace& place, int32_t r) {
    for (const gatheringItems& row : place.items) {
        r -= row.amount;
        if (r < 0) return &row;
    }
    return nullptr;
}

void GainExperience(Player& player, int64_t points) {
    if (player.experience && points > 0) player.experience->SetCurrent(player.experience->current() + points);
}

}  // namespace

int32_t CatchExperience(int32_t skillRequired, int32_t characterLevel) {
    const int64_t level = characterLevel;
    const int64_t product = static_cast<int64_t>(skillRequired / 10 + 1) * (level * (level + 1) / 2);
    // The level's damping is single precision, as the reward has always been reckoned.
    const float damping = static_cast<float>(level + 30) / 30.0f;
    return Truncate(static_cast<double>(static_cast<float>(product) / damping));
}

bool PlayerGathering::StartFishing(GatheringPlace& at) {
    const ItemSlot* bait = player ? BaitSlot(*player, stoshIndices) : nullptr;
    // A reserved stack is on offer in a trade or a stall: taking from it would change what the other side sees.
    if (!bait || bait->isLock || !IsBaitFor(*bait, at)) return false;
    ItemSlot taken = *bait;
    taken.DecreaseAmount(1);
    player->inventory->slots.Set(stoshIndices, taken);

    Random& random = world().random();
    const float bite = LevelTimeFactor(fishLevel, at) * (random.Between(1.0f, 1.5f) * (1 - GatheringSpeedBonus()));
    fishTimeEnd = now() + static_cast<double>(bite);
    // The deadline is the place's own time: skill and tools only bring the bite sooner.
    gatheringTimeEnd = now() + static_cast<double>(DrawGatheringTime(at));
    gatheringFishChance = 0;
    return true;
}

void PlayerGathering::FishStop(float chance) {
    if (!player || player->state() != EntityState::gathering) return;
    const GatheringPlace* claimed = place();
    if (!claimed || claimed->resource != resourceType::fish) return;
    // A reel result already taken leaves the stop pending until the state machine ends the attempt: a second result
    // in the same frame would otherwise land a second catch for the one bait.
    if (requestCancelPending) return;
    // NaN would pass every comparison of the roll and catch every time.
    gatheringFishChance = std::isnan(chance) ? 0.0f : chance;
    requestCancelPending = true;
    GatheringInProgress();
}

void PlayerGathering::FishInProgress(GatheringPlace& at) {
    Random& random = world().random();
    if (random.Value() > gatheringFishChance) return TargetGatheringFailed();

    const gatheringItems* caught = PickRow(at, random.Range(0, at.sum));
    if (!caught || !caught->item) return TargetGatheringFailed();
    const int32_t above = WrapSubtract(fishLevel.value(), at.skillRequired);
    int32_t amount = random.Range(0, WrapAdd(fishLevel.value(), 100)) < above ? 2 : 1;

    const int32_t characterLevel = player->level ? player->level->current.value() : 1;
    const int64_t experience = CatchExperience(at.skillRequired, characterLevel);
    const GatheringToolItem* tool = FishingTool(*player);
    const ItemSlot* bait = BaitSlot(*player, stoshIndices);
    const int32_t extraBait = tool ? tool->multiple - 1 : 0;
    // The tool's extra bait comes from the bait slot alone, and only while it still holds this place's bait: the
    // index may meanwhile point at another stack, or at one reserved for a trade.
    // A tool of one hook needs no more bait, and wears all the same.
    const bool baitForTool =
        extraBait <= 0 || (bait && !bait->isLock && IsBaitFor(*bait, at) && bait->amount >= extraBait);
    if (tool && baitForTool) {
        GainExperience(*player, experience * tool->multiple);
        if (extraBait > 0) {
            ItemSlot rest = *bait;
            rest.DecreaseAmount(extraBait);
            player->inventory->slots.Set(stoshIndices, rest);
        }
        ItemSlot worn = player->equipment->slots[0];
        worn.DecreaseAmount(1);
        player->equipment->slots.Set(0, worn);
        amount = WrapMultiply(amount, tool->multiple);
    } else {
        GainExperience(*player, experience);
    }
    AddGatheringSkillExp(resourceType::fish);

    const Item fish{*caught->item};
    if (!player->inventory || !player->inventory->CanAdd(fish, amount)) return TargetGatheringFailed_IventoryFull();
    player->inventory->Add(fish, amount);
    TargetGatheringSuccess(caught->item->itemName, amount);
}

void PlayerGathering::SwapInventoryStosh(int32_t inventoryIndex) {
    const GatheringPlace* claimed = place();
    const ItemSlot* slot = player ? BaitSlot(*player, inventoryIndex) : nullptr;
    if (!claimed || !slot || !IsBaitFor(*slot, *claimed)) return;
    stoshIndices = inventoryIndex;
    gatheringState = GatheringState::None;
}

void PlayerGathering::OnDragAndDrop_InventorySlot_StoshSlot(std::array<int32_t, 2> slotIndices) {
    const GatheringPlace* claimed = place();
    if (gatheringState == GatheringState::InProgress || !claimed || !player) return;
    const ItemSlot* slot = BaitSlot(*player, slotIndices[0]);
    if (slot && IsBaitFor(*slot, *claimed)) CmdSwapInventoryStosh(slotIndices[0]);
}

}  // namespace qinglan
