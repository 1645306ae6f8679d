// What a well-meaning client does to make each command take effect: the setting it needs (a guild to act on, a
// corpse at one's feet, a gem and a pearl, a bench with its materials) and the arguments that suit it. One honest use
// comes each frame, in turn over every command, among the hostile ones; a command whose effect comes in the frames
// after it (walking, respawning, gathering, crafting) is watched over those frames and credited only when the effect
// shows.
#include "HostilePlayers.h"
#include "core/entity/Monster.h"
#include "core/vitals/Level.h"
#include "items/EquipmentItem.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/Party.h"
#include "social/party/PlayerParty.h"

namespace qinglan::hostile {

namespace {

bool Idle(const Player& player) {
    return player.state() == EntityState::idle || player.state() == EntityState::moving;
}

}  // namespace

// --- the setting ---------------------------------------------------------------------------------------------------

// Puts the goods into a free slot of the bag, or over an unreserved one when none is free; -1 when every slot is
// reserved.
int HostilePlayers::Put(Player& player, const ScriptableItem& data, int32_t amount) {
    SyncList<ItemSlot>& slots = player.inventory->slots;
    int chosen = -1;
    for (int i = 0; i < slots.size() && chosen == -1; ++i) {
        if (slots[i].amount == 0 && !slots[i].isLock && !putDown.contains(i)) chosen = i;
    }
    // Over goods of its own, never over what this use has just put down.
    for (int tries = 0; tries < 50 && chosen == -1; ++tries) {
        const int i = Roll(slots.size());
        if (!slots[i].isLock && !HasSummonedOut(slots[i].item) && !putDown.contains(i)) chosen = i;
    }
    if (chosen == -1) return -1;
    slots.Set(chosen, ItemSlot(Item(data), std::min(amount, std::max(1, data.maxStack))));
    putDown.insert(chosen);
    return chosen;
}

// Empties an unreserved slot of the bag other than `besides`.
int HostilePlayers::Free(Player& player, int besides) {
    SyncList<ItemSlot>& slots = player.inventory->slots;
    for (int i = 0; i < slots.size(); ++i) {
        if (i != besides && slots[i].amount == 0 && !slots[i].isLock && !putDown.contains(i)) {
            putDown.insert(i);
            return i;
        }
    }
    for (int i = slots.size() - 1; i >= 0; --i) {
        if (i != besides && !slots[i].isLock && !HasSummonedOut(slots[i].item) && !putDown.contains(i)) {
            slots.Set(i, ItemSlot{});
            putDown.insert(i);
            return i;
        }
    }
    return -1;
}

const ScriptableItem* HostilePlayers::Stackable() {
    for (const ScriptableItem* item : content().All<ScriptableItem>()) {
        if (item->maxStack >= 20 && !dynamic_cast<const EquipmentItem*>(item)) return item;
    }
    return nullptr;
}

Npc* HostilePlayers::Villager(Ref<NpcOffer> Npc::*offer) {
    for (Npc* npc : villagers) {
        if ((npc->*offer).get()) return npc;
    }
    return nullptr;
}

void HostilePlayers::Face(Player& player, Ref<NpcOffer> Npc::*offer) {
    if (Npc* npc = Villager(offer)) player.target = Ref<Entity>(*npc);
}

// Out of any guild: a leader with members sends them away first.
void HostilePlayers::LeaveGuild(Player& player) {
    if (!player.guild || !player.guild->InGuild()) return;
    GuildSystem& guilds = GuildSystem::Of(stage.server);
    const Guild guild = player.guild->guild.value();
    if (guild.CanLeave(player.name())) return guilds.LeaveGuild(guild.name, player.name());
    for (const GuildMember& member : guild.members) {
        if (member.name != player.name()) guilds.LeaveGuild(guild.name, member.name);
    }
    guilds.TerminateGuild(guild.name, player.name());
}

// A guild that `leader` leads and `member` (when given) belongs to, as a member of the lowest rank.
void HostilePlayers::MakeGuild(Player& leader, Player* member) {
    LeaveGuild(leader);
    if (member) LeaveGuild(*member);
    GuildSystem& guilds = GuildSystem::Of(stage.server);
    const std::string name = fmt::format("岚{}", ++guildsMade);
    guilds.CreateGuild(leader.name(), leader.level->current, name);
    if (member) guilds.AddToGuild(name, leader.name(), member->name(), member->level->current);
}

void HostilePlayers::LeaveParty(Player& player) {
    if (player.party && player.party->InParty()) {
        PartySystem::Of(stage.server).LeaveParty(player.party->party.value().partyId, player.name());
    }
}

void HostilePlayers::MakeParty(Player& master, Player& member) {
    LeaveParty(master);
    LeaveParty(member);
    PartySystem::Of(stage.server).FormParty(master.name(), member.name());
}

Monster* HostilePlayers::Corpse(Player& player) {
    Monster* chosen = nullptr;
    for (Monster* monster : stage.server.FindAll<Monster>()) {
        const Ref<Player> owner = monster->attackedBy();
        if (!owner || owner.get() == &player) chosen = monster;
    }
    if (!chosen) return nullptr;
    chosen->object().SetPosition(player.position() + Vec2{0.4f, 0});
    chosen->health->SetCurrent(0);
    player.target = Ref<Entity>(*chosen);
    return chosen;
}

// --- running them --------------------------------------------------------------------------------------------------

void HostilePlayers::Then(int frames, std::function<void()> run) {
    honest.push_back({frames, std::move(run)});
}

// Looks for the effect each frame for a while, and credits the command once it shows.
void HostilePlayers::Watch(int frames, const std::string& command, std::function<bool()> effect) {
    honest.push_back({1, [this, frames, command, effect] {
                          if (!honestSeat || !honestSeat->player) return;
                          if (effect()) {
                              ++tallies[command].later;
                              return;
                          }
                          if (frames > 1) Watch(frames - 1, command, effect);
                      }});
}

// The other seat sells a slot of its bag at its stall, and the seat buys it: gold and goods change hands alone.
void HostilePlayers::BuyAtStall(Seat& buyer, Seat& seller) {
    if (busy.contains(&seller) || !seller.player->shop) return;
    honestPartner = &seller;
    const int slot = TradableSlot(seller);
    Send(seller, "PlayerInventory", "CmdOfferItem", int32_t{slot});
    Send(seller, "PlayerShop", "CmdAddItem", int32_t{slot}, int32_t{50}, std::string("摊"));
    const PlayerShop& stall = *seller.player->shop;
    if (stall.saleItems.size() == 0) return;
    const int row = stall.saleItems.size() - 1;
    buyer.player->target = Ref<Entity>(*seller.player);
    Send(buyer, "PlayerShop", "CmdBuyItem", int32_t{row}, stall.saleItems[row], stall.saleGold[row]);
}

void HostilePlayers::RunHonestUse() {
    if (honest.empty()) {
        if (honestSeat && honestSeat->player) honestSeat->player->movement->Warp(Place(*honestSeat));
        honestSeat = nullptr;
        honestPartner = nullptr;
        PlanHonestUse();
        return;
    }
    if (--honest.front().wait > 0) return;
    const Step step = honest.front();
    honest.pop_front();
    if (!honestSeat || !honestSeat->player) return;
    try {
        step.run();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("the honest use of {}: {}", honestCommand, error.what()));
    }
}

void HostilePlayers::PlanHonestUse() {
    if (uses.empty()) DescribeUses();
    if (movingUses.empty()) DescribeMovingUses();
    const auto& chosen = movingOnly ? movingUses : uses;
    std::vector<Seat*> free;  // who can begin one now: standing, outside any errand or trade
    std::vector<Seat*> others;
    for (Seat& seat : table) {
        if (!seat.player) continue;
        others.push_back(&seat);
        // An honest player who has died presses respawn before anything else.
        if (seat.player->state() == EntityState::dead && seat.player->health->current() <= 0) {
            Send(seat, "Player", "CmdRespawn");
            continue;
        }
        if (!busy.contains(&seat) && Idle(*seat.player) && !seat.player->trading->IsTrading()) free.push_back(&seat);
    }
    if (free.empty() || others.size() < 2) return;
    Seat& seat = *Pick(free);
    std::erase(others, &seat);
    // A partner outside the errands when there is one: a trade or a sale needs one to itself.
    std::vector<Seat*> idle = others;
    std::erase_if(idle, [this](Seat* any) { return busy.contains(any); });
    Seat& other = *Pick(idle.empty() ? others : idle);
    const auto& [command, use] = *std::next(chosen.begin(), static_cast<long>(nextUse++ % chosen.size()));
    honestSeat = &seat;
    // Hostile moves take players anywhere about; an honest one walks back to the village first.
    seat.player->movement->Warp(Place(seat));
    other.player->movement->Warp(Place(other));
    honestCommand = command;
    putDown.clear();
    // An honest player has the gold its errand costs; in the goods-only run gold is only what the players had.
    if (!movingOnly) seat.player->SetGold(std::max<int64_t>(seat.player->gold(), 1000000));
    try {
        use(seat, other);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("the honest use of {}: {}", command, error.what()));
    }
}

}  // namespace qinglan::hostile
