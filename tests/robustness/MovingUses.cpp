// Honest uses for the run of the commands that move goods about. Nothing is given to the players here: each use
// works with what the bag and the storage already hold, through commands alone (a stack split and merged back, a
// piece put on and its ammunition topped up, a gem placed on the bench and taken off), so that what the run counts
// at its end is what the commands left.
#include "HostilePlayers.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
#include "economy/gem/PlayerGem.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/EquipmentItem.h"
#include "items/GemItem.h"
#include "items/UsableItem.h"

namespace qinglan::hostile {

namespace {

// The first slot that holds goods the predicate likes, unreserved; -1 for none.
template <class Test>
int Find(const SyncList<ItemSlot>& slots, Test test) {
    for (int i = 0; i < slots.size(); ++i) {
        if (slots[i].amount > 0 && !slots[i].isLock && test(slots[i])) return i;
    }
    return -1;
}

int Empty(const SyncList<ItemSlot>& slots) {
    for (int i = 0; i < slots.size(); ++i) {
        if (slots[i].amount == 0 && !slots[i].isLock) return i;
    }
    return -1;
}

}  // namespace

void HostilePlayers::DescribeMovingUses() {
    // A stack split into an empty slot, and merged back.
    for (const char* merge : {"CmdInventoryMerge", "CmdInventoryMergeOne", "CmdInventoryMergeHalf"}) {
        movingUses[fmt::format("PlayerInventory.{}", merge)] = [this, merge](Seat& seat, Seat&) {
            const SyncList<ItemSlot>& bag = seat.player->inventory->slots;
            const int from = Find(bag, [](const ItemSlot& slot) { return slot.amount >= 4; });
            const int to = Empty(bag);
            if (from == -1 || to == -1) return;
            // Half of the one piece that a split of one leaves would be nothing.
            const bool half = std::string_view(merge) == "CmdInventoryMergeHalf" || Chance(0.5);
            Send(seat, "PlayerInventory", half ? "CmdInventorySplit" : "CmdInventorySplitOne", from, to);
            Send(seat, "PlayerInventory", merge, to, from);
        };
    }
    for (const char* merge : {"CmdStorageMerge", "CmdStorageMergeOne", "CmdStorageMergeHalf"}) {
        movingUses[fmt::format("PlayerStorage.{}", merge)] = [this, merge](Seat& seat, Seat&) {
            const auto* storage = seat.player->object().Get<PlayerStorage>();
            if (!storage) return;
            const int from = Find(storage->slots, [](const ItemSlot& slot) { return slot.amount >= 4; });
            const int to = Empty(storage->slots);
            if (from == -1 || to == -1) return;
            const bool half = std::string_view(merge) == "CmdStorageMergeHalf" || Chance(0.5);
            Send(seat, "PlayerStorage", half ? "CmdStorageSplit" : "CmdStorageSplitOne", from, to);
            Send(seat, "PlayerStorage", merge, to, from);
        };
    }
    // A piece from the bag put on where it fits; ammunition is then topped up from a second stack, and back.
    const auto wear = [this](Seat& seat, bool ammo) -> std::pair<int, int> {
        const SyncList<ItemSlot>& bag = seat.player->inventory->slots;
        const auto& worn = *seat.player->object().Get<PlayerEquipment>();
        for (int i = 0; i < bag.size(); ++i) {
            const auto* piece = dynamic_cast<const EquipmentItem*>(bag[i].item.hash.asset());
            if (bag[i].amount < (ammo ? 2 : 1) || bag[i].isLock || !piece) continue;
            if ((dynamic_cast<const AmmoItem*>(piece) != nullptr) != ammo) continue;
            for (int j = 0; j < worn.slots.size(); ++j) {
                if (piece->CanEquip(*seat.player, i, j)) return {i, j};
            }
        }
        return {-1, -1};
    };
    movingUses["PlayerEquipment.CmdSwapInventoryEquip"] = [this, wear](Seat& seat, Seat&) {
        const auto [at, slot] = wear(seat, false);
        if (at != -1) Send(seat, "PlayerEquipment", "CmdSwapInventoryEquip", at, slot);
    };
    for (const char* merge : {"CmdMergeInventoryEquip", "CmdMergeEquipInventory"}) {
        movingUses[fmt::format("PlayerEquipment.{}", merge)] = [this, wear, merge](Seat& seat, Seat&) {
            const auto [at, slot] = wear(seat, true);
            const int half = Empty(seat.player->inventory->slots);
            if (at == -1 || half == -1) return;
            Send(seat, "PlayerInventory", "CmdInventorySplit", at, half);
            Send(seat, "PlayerEquipment", "CmdSwapInventoryEquip", half, slot);
            if (std::string_view(merge) == "CmdMergeInventoryEquip") {
                Send(seat, "PlayerEquipment", merge, at, slot);
            } else {
                Send(seat, "PlayerEquipment", merge, slot, at);
            }
        };
    }
    // The benches take goods from the bag and give them back.
    const auto gem = [](const ItemSlot& slot) { return dynamic_cast<const GemItem*>(slot.item.hash.asset()); };
    const auto pearl = [](const ItemSlot& slot) { return slot.item.category() == PlayerGem::pearlCategory; };
    const auto piece = [](const ItemSlot& slot) { return dynamic_cast<const EquipmentItem*>(slot.item.hash.asset()); };
    const auto rare = [](const ItemSlot& slot) {
        return dynamic_cast<const RarityEquipmentItem*>(slot.item.hash.asset()) != nullptr;
    };
    const auto bench = [this](const std::string& command, const char* component, const char* place,
                              std::function<bool(const ItemSlot&)> fits, const char* clear, bool clearTakesEntry) {
        movingUses[command] = [this, component, place, fits, clear, clearTakesEntry](Seat& seat, Seat&) {
            const int at = Find(seat.player->inventory->slots, fits);
            if (at == -1) return;
            Send(seat, component, place, at, int32_t{0});
            if (clearTakesEntry) return Send(seat, component, clear, int32_t{0});
            Send(seat, component, clear);
        };
    };
    bench("PlayerGem.CmdSwapInventoryGemUpgrade", "PlayerGem", "CmdSwapInventoryGemUpgrade", gem,
          "CmdClearUpgradeIndex", false);
    bench("PlayerGem.CmdClearUpgradeIndex", "PlayerGem", "CmdSwapInventoryGemUpgrade", gem, "CmdClearUpgradeIndex",
          false);
    bench("PlayerGem.CmdSwapInventoryGemUpgradePearl", "PlayerGem", "CmdSwapInventoryGemUpgradePearl", pearl,
          "CmdClearUpgradePearlIndex", false);
    bench("PlayerGem.CmdClearUpgradePearlIndex", "PlayerGem", "CmdSwapInventoryGemUpgradePearl", pearl,
          "CmdClearUpgradePearlIndex", false);
    bench("PlayerRarityUpgrade.CmdSwapInventoryRarityUpgrade", "PlayerRarityUpgrade", "CmdSwapInventoryRarityUpgrade",
          rare, "CmdClearUpgradeIndex", false);
    bench("PlayerRarityUpgrade.CmdClearUpgradeIndex", "PlayerRarityUpgrade", "CmdSwapInventoryRarityUpgrade", rare,
          "CmdClearUpgradeIndex", false);
    bench("PlayerUpgrade.CmdClearUpgradeIndex", "PlayerUpgrade", "CmdSwapInventoryUpgrade", piece,
          "CmdClearUpgradeIndex", true);
    bench("PlayerUpgrade.CmdClearUpgradeIndices", "PlayerUpgrade", "CmdSwapInventoryUpgrade", piece,
          "CmdClearUpgradeIndices", false);
    // A stack kept for automatic use, and let go.
    for (const char* name : {"CmdAutoItem", "CmdClearAutoItem"}) {
        movingUses[fmt::format("PlayerInventory.{}", name)] = [this](Seat& seat, Seat&) {
            const int at = Find(seat.player->inventory->slots, [](const ItemSlot& slot) {
                const auto* usable = dynamic_cast<const UsableItem*>(slot.item.hash.asset());
                return slot.amount >= 2 && usable && usable->IsAutoUsable();
            });
            if (at == -1) return;
            Send(seat, "PlayerInventory", "CmdClearAutoItem");
            Send(seat, "PlayerInventory", "CmdAutoItem", at);
            Send(seat, "PlayerInventory", "CmdClearAutoItem");
        };
    }
    movingUses["PlayerShop.CmdBuyItem"] = [this](Seat& seat, Seat& other) { BuyAtStall(seat, other); };
    // A trade opened with the partner, an offer made and taken back, and the trade left.
    movingUses["PlayerTrading.CmdClearOfferItem"] = [this](Seat& seat, Seat& other) {
        if (busy.contains(&other) || other.player->trading->IsTrading()) return;
        honestPartner = &other;
        seat.player->target = Ref<Entity>(*other.player);
        other.player->target = Ref<Entity>(*seat.player);
        Send(seat, "PlayerTrading", "CmdSendRequest");
        Send(other, "PlayerTrading", "CmdAcceptRequest");
        Then(3, [this, &seat] {
            if (seat.player->state() == EntityState::trading) {
                Send(seat, "PlayerTrading", "CmdOfferItem", int32_t{TradableSlot(seat)}, int32_t{0});
                Send(seat, "PlayerTrading", "CmdClearOfferItem", int32_t{0});
            }
            Then(2, [this, &seat] { Send(seat, "PlayerTrading", "CmdCancel"); });
        });
    };
}

}  // namespace qinglan::hostile
