// What a command changed, and the rules that no command may break: stacks, balances, reservations, states and
// handovers.
#include "HostilePlayers.h"

namespace qinglan::hostile {

// The database's auction table is part of the state too, since putting goods up or buying them can
// change rows there. Players are written in table order, so two snapshots can be compared byte by
// byte as long as the same players are online.
std::vector<uint8_t> HostilePlayers::Snapshot() {
    Writer writer;
    for (Player* player : Online()) {
        for (Component* component : player->object().components()) {
            if (auto* replicated = dynamic_cast<Replicated*>(component)) replicated->OnSerialize(writer, true);
        }
        writer.Put(player->position());
    }
    // The weights fold three figures into one number: listing a stack of 5 adds 1000003 + 5, and a
    // purchase adds 1009, because count(buyer) skips rows whose buyer is NULL. Without coalesce,
    // the sum over an empty table would be NULL and so would the whole expression.
    writer.Put(database().connection().Scalar<int64_t>(
        "SELECT count(*) * 1000003 + count(buyer) * 1009 + coalesce(sum(amount), 0) FROM auction"));
    return {writer.bytes().begin(), writer.bytes().end()};
}

// Adds up stacks of one template across slots, so splitting, merging or reordering leaves the
// result equal. A template with nothing left has no entry, which CheckHandover relies on when it
// compares whole maps.
std::map<std::string, int64_t> HostilePlayers::Bag(const Player& player) {
    std::map<std::string, int64_t> goods;
    for (const ItemSlot& slot : player.inventory->slots) {
        if (slot.amount > 0) goods[slot.item.name()] += slot.amount;
    }
    return goods;
}

// Copies an offer the first time its trader is seen out of the Free state and leaves that copy
// alone until the trader is Free again. Dispatch calls this after every command, so the copy dates
// from the command that locked, before later commands can alter the bag.
void HostilePlayers::WatchLocks() {
    for (Player* player : Online()) {
        const PlayerTrading& trading = *player->trading;
        if (trading.state.value() == TradingState::Free) {
            locked.erase(player);
        } else if (!locked.contains(player)) {
            Offer& offer = locked[player];
            offer.gold = trading.offerGold.value();
            // The offer lists bag slots, not goods, so the goods are looked up now. Indices
            // outside the bag and empty slots add nothing, and two slots of 3 and 4 of one
            // template become 7.
            for (const int32_t index : trading.offerItems) {
                if (!player->inventory->slots.Has(index)) continue;
                const ItemSlot& slot = player->inventory->slots[index];
                if (slot.amount > 0) offer.goods[slot.item.name()] += slot.amount;
            }
        }
    }
}

// Checks one side only. Dispatch calls it twice with the roles swapped, so each exchange adds 2 to
// the counter and the reports halve it.
void HostilePlayers::CheckHandover(const Player& one, const Player& other,
                                   const std::map<std::string, int64_t>& bagBefore, int64_t goldBefore) {
    ++handovers;
    if (!locked.contains(&one) || !locked.contains(&other)) {
        return Break(fmt::format("{} and {} exchanged without both locking", one.name(), other.name()));
    }
    std::map<std::string, int64_t> expected = bagBefore;
    for (const auto& [name, amount] : locked[&one].goods) expected[name] -= amount;
    for (const auto& [name, amount] : locked[&other].goods) expected[name] += amount;
    // A template given away completely leaves a zero here, while Bag has no entry for it, so the
    // maps would differ without this. A negative count stays in and fails the comparison.
    std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    if (Bag(one) != expected) {
        Break(fmt::format("{}'s bag after the trade with {} is not what both locked", one.name(), other.name()));
    }
    // The receiver gets 19/20 of the partner's gold, rounded down. With 1000 before, 100 locked
    // and 50 locked by the partner, 50 * 19 / 20 is 47 and the result must be 947.
    const int64_t gold = goldBefore - locked[&one].gold + locked[&other].gold * 19 / 20;
    if (one.gold() != gold) {
        Break(fmt::format("{} has {} gold after the trade, not the {} that was locked", one.name(), one.gold(), gold));
    }
}

// The member "before" must hold the state just ahead of this command, as Send arranges. Partner,
// bags and gold are read before the call because the command may change all of them, the target
// included.
void HostilePlayers::Dispatch(Seat& seat, const Replicated& owner, RemoteCall& call, std::span<const uint8_t> bytes) {
    // A second accept is where goods change hands: what both bags held before it is kept for the check.
    Ref<Player> partner = seat.player->target.As<Player>();
    const bool accept = call.name() == "CmdAcceptOffer" && partner && partner->trading;
    const auto ourBag = Bag(*seat.player);
    const auto theirBag = accept ? Bag(*partner) : std::map<std::string, int64_t>{};
    const int64_t ourGold = seat.player->gold();
    const int64_t theirGold = accept ? partner->gold() : 0;
    const Ref<Player> us = seat.player;
    // The key has the form PlayerTrading.CmdAcceptOffer, the same form in which Unreachable is
    // searched.
    Tally& tally = tallies[std::string(owner.type().name) + "." + std::string(call.name())];
    ++tally.sent;
    // A long run tells how far it has come, in case it is stopped before its report.
    if (++commandsSent % 10000 == 0) {
        std::cout << commandsSent << " commands, " << frame << " frames, " << handovers / 2 << " handovers, "
                  << (failure.empty() ? "no rule broken" : failure) << std::endl;
    }
    Reader reader{bytes, stage.server};
    bool threw = false;
    try {
        call.Receive(reader, true);
    } catch (const std::exception& error) {
        // The server closes the connection of a sender whose command throws.
        threw = true;
        if (++tally.threw == 1) tally.why = error.what();
    }
    std::vector<uint8_t> after = Snapshot();
    // A command that threw still counts here if it changed something first.
    if (after != before) ++tally.tookEffect;
    before = std::move(after);
    // An exchange is recognised by its result: an accept that leaves both bags and both purses as
    // they were is not checked.
    if (accept && us && partner &&
        (Bag(*us) != ourBag || us->gold() != ourGold || Bag(*partner) != theirBag || partner->gold() != theirGold)) {
        CheckHandover(*us, *partner, ourBag, ourGold);
        CheckHandover(*partner, *us, theirBag, theirGold);
    }
    // This has to follow the handover check, because it erases the locked offer of a trader who is
    // Free again.
    WatchLocks();
    if (threw && withEvents) {
        StandUp(seat, true);
        // The player has left the snapshot, so it is taken anew; otherwise the departure would be
        // credited to the next command.
        before = Snapshot();
    }
}

// Empty slots are skipped before the item is looked up, so what an empty slot still names does not
// matter.
void HostilePlayers::CheckSlots(const Player& player, std::string_view where, const SyncList<ItemSlot>& slots) {
    for (int i = 0; i < slots.size(); ++i) {
        const ItemSlot& slot = slots[i];
        if (slot.amount < 0) Break(fmt::format("{} {} slot {} holds {}", player.name(), where, i, slot.amount));
        if (slot.amount <= 0) continue;
        const ScriptableItem* data = slot.item.hash.asset();
        if (!data) {
            // A template whose maxStack is below 1 may still be held singly, hence the lower bound
            // of 1.
            Break(fmt::format("{} {} slot {} holds an unknown item", player.name(), where, i));
        } else if (slot.amount > std::max(1, data->maxStack)) {
            Break(fmt::format("{} {} slot {} holds {} of {}, more than a stack of {}", player.name(), where, i,
                              slot.amount, data->name(), data->maxStack));
        }
    }
}

// Values that are no slot index can stay in the list: CheckRules only searches it for real slots,
// so they match nothing.
std::vector<int32_t> HostilePlayers::Reserved(Player& player) {
    std::vector<int32_t> reserved{player.inventory->playerShop.value(), player.inventory->autoItem.value()};
    if (const auto* gem = player.object().Get<PlayerGem>()) {
        reserved.push_back(gem->gemIndices.value());
        reserved.push_back(gem->pearlIndices.value());
    }
    if (const auto* rarity = player.object().Get<PlayerRarityUpgrade>()) {
        reserved.push_back(rarity->equipmentIndices.value());
    }
    if (player.upgrade)
        reserved.insert(reserved.end(), player.upgrade->upgradeIndices.begin(), player.upgrade->upgradeIndices.end());
    if (player.shop) reserved.insert(reserved.end(), player.shop->saleItems.begin(), player.shop->saleItems.end());
    return reserved;
}

void HostilePlayers::CheckRules() {
    for (Player* player : Online()) {
        if (player->gold() < 0) Break(fmt::format("{} has {} gold", player->name(), player->gold()));
        CheckSlots(*player, "bag", player->inventory->slots);
        if (auto* equipment = player->object().Get<PlayerEquipment>()) {
            CheckSlots(*player, "equipment", equipment->slots);
        }
        if (auto* storage = player->object().Get<PlayerStorage>()) {
            CheckSlots(*player, "storage", storage->slots);
            if (storage->goldInStorage.value() < 0) {
                Break(fmt::format("{} keeps {} gold", player->name(), storage->goldInStorage.value()));
            }
        }
        const std::vector<int32_t> reserved = Reserved(*player);
        // The rule runs one way: a locked slot needs a reservation, but a reservation on an
        // unlocked slot is not reported.
        for (int i = 0; i < player->inventory->slots.size(); ++i) {
            if (player->inventory->slots[i].isLock && std::ranges::find(reserved, i) == reserved.end()) {
                Break(fmt::format("{} bag slot {} is reserved by nothing", player->name(), i));
            }
        }
        // A trade whose partner has gone is over within a moment.
        const bool alone = player->state() == EntityState::trading && !player->trading->FindPlayerFromInvitation();
        // The clock starts at the first check that finds the player trading alone and is dropped
        // as soon as a partner is found or the trade state ends. Only more than 2 on the server's
        // clock without a break counts.
        if (!alone) {
            tradingAlone.erase(player->name());
        } else if (!tradingAlone.contains(player->name())) {
            tradingAlone[player->name()] = stage.server.now();
        } else if (stage.server.now() - tradingAlone[player->name()] > 2) {
            Break(fmt::format("{} still trades with nobody", player->name()));
        }
    }
}

// The way out goes through each client's own copy of its player, using the commands ordinary play
// has. Cancelling is sent whatever the state, while respawning is sent only at zero health.
void HostilePlayers::CheckNobodyStuck() {
    for (Seat& seat : table) {
        if (!seat.player) continue;
        const Ref<Player> mine = seat.client->See(*seat.player);
        if (!mine) continue;
        if (seat.player->health->current() == 0) mine->CmdRespawn();
        mine->trading->CmdCancel();
        mine->CmdCancelAction();
        if (mine->gathering) mine->gathering->CmdGatheringStop();
    }
    stage.Run(15);
    // The list is drawn up again after the wait, so a player who has gone meanwhile is not judged.
    for (Player* player : Online()) {
        if (player->state() != EntityState::idle && player->state() != EntityState::moving) {
            Break(fmt::format("{} is stuck in {}", player->name(), player->state()));
        }
    }
}

// Effects seen only in later frames count as well. A command without a tally does not appear here.
std::vector<std::string> HostilePlayers::Unexplained() const {
    std::vector<std::string> names;
    for (const auto& [name, tally] : tallies) {
        if (tally.tookEffect + tally.later == 0 && !Unreachable().contains(name)) names.push_back(name);
    }
    return names;
}

std::string HostilePlayers::Report() const {
    std::string report = fmt::format("{:<58} {:>9} {:>9} {:>7} {:>7}\n", "command", "sent", "effect", "later", "threw");
    int64_t none = 0;
    for (const auto& [name, tally] : tallies) {
        const bool never = tally.tookEffect + tally.later == 0;
        none += never;
        const auto reason = Unreachable().find(name);
        // A command that worked shows its first exception, cut to 80 characters, or nothing if it
        // never threw.
        const std::string note = !never                          ? tally.why.substr(0, 80)
                                 : reason != Unreachable().end() ? fmt::format("never: {}", reason->second)
                                                                 : "NEVER TOOK EFFECT";
        report += fmt::format("{:<58} {:>9} {:>9} {:>7} {:>7}  {}\n", name, tally.sent, tally.tookEffect, tally.later,
                              tally.threw, note);
    }
    report += fmt::format("{} of {} commands took effect (seed {})\n", tallies.size() - none, tallies.size(), seed);
    for (const auto& [line, count] : errors) report += fmt::format("logged {} times: {}\n", count, line);
    return report;
}

// Covers the players online and the auction, so two counts compare only if the same characters are
// online at both.
HostilePlayers::Holdings HostilePlayers::Count() {
    Holdings held;
    const auto add = [&](const SyncList<ItemSlot>& slots) {
        for (const ItemSlot& slot : slots) {
            if (slot.amount > 0) held.items[slot.item.name()] += slot.amount;
        }
    };
    for (Player* player : Online()) {
        held.gold += player->gold();
        add(player->inventory->slots);
        if (auto* equipment = player->object().Get<PlayerEquipment>()) add(equipment->slots);
        if (auto* storage = player->object().Get<PlayerStorage>()) {
            add(storage->slots);
            held.gold += storage->goldInStorage.value();
        }
    }
    for (const auction& row : database().connection().Query<auction>("SELECT * FROM auction")) {
        // A row counts as goods or as gold, never both: 5 pieces listed at 200 are 5 items until a
        // buyer is set, then 200 gold.
        if (!row.buyer) {
            held.items[row.item] += row.amount;
        } else {
            held.gold += row.price;  // waiting for its seller; the fee comes off when it is collected
        }
    }
    return held;
}

}  // namespace qinglan::hostile
