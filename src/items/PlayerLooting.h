// Taking a dead monster's loot: its gold, shared in a party that shares gold, and its stacks, each only when the whole
// stack fits the bag. Only the monster's loot owner may take it, or anyone while it has none.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class Monster;
class MonsterInventory;
class Player;
class PlayerInventory;
class PlayerParty;

class PlayerLooting : public Replicated {
public:
    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    Ref<PlayerParty> party;
    // This client's loot-info setting, which the settings panel keeps: whether taken items are reported in the chat.
    bool lootInfo = true;

    Command<> CmdTakeGold{this, "CmdTakeGold", &PlayerLooting::TakeGold};
    Command<int32_t> CmdTakeItem{this, "CmdTakeItem", &PlayerLooting::TakeItemWithInfo};
    Command<int32_t> CmdTakeItemWithOutInfo{this, "CmdTakeItemWithOutInfo", &PlayerLooting::TakeItemWithOutInfo};

    void Describe(Fields& f) override;

    // The loot gold bonus in percent that the loot panel shows.
    int32_t goldBonus() const;

    // Owning client: asks for the gold and every stack of `monster`, by their own indices. The server checks again.
    void TakeAll(const Monster& monster);

private:
    void TakeGold();
    void TakeItemWithInfo(int32_t index) { TakeItem(index, true); }
    void TakeItemWithOutInfo(int32_t index) { TakeItem(index, false); }
    void TakeItem(int32_t index, bool report);

    // The corpse whose loot this player may take now, or none; without an index, for its gold.
    Monster* LootableTarget(std::optional<int32_t> index) const;
};

}  // namespace qinglan
