// Seating the hostile players: the real login, a second login, leaving in and out of a fight, and the goods
// they carry.
#include "HostilePlayers.h"

namespace qinglan::hostile {

void HostilePlayers::KeepErrors(Peer& peer) {
    for (const auto& [level, line] : peer.logged.lines) {
        if (level == LogLevel::Error) ++errors[line.substr(0, 70)];
    }
    peer.logged.lines.clear();
}

void HostilePlayers::SitDown(Seat& seat) {
    if (!database().LoadAccount(seat.account)) {
        auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
        database().Registration(seat.account, manager.auth->PasswordHash(seat.account, "secret"), "", 0, "192.0.2.1");
    }
    Peer& client = stage.AddPeer();
    auto& auth = *static_cast<NetworkManagerMMO&>(client.manager()).auth;
    auth.loginAccount = seat.account;
    auth.loginPassword = "secret";
    client.manager().StartClient();
    stage.Frames(4);
    if (!database().CharacterExists(seat.account)) {
        client.network().client.Send(CharacterCreateMsg{seat.account, Roll(3)});
        stage.Frames(4);
    }
    client.network().client.Ready();
    client.network().client.Send(CharacterSelectMsg{0});
    stage.Frames(4);
    const auto& online = Player::onlinePlayers(stage.server);
    const auto found = online.find(seat.account);
    // Refused, or the character is still in the world from its last visit, waiting out a fight.
    if (found == online.end() || !Player::localPlayer(client)) {
        ++refusedLogins;
        seat.back = stage.server.now() + 1;
        // An account that the lie detector has banned for good: its cheater makes a new one.
        if (++seat.refused == 3) {
            seat.account = fmt::format("{}x{}", seat.account.substr(0, 8), ++accountsMade);
            seat.refused = 0;
        }
        KeepErrors(client);
        stage.Remove(client);
        return;
    }
    // A second login of an account that is already in: the server keeps one of the two.
    if (seat.client && seat.player.get() == found->second.get()) {
        KeepErrors(client);
        stage.Remove(client);
        return;
    }
    if (seat.client) {
        KeepErrors(*seat.client);
        stage.Remove(*seat.client);
    }
    seat.refused = 0;
    seat.client = &client;
    seat.player = found->second;
    // A new character, after a ban, gets its goods too.
    if (std::ranges::count_if(seat.player->inventory->slots, [](const ItemSlot& slot) { return slot.amount > 0; }) <
        5) {
        Seed(*seat.player);
    }
    seat.player->movement->Warp(Place(seat));
}

void HostilePlayers::StandUp(Seat& seat, bool abruptly) {
    if (!seat.client) return;
    // A player who left in a fight stays in the world for the delay after its last blow; one who did not is
    // gone at once and may come back as soon as it likes.
    const double delay = static_cast<NetworkManagerMMO&>(stage.server.manager()).combatLogoutDelay;
    const double stays = seat.player ? std::max(0.0, seat.player->lastCombatTime + delay - stage.server.now()) : 0;
    if (seat.player) goneNetIds.push_back(seat.player->netId());
    if (!abruptly && seat.player) seat.player->lastCombatTime = stage.server.now() - 100;
    if (!abruptly) {
        seat.client->manager().StopClient();
        stage.Frames(2);
    }
    KeepErrors(*seat.client);
    stage.Remove(*seat.client);
    seat.client = nullptr;
    seat.player = nullptr;
    if (abruptly) seat.back = stage.server.now() + stays + 0.5;
    stage.Frames(3);
}

void HostilePlayers::Gather() {
    villagers = stage.server.FindAll<Npc>();
    ASSERT_FALSE(villagers.empty());
    spot = villagers.front()->position();
    for (size_t i = 0; i < villagers.size(); ++i) {
        const float angle = static_cast<float>(i) * 6.283f / static_cast<float>(villagers.size());
        villagers[i]->object().SetPosition(spot + Vec2{0.5f * std::cos(angle), 0.5f * std::sin(angle)});
    }
    for (int i = 0; i < seats; ++i) table.push_back({fmt::format("hostile{}", i)});
    for (Seat& seat : table) SitDown(seat);
    for (Seat& seat : table) ASSERT_TRUE(seat.player) << seat.account;
    for (Seat& seat : table) Seed(*seat.player);
    stage.Settle();
}

void HostilePlayers::Seed(Player& player) {
    std::vector<const ScriptableItem*> items = content().All<ScriptableItem>();
    std::erase_if(items, [](const ScriptableItem* item) { return item->maxStack < 1; });
    std::ranges::sort(items, {}, [](const ScriptableItem* item) { return item->name(); });
    PlayerInventory& bag = *player.inventory;
    for (int i = 0; i < bag.slots.size(); ++i) {
        if (Chance(0.2)) continue;
        const ScriptableItem& data = *Pick(items);
        bag.slots.Set(i, ItemSlot(Item(data), 1 + Roll(data.maxStack)));
    }
    if (PlayerStorage* storage = player.object().Get<PlayerStorage>()) {
        // Storage slots are bought one by one; a few are open, as after some play.
        while (storage->slots.size() < 8) {
            storage->storageSize = storage->storageSize + 1;
            storage->slots.Add({});
        }
        storage->goldInStorage = 5000;
        for (int i = 0; i < storage->slots.size(); ++i) {
            if (Chance(0.5)) continue;
            const ScriptableItem& data = *Pick(items);
            storage->slots.Set(i, ItemSlot(Item(data), 1 + Roll(data.maxStack)));
        }
    }
    // One of each kind that a bench, a socket or a quiver takes, where random goods seldom bring one.
    const auto first = [&](auto test) {
        const auto found = std::ranges::find_if(items, test);
        return found == items.end() ? nullptr : *found;
    };
    const std::vector<const ScriptableItem*> kinds{
        first([](const ScriptableItem* item) { return dynamic_cast<const GemItem*>(item) != nullptr; }),
        first([](const ScriptableItem* item) { return item->category == PlayerGem::pearlCategory; }),
        first([](const ScriptableItem* item) { return dynamic_cast<const RarityEquipmentItem*>(item) != nullptr; }),
        first([](const ScriptableItem* item) { return dynamic_cast<const AmmoItem*>(item) != nullptr; }),
        first([](const ScriptableItem* item) {
            const auto* usable = dynamic_cast<const UsableItem*>(item);
            return usable && usable->IsAutoUsable() && item->maxStack >= 2;
        }),
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i])
            bag.slots.Set(bag.slots.size() - 1 - static_cast<int>(i),
                          ItemSlot(Item(*kinds[i]), std::min(kinds[i]->maxStack, 2 + Roll(kinds[i]->maxStack))));
    }
    player.SetGold(100000);
}

std::vector<Player*> HostilePlayers::Online() {
    std::vector<Player*> players;
    for (Seat& seat : table) {
        if (seat.player) players.push_back(seat.player.get());
    }
    return players;
}

}  // namespace qinglan::hostile
