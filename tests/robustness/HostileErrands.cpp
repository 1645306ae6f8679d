// The run itself: hostile bursts, the honest errands among them (trades, stall and auction sales) and what
// happens between frames.
#include "HostilePlayers.h"

namespace qinglan::hostile {

std::vector<std::pair<Replicated*, RemoteCall*>> HostilePlayers::CommandsOf(Player& player) {
    std::vector<std::pair<Replicated*, RemoteCall*>> commands;
    for (Component* component : player.object().components()) {
        auto* replicated = dynamic_cast<Replicated*>(component);
        if (!replicated) continue;
        for (RemoteCall* call : replicated->remoteCalls()) {
            if (call->kind() != CallKind::Command) continue;
            if (movingOnly && !Moves(replicated->type().name, call->name())) continue;
            commands.emplace_back(replicated, call);
        }
    }
    return commands;
}

void HostilePlayers::Aim(Player& player) {
    const int roll = Roll(10);
    if (roll < 4) {
        player.target = Ref<Entity>(*Pick(villagers));
    } else if (roll < 7) {
        std::vector<Player*> others = Online();
        std::erase(others, &player);
        if (!others.empty()) player.target = Ref<Entity>(*Pick(others));
    }
}

void HostilePlayers::SendOne(Seat& seat) {
    Player& player = *seat.player;
    const std::vector<std::pair<Replicated*, RemoteCall*>> commands = CommandsOf(player);
    ASSERT_FALSE(commands.empty());
    const auto [owner, call] = Pick(commands);
    if (!movingOnly && !busy.contains(&seat) && Chance(0.5)) {
        Aim(player);
        before = Snapshot();
    }
    Writer arguments;
    for (const std::type_info* type : call->argumentTypes()) {
        ASSERT_TRUE(PutDrawn(arguments, *type, player)) << call->name() << " takes a " << type->name();
    }
    // Now and then a message cut short, or with bytes to spare.
    std::vector<uint8_t> bytes{arguments.bytes().begin(), arguments.bytes().end()};
    if (Chance(0.005) && !bytes.empty()) bytes.pop_back();
    if (Chance(0.005)) bytes.push_back(0x7f);
    Dispatch(seat, *owner, *call, bytes);
}

int HostilePlayers::TradableSlot(const Seat& seat) {
    if (!seat.player) return -1;
    std::vector<int> found;
    const PlayerInventory& bag = *seat.player->inventory;
    for (int i = 0; i < bag.slots.size(); ++i) {
        const ItemSlot& slot = bag.slots[i];
        if (slot.amount > 0 && !slot.isLock && slot.item.hash.asset() && slot.item.tradable() && !slot.item.islock) {
            found.push_back(i);
        }
    }
    return found.empty() ? -1 : Pick(found);
}

int HostilePlayers::EmptySlot(const Seat& seat) {
    const PlayerInventory& bag = *seat.player->inventory;
    for (int i = 0; i < bag.slots.size(); ++i) {
        if (bag.slots[i].amount == 0) return i;
    }
    return Roll(bag.slots.size());
}

void HostilePlayers::Cheat(Seat& seat) {
    if (!seat.player || Chance(0.5)) return;
    const int offered = seat.player->trading->offerItems[0];
    if (offered < 0) return;
    switch (Roll(7)) {
        case 0: Send(seat, "PlayerInventory", "CmdInventorySplit", offered, EmptySlot(seat)); break;
        case 1: Send(seat, "PlayerInventory", "CmdInventoryMerge", TradableSlot(seat), offered); break;
        case 2: Send(seat, "PlayerInventory", "CmdSwapInventoryInventory", offered, TradableSlot(seat)); break;
        case 3: Send(seat, "PlayerTrading", "CmdOfferGold", int64_t{5000}); break;
        case 4: Send(seat, "PlayerTrading", "CmdOfferItem", TradableSlot(seat), int32_t{1}); break;
        case 5: Send(seat, "PlayerStorage", "CmdTransferGoldToStorage", seat.player->gold()); break;
        default: Send(seat, "PlayerStorage", "CmdSwapInventoryStorage", offered, Roll(8)); break;
    }
}

void HostilePlayers::PlanErrand() {
    if (table.size() < 2) return;
    const int first = Roll(static_cast<int>(table.size()));
    const int second = (first + 1 + Roll(static_cast<int>(table.size()) - 1)) % static_cast<int>(table.size());
    Seat& a = table[first];
    Seat& b = table[second];
    if (!a.player || !b.player || &a == honestSeat || &b == honestSeat) return;
    // Hostile moves take players anywhere about; the two walk back to the village for their errand.
    a.player->movement->Warp(Place(a));
    b.player->movement->Warp(Place(b));
    busy = {&a, &b};
    const auto target = [this](Seat& from, Seat& to) {
        if (to.player) Send(from, "Player", "CmdSetTarget", Ref<Object>(to.player->object()));
    };
    const int slot = TradableSlot(a);
    const auto buyShown = [this](Seat& buyer) {
        if (!buyer.player || buyer.player->auction->auctionItems.size() == 0) return;
        const auto& rows = buyer.player->auction->auctionItems;
        Send(buyer, "PlayerAuction", "BuyAuctionItem", rows[Roll(rows.size())].id);
    };
    switch (std::max(0, Roll(4) - 1)) {
        case 0:  // a trade of goods and gold
            errand = {
                {1, [&a, &b, this, target, slot, buyShown] { target(a, b), target(b, a); }},
                {1, [&a, &b, this, target, slot, buyShown] { Send(a, "PlayerTrading", "CmdSendRequest"); }},
                {1, [&a, &b, this, target, slot, buyShown] { Send(b, "PlayerTrading", "CmdAcceptRequest"); }},
                {2,
                 [&a, &b, this, target, slot, buyShown] {
                     const int offered = TradableSlot(a);
                     Send(a, "PlayerTrading", "CmdOfferItem", offered, 0);
                     // The same slot a second time, to be handed over twice.
                     if (Chance(0.3)) Send(a, "PlayerTrading", "CmdOfferItem", offered, 1);
                     Send(a, "PlayerTrading", "CmdOfferGold", int64_t{100});
                     Send(b, "PlayerTrading", "CmdOfferItem", TradableSlot(b), 0);
                 }},
                {1, [&a, &b, this, target, slot,
                     buyShown] { Send(a, "PlayerTrading", "CmdLockOffer"), Send(b, "PlayerTrading", "CmdLockOffer"); }},
                {1, [&a, &b, this, target, slot, buyShown] { Send(a, "PlayerTrading", "CmdAcceptOffer"); }},
                {1, [&a, this] { Cheat(a); }},
                {1, [&a, &b, this, target, slot, buyShown] { Send(b, "PlayerTrading", "CmdAcceptOffer"); }},
            };
            break;
        case 1: {  // a sale at a stall
            errand = {
                {1, [&a, &b, this, target, slot, buyShown] { Send(a, "PlayerInventory", "CmdOfferItem", slot); }},
                {1, [&a, &b, this, target, slot,
                     buyShown] { Send(a, "PlayerShop", "CmdAddItem", slot, int32_t{50}, std::string("摊")); }},
                {1, [&a, &b, this, target, slot, buyShown] { target(b, a); }},
                {1,
                 [&a, &b, this, target, slot, buyShown] {
                     if (!a.player || a.player->shop->saleItems.size() == 0) return;
                     const PlayerShop& stall = *a.player->shop;
                     const int row = Roll(stall.saleItems.size());
                     Send(b, "PlayerShop", "CmdBuyItem", row, stall.saleItems[row], stall.saleGold[row]);
                 }},
            };
            break;
        }
        default: {  // a sale at the auction, and its proceeds
            errand = {
                {1, [&a, &b, this, target, slot, buyShown] { Send(a, "PlayerInventory", "CmdOfferItem", slot); }},
                {1, [&a, &b, this, target, slot,
                     buyShown] { Send(a, "PlayerAuction", "CmdAddAuctionItem", slot, int64_t{80}); }},
                {70, [&a, &b, this, target, slot,
                      buyShown] { Send(b, "PlayerAuction", "CmdLoadAuctionItem", int32_t{0}); }},
                {1, [&a, &b, this, target, slot, buyShown] { buyShown(b); }},
                {70, [&a, &b, this, target, slot,
                      buyShown] { Send(a, "PlayerAuction", "CmdLoadMyAuctionItem", int32_t{0}); }},
                {1, [&a, &b, this, target, slot, buyShown] { buyShown(a); }},
            };
            break;
        }
    }
}

void HostilePlayers::RunErrand() {
    if (errand.empty()) {
        busy.clear();
        PlanErrand();
        return;
    }
    if (--errand.front().wait > 0) return;
    const Step step = errand.front();
    errand.pop_front();
    step.run();
}

void HostilePlayers::Happen() {
    Seat& seat = table[Roll(static_cast<int>(table.size()))];
    switch (Roll(80)) {
        case 0:
            if (seat.player) seat.player->health->SetCurrent(0);
            break;
        case 1:
            if (seat.player) seat.player->stunTimeEnd = stage.server.now() + 1;
            break;
        case 2: StandUp(seat, Chance(0.5)); break;
        case 3: {
            SitDown(seat);  // a second login while the first is in, or a return
            if (seat.player && Chance(0.3)) Seed(*seat.player);
            break;
        }
        case 4: {
            std::vector<Player*> players = Online();
            if (!players.empty()) database().CharacterSaveMany(players, true);
            break;
        }
        default: break;
    }
    for (Seat& empty : table) {
        // A client whose player the server has taken away has nothing left to play.
        if (!empty.player && empty.client) StandUp(empty, true);
        if (!empty.player && stage.server.now() > empty.back && Chance(0.1)) SitDown(empty);
    }
}

void HostilePlayers::RunCommands(int64_t count) {
    before = Snapshot();
    while (commandsSent < count && failure.empty()) {
        RunErrand();
        RunHonestUse();
        before = Snapshot();  // a use may set things out without a command: no command did that
        for (Seat& seat : table) {
            const bool quiet = &seat == honestSeat || &seat == honestPartner;
            const int hostile = quiet                  ? 0
                                : busy.contains(&seat) ? static_cast<int>(Chance(0.2))
                                : movingOnly           ? 2
                                                       : perFrame;
            for (int i = 0; i < hostile && seat.player; ++i) {
                SendOne(seat);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
        onlineFrames += static_cast<int64_t>(Online().size());
        if (withEvents) Happen();
        stage.Frames(1);
        KeepErrors(stage.server);
        for (Seat& seat : table) {
            if (seat.client) KeepErrors(*seat.client);
        }
        ++frame;
        CheckRules();
        before = Snapshot();
    }
}

}  // namespace qinglan::hostile
