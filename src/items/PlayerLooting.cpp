/*
 * Moves gold and item stacks from a dead monster to the player. The client side sends one request
 * for the gold and one for each filled slot; the taking side runs every request through the same
 * eligibility check, which works on the player's current target and not on a monster named by the
 * caller. Gold is split among nearby party members or paid to the player with a bonus, and a stack
 * leaves the corpse only once the bag has accepted it.
 */
#include "items/PlayerLooting.h"

#include <cmath>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "items/MonsterInventory.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "social/chat/PlayerChat.h"
#include "social/party/PlayerParty.h"

namespace qinglan {

void PlayerLooting::Describe(Fields& f) {
    f.link("player", player);
    // Inventory and party may be absent: without a bag TakeItem stops, and without a party
    // TakeGold pays the player alone.
    f.optionalLink("inventory", inventory);
    f.optionalLink("party", party);
}

// A percentage: vip 3 gives 15. TakeGold works out the same bonus itself, in 64 bits and with the
// base 100 added.
int32_t PlayerLooting::goldBonus() const {
    return player ? WrapMultiply(player->vip.value(), 5) : 0;
}

void PlayerLooting::TakeAll(const Monster& monster) {
    if (!ClientOnly()) return;
    CmdTakeGold();
    const MonsterInventory* loot = monster.object().Get<MonsterInventory>();
    if (!loot) return;
    // Indices stay valid while the requests are handled, because taking a stack sets its amount to
    // 0 and does not remove the slot.
    for (int32_t i = 0; i < loot->slots.size(); ++i) {
        if (loot->slots[i].amount <= 0) continue;
        if (lootInfo) {
            CmdTakeItem(i);
        } else {
            CmdTakeItemWithOutInfo(i);
        }
    }
}

// Returns the player's target if it may be looted now, else null. With an index, a non-null result
// also promises that the monster has a MonsterInventory and that this slot is filled; TakeItem
// relies on that.
Monster* PlayerLooting::LootableTarget(std::optional<int32_t> index) const {
    if (!player) return nullptr;
    const std::string& state = player->state();
    if (state != EntityState::idle && state != EntityState::moving && state != EntityState::casting) return nullptr;
    Monster* monster = player->target.As<Monster>().get();
    if (!monster || !monster->health || monster->health->current() != 0) return nullptr;
    const Ref<Player> owner = monster->attackedBy();
    // A corpse with no recorded attacker is open to anyone; otherwise only that player passes, not
    // the party.
    if (owner && owner.get() != player.get()) return nullptr;
    if (index && *index < 0) return nullptr;
    if (!player->collider || !monster->collider) return nullptr;
    if (Utils::ClosestDistance(*player, *monster) > player->interactionRange) return nullptr;
    // Gold is asked for without an index, so a corpse that carries no MonsterInventory can still
    // pay out.
    if (index) {
        const MonsterInventory* loot = monster->object().Get<MonsterInventory>();
        if (!loot || *index >= static_cast<int32_t>(loot->slots.size()) || loot->slots[*index].amount <= 0) {
            return nullptr;
        }
    }
    return monster;
}

void PlayerLooting::TakeGold() {
    Monster* monster = LootableTarget(std::nullopt);
    if (!monster) return;
    const int64_t gold = monster->gold();

    // A player whose own connection does not count it (none, or not yet observing) gets the gold alone, rather
    // than a share of nobody's that would leave the gold with no one.
    const std::vector<Player*> noMembers;
    const bool shares = party && party->InParty() && party->party.value().shareGold;
    const std::vector<Player*>& members = shares ? party->GetMembersInProximity() : noMembers;
    if (!members.empty()) {
        // Rounded up in single precision: a share of a few gold more than the corpse held is the party's gain.
        const float share = std::ceil(static_cast<float>(gold) / static_cast<float>(members.size()));
        // 100 gold among 3 members gives 33.3, rounded up to 34 each. The vip bonus is not applied
        // to shares.
        for (Player* member : members) member->SetGold(WrapAdd(member->gold(), TruncateToLong(share)));
    } else {
        // For vip 3 this is 3 * 5 + 100 = 115, so 200 gold pays 200 * 115 / 100 = 230. Multiplying
        // before dividing keeps the percentage; the division drops any fraction.
        const int64_t bonusPercent = WrapAdd<int64_t>(WrapMultiply<int64_t>(player->vip.value(), 5), 100);
        player->SetGold(WrapAdd(player->gold(), WrapMultiply(gold, bonusPercent) / 100));
    }
    // Emptying the corpse makes a repeated request pay nothing.
    monster->SetGold(0);
}

void PlayerLooting::TakeItem(int32_t index, bool report) {
    Monster* monster = LootableTarget(index);
    if (!monster || !inventory) return;
    MonsterInventory& loot = *monster->object().Get<MonsterInventory>();
    // A working copy: the corpse changes only through the Set below.
    ItemSlot slot = loot.slots[index];

    // The text is built before the amount is zeroed, since it quotes the count, and is sent only
    // after the stack has been taken.
    std::string message;
    if (report) {
        const UIItemRarity* rarities = UIItemRarity::singleton(world());
        const int32_t rarity = slot.item.rarity();
        // The table holds a row per rarity in value order; a table short of one reports the text uncoloured.
        const std::string colour = rarities && rarity >= 0 && rarity < static_cast<int32_t>(rarities->types.size())
                                       ? HexOf(rarities->types[rarity].color)
                                       : "FFFFFFFF";
        message = "获得<color=#" + colour + ">" + slot.item.itemName() + "×" + std::to_string(slot.amount) + "</color>";
    }

    // If the bag refuses the stack, the corpse keeps it and nothing is reported.
    if (!inventory->Add(slot.item, slot.amount)) return;
    slot.amount = 0;
    loot.slots.Set(index, slot);
    if (report && player->chat) player->chat->TargetMsgGameInfo(message);
}

}  // namespace qinglan
