// A player's side of the reviver: a pet or mount item whose creature died is paid for and comes back to full health,
// so that its next summon brings it out alive. Its item is chosen in the revive window by dropping it there.
#pragma once

#include <array>
#include <cstdint>

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class Player;
class PlayerInventory;
class SummonableItem;

class PlayerNpcRevive : public Replicated {
public:
    static constexpr const char* reviveSlotKind = "NpcReviveSlot";

    Ref<Player> player;
    Ref<PlayerInventory> inventory;

    Command<int32_t> CmdRevive{this, "CmdRevive", &PlayerNpcRevive::Revive};

    void Describe(Fields& f) override;

    // The creature item in that bag slot; none for an empty slot or another kind of item.
    const SummonableItem* SummonableAt(int32_t bagIndex) const;

    // Owning client: a creature item dropped on the revive window's slot is chosen; one dragged off it is not.
    void OnDragAndDrop_InventorySlot_NpcReviveSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndClear_NpcReviveSlot(int32_t index);

private:
    void Revive(int32_t index);
};

}  // namespace qinglan
