// Players who send the server anything at all. Several logged-in characters of the shipped game stand together with
// every villager and their services, carrying goods and gold, and each frame every one of them sends a burst of
// commands drawn from everything the replication layer lists for its components, with arguments drawn by type: valid
// ones, ones just outside, negative, huge, NaN, stale and another player's. Deaths, stuns, disconnects, second
// logins and saves come between. After every frame the rules that no command may break are checked; in a run of the
// commands that only move goods about, nothing may appear or vanish but what the fees take.
//
// A command is handed to the server's call entry as the server hands it on once it has checked that the sender owns
// the object, so that what it changed can be told apart from what the next one changed. HOSTILE_COMMANDS sets how
// many commands a run sends (docs/reliability.md has the long run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <span>

#include "app/GameTypes.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/auction/PlayerAuction.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/gem/PlayerGem.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "items/ScriptableItem.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "net/database/Tables.h"
#include "platform/orm/Store.h"
#include "platform/replication/RemoteCall.h"
#include "platform/scene/content/ContentLoader.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/Quest.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> Shipped() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

int64_t CommandsToSend(int64_t fallback) {
    const char* set = std::getenv("HOSTILE_COMMANDS");
    return set ? std::atoll(set) : fallback;
}

// How often each command was sent, changed something, or was thrown out by its decoding or handler.
struct Tally {
    int64_t sent = 0;
    int64_t tookEffect = 0;
    int64_t threw = 0;
    std::string why;  // the first refusal that threw
};

// What moves goods about without making or spending them: the bag, the equipment, the storage, trades, stalls, the
// auction and the placing on benches. A command of these changes the owner of goods and never their number.
bool Moves(std::string_view component, std::string_view call) {
    static const std::map<std::string_view, std::vector<std::string_view>> moving{
        {"PlayerInventory",
         {"CmdSwapInventoryInventory", "CmdInventorySplit", "CmdInventorySplitOne", "CmdInventoryMerge",
          "CmdInventoryMergeOne", "CmdInventoryMergeHalf", "CmdOfferItem", "CmdClearOfferItem", "CmdAutoItem",
          "CmdClearAutoItem", "CmdSwapInventoryLock"}},
        {"PlayerEquipment", {"CmdSwapInventoryEquip", "CmdMergeInventoryEquip", "CmdMergeEquipInventory"}},
        {"PlayerStorage",
         {"CmdSwapInventoryStorage", "CmdSwapStorageInventory", "CmdSwapStorageStorage", "CmdStorageSplit",
          "CmdStorageSplitOne", "CmdStorageMerge", "CmdStorageMergeOne", "CmdStorageMergeHalf",
          "CmdTransferGoldToStorage", "CmdTransferGoldFromStorage", "CmdTransferItemFromStorage"}},
        {"PlayerTrading", {}},  // all of it
        {"PlayerShop", {}},
        {"PlayerAuction", {}},
        {"PlayerUpgrade", {"CmdSwapInventoryUpgrade", "CmdClearUpgradeIndex", "CmdClearUpgradeIndices"}},
        {"PlayerGem",
         {"CmdSwapInventoryGemUpgrade", "CmdSwapInventoryGemUpgradePearl", "CmdClearUpgradeIndex",
          "CmdClearUpgradePearlIndex"}},
        {"PlayerRarityUpgrade", {"CmdSwapInventoryRarityUpgrade", "CmdClearUpgradeIndex"}},
        {"Player", {"CmdSetTarget"}},
    };
    const auto found = moving.find(component);
    if (found == moving.end()) return false;
    return found->second.empty() || std::ranges::find(found->second, call) != found->second.end();
}

struct Seat {
    std::string account;
    double back = 0;
    int refused = 0;  // logins refused in a row  // when a login may be tried again: a player who left in a fight stays
                      // in the world a while
    Ref<Player> player;  // on the server, while online
    Peer* client = nullptr;
};

class HostilePlayers : public testing::Test {
protected:
    static constexpr int seats = 4;
    static constexpr int perFrame = 6;  // commands each player sends in one frame

    Stage stage{Shipped(), "Main"};
    std::mt19937_64 random{20261229};
    std::vector<Seat> table;
    std::map<std::string, Tally> tallies;
    std::vector<uint32_t> goneNetIds;  // objects that no longer exist, for stale links
    std::string failure;  // the first rule broken, with the frame that broke it
    int64_t frame = 0;
    int64_t commandsSent = 0;
    int64_t refusedLogins = 0;
    int64_t onlineFrames = 0;
    int accountsMade = 0;
    std::map<std::string, int64_t> errors;  // what the processes logged as errors, by its start

    // Moves a process's logged errors into the report: a hostile client makes a server log many, and what they
    // are is worth reading, but each is the server refusing something rather than failing.
    void KeepErrors(Peer& peer) {
        for (const auto& [level, line] : peer.logged.lines) {
            if (level == LogLevel::Error) ++errors[line.substr(0, 70)];
        }
        peer.logged.lines.clear();
    }
    Vec2 spot;
    bool movingOnly = false;
    bool withEvents = true;

    Database& database() { return *Database::singleton(stage.server); }
    const Content& content() { return stage.server.content(); }

    template <class T>
    T Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }

    // --- seating --------------------------------------------------------------------------------------------------

    // Logs the account in through the real login; the player stays offline when the server refuses.
    void SitDown(Seat& seat) {
        if (!database().LoadAccount(seat.account)) {
            auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
            database().Registration(seat.account, manager.auth->PasswordHash(seat.account, "secret"), "", 0,
                                    "192.0.2.1");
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
        seat.player->movement->Warp(spot + Vec2{0.3f * static_cast<float>(&seat - table.data()), 0});
    }

    void StandUp(Seat& seat, bool abruptly) {
        if (!seat.client) return;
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
        if (abruptly) {
            seat.back =
                stage.server.now() + static_cast<NetworkManagerMMO&>(stage.server.manager()).combatLogoutDelay + 1;
        }
        stage.Frames(3);
    }

    // Everyone, and every service of the village, within reach of everyone else.
    void Gather() {
        const std::vector<Npc*> villagers = stage.server.FindAll<Npc>();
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

    // A bag and a storage of everything that stacks and everything that does not, and gold enough to buy.
    void Seed(Player& player) {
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
            storage->goldInStorage = 5000;
            for (int i = 0; i < storage->slots.size(); ++i) {
                if (Chance(0.5)) continue;
                const ScriptableItem& data = *Pick(items);
                storage->slots.Set(i, ItemSlot(Item(data), 1 + Roll(data.maxStack)));
            }
        }
        player.SetGold(100000);
    }

    std::vector<Player*> Online() {
        std::vector<Player*> players;
        for (Seat& seat : table) {
            if (seat.player) players.push_back(seat.player.get());
        }
        return players;
    }

    // --- arguments ------------------------------------------------------------------------------------------------

    int32_t DrawIndex(Player& player) {
        const int bag = player.inventory->slots.size();
        switch (Roll(12)) {
            case 0: return -1;
            case 1: return bag;  // just past the end
            case 2: return std::numeric_limits<int32_t>::min();
            case 3: return std::numeric_limits<int32_t>::max();
            case 4: return Roll(8);  // an offer, equipment or page slot
            case 5:  // an auction row that exists, or existed
                return Roll(static_cast<int>(database().connection().Scalar<int64_t>("SELECT max(Id) FROM auction")) +
                            2);
            case 6: return Roll(4);
            default: return Roll(bag);
        }
    }

    int64_t DrawGold(Player& player) {
        switch (Roll(9)) {
            case 0: return -1;
            case 1: return std::numeric_limits<int64_t>::max();
            case 2: return std::numeric_limits<int64_t>::min();
            case 3: return player.gold() + 1;
            case 4: return player.gold();
            case 5: return 0;
            case 6: return PlayerTrading::maxOfferGold + 1;
            default: return 1 + Roll(500);
        }
    }

    float DrawFloat() {
        switch (Roll(7)) {
            case 0: return std::numeric_limits<float>::quiet_NaN();
            case 1: return std::numeric_limits<float>::infinity();
            case 2: return -1;
            case 3: return 1e30f;
            default: return std::uniform_real_distribution<float>(0, 1)(random);
        }
    }

    Vec2 DrawPlace(Player& player) {
        switch (Roll(6)) {
            case 0: return {std::numeric_limits<float>::quiet_NaN(), 0};
            case 1: return {1e30f, -1e30f};
            case 2: return {std::numeric_limits<float>::infinity(), 1};
            default: return player.position() + Vec2{DrawFloat() - 0.5f, DrawFloat() - 0.5f};
        }
    }

    std::string DrawText() {
        std::vector<std::string> texts{"", "青岚", "' OR 1=1 --", "{0}%s"};
        if (Chance(0.05)) texts.push_back(Chance(0.5) ? std::string(3000, 'x') : std::string("\0\xff", 2));
        for (Player* other : Online()) texts.push_back(other->name());
        for (const auto* recipe : content().All<ScriptableItem>()) {
            if (Chance(0.002)) texts.push_back(recipe->name());
        }
        return Pick(texts);
    }

    Ref<Object> DrawObject(Player& player) {
        switch (Roll(5)) {
            case 0: return {};
            case 1: return Ref<Object>(player.object());
            case 2: {
                const std::vector<Npc*> villagers = stage.server.FindAll<Npc>();
                return Ref<Object>(Pick(villagers)->object());
            }
            default: {
                const std::vector<Player*> players = Online();
                return Ref<Object>(Pick(players)->object());
            }
        }
    }

    // Writes one value of the type, or says that the harness does not know the type.
    bool PutDrawn(Writer& writer, const std::type_info& type, Player& player) {
        if (type == typeid(int32_t)) {
            writer.Put(DrawIndex(player));
        } else if (type == typeid(int64_t)) {
            writer.Put(DrawGold(player));
        } else if (type == typeid(float)) {
            writer.Put(DrawFloat());
        } else if (type == typeid(bool)) {
            writer.Put(Chance(0.5));
        } else if (type == typeid(std::string)) {
            writer.Put(DrawText());
        } else if (type == typeid(Vec2)) {
            writer.Put(DrawPlace(player));
        } else if (type == typeid(Ref<Object>)) {
            if (!goneNetIds.empty() && Chance(0.15)) {
                writer.Put(Pick(goneNetIds));  // a link to what has gone
            } else {
                writer.Put(DrawObject(player));
            }
        } else if (type == typeid(Attribute)) {
            writer.Put(static_cast<Attribute>(Roll(5) - 1));
        } else if (type == typeid(Quest)) {
            Quest quest;
            if (player.quests && !player.quests->quests.empty() && Chance(0.7)) {
                quest = player.quests->quests[Roll(player.quests->quests.size())];
            }
            writer.Put(quest);
        } else if (type == typeid(Buff)) {
            Buff buff;
            if (player.skills && !player.skills->buffs.empty() && Chance(0.7)) {
                buff = player.skills->buffs[Roll(player.skills->buffs.size())];
            }
            writer.Put(buff);
        } else if (type == typeid(std::vector<int32_t>)) {
            std::vector<int32_t> indices(Chance(0.05) ? 5000 : Roll(6));
            for (int32_t& index : indices) index = DrawIndex(player);
            writer.Put(indices);
        } else {
            return false;
        }
        return true;
    }

    // --- what a command changed -----------------------------------------------------------------------------------

    // Everything each player's components would send a newcomer, and where they stand.
    std::vector<uint8_t> Snapshot() {
        Writer writer;
        for (Player* player : Online()) {
            for (Component* component : player->object().components()) {
                if (auto* replicated = dynamic_cast<Replicated*>(component)) replicated->OnSerialize(writer, true);
            }
            writer.Put(player->position());
        }
        writer.Put(database().connection().Scalar<int64_t>(
            "SELECT count(*) * 1000003 + count(buyer) * 1009 + coalesce(sum(amount), 0) FROM auction"));
        return {writer.bytes().begin(), writer.bytes().end()};
    }

    std::vector<std::pair<Replicated*, RemoteCall*>> CommandsOf(Player& player) {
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

    std::vector<uint8_t> before;  // the state before the next command

    // What each trader had on the table when it locked: goods by template, and gold. A handover must move exactly
    // that, whatever was done to the bag or to the offer since.
    struct Offer {
        std::map<std::string, int64_t> goods;
        int64_t gold = 0;
    };
    std::map<const Player*, Offer> locked;

    static std::map<std::string, int64_t> Bag(const Player& player) {
        std::map<std::string, int64_t> goods;
        for (const ItemSlot& slot : player.inventory->slots) {
            if (slot.amount > 0) goods[slot.item.name()] += slot.amount;
        }
        return goods;
    }

    void WatchLocks() {
        for (Player* player : Online()) {
            const PlayerTrading& trading = *player->trading;
            if (trading.state.value() == TradingState::Free) {
                locked.erase(player);
            } else if (!locked.contains(player)) {
                Offer& offer = locked[player];
                offer.gold = trading.offerGold.value();
                for (const int32_t index : trading.offerItems) {
                    if (!player->inventory->slots.Has(index)) continue;
                    const ItemSlot& slot = player->inventory->slots[index];
                    if (slot.amount > 0) offer.goods[slot.item.name()] += slot.amount;
                }
            }
        }
    }

    // After an accept that handed goods over: each side gained what the other locked and lost what it locked.
    int64_t handovers = 0;
    void CheckHandover(const Player& one, const Player& other, const std::map<std::string, int64_t>& bagBefore,
                       int64_t goldBefore) {
        ++handovers;
        if (!locked.contains(&one) || !locked.contains(&other)) {
            return Break(fmt::format("{} and {} exchanged without both locking", one.name(), other.name()));
        }
        std::map<std::string, int64_t> expected = bagBefore;
        for (const auto& [name, amount] : locked[&one].goods) expected[name] -= amount;
        for (const auto& [name, amount] : locked[&other].goods) expected[name] += amount;
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        if (Bag(one) != expected) {
            Break(fmt::format("{}'s bag after the trade with {} is not what both locked", one.name(), other.name()));
        }
        const int64_t gold = goldBefore - locked[&one].gold + locked[&other].gold * 19 / 20;
        if (one.gold() != gold) {
            Break(fmt::format("{} has {} gold after the trade, not the {} that was locked", one.name(), one.gold(),
                              gold));
        }
    }

    // Runs the command on the server, counts it and tells whether it changed anything.
    void Dispatch(Seat& seat, const Replicated& owner, RemoteCall& call, std::span<const uint8_t> bytes) {
        // A second accept is where goods change hands: what both bags held before it is kept for the check.
        Ref<Player> partner = seat.player->target.As<Player>();
        const bool accept = call.name() == "CmdAcceptOffer" && partner && partner->trading;
        const auto ourBag = Bag(*seat.player);
        const auto theirBag = accept ? Bag(*partner) : std::map<std::string, int64_t>{};
        const int64_t ourGold = seat.player->gold();
        const int64_t theirGold = accept ? partner->gold() : 0;
        const Ref<Player> us = seat.player;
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
        if (after != before) ++tally.tookEffect;
        before = std::move(after);
        if (accept && us && partner &&
            (Bag(*us) != ourBag || us->gold() != ourGold || Bag(*partner) != theirBag ||
             partner->gold() != theirGold)) {
            CheckHandover(*us, *partner, ourBag, ourGold);
            CheckHandover(*partner, *us, theirBag, theirGold);
        }
        WatchLocks();
        if (threw && withEvents) {
            StandUp(seat, true);
            before = Snapshot();
        }
    }

    // Most commands are given a target that suits some service first, as a player clicks one before using it.
    void Aim(Player& player) {
        const int roll = Roll(10);
        if (roll < 4) {
            const std::vector<Npc*> villagers = stage.server.FindAll<Npc>();
            player.target = Ref<Entity>(*Pick(villagers));
        } else if (roll < 7) {
            std::vector<Player*> others = Online();
            std::erase(others, &player);
            if (!others.empty()) player.target = Ref<Entity>(*Pick(others));
        }
    }

    // One command of the player's, chosen among all that its components list.
    void SendOne(Seat& seat) {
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

    // A command with the arguments a well-behaved client gives it.
    template <class... Args>
    void Send(Seat& seat, std::string_view component, std::string_view name, const Args&... values) {
        if (!seat.player) return;
        for (const auto& [owner, call] : CommandsOf(*seat.player)) {
            if (owner->type().name != component || call->name() != name) continue;
            Writer arguments;
            arguments.Put(values...);
            return Dispatch(seat, *owner, *call, arguments.bytes());
        }
    }

    // --- errands: what honest clients do, step by step, among the hostile commands ---------------------------------

    struct Step {
        int wait;  // frames before it
        std::function<void()> run;
    };
    std::deque<Step> errand;
    std::set<Seat*> busy;  // seats on an errand send fewer hostile commands, or it would seldom finish

    int TradableSlot(const Seat& seat) {
        if (!seat.player) return -1;
        std::vector<int> found;
        const PlayerInventory& bag = *seat.player->inventory;
        for (int i = 0; i < bag.slots.size(); ++i) {
            const ItemSlot& slot = bag.slots[i];
            if (slot.amount > 0 && !slot.isLock && slot.item.hash.asset() && slot.item.tradable() &&
                !slot.item.islock) {
                found.push_back(i);
            }
        }
        return found.empty() ? -1 : Pick(found);
    }

    int EmptySlot(const Seat& seat) {
        const PlayerInventory& bag = *seat.player->inventory;
        for (int i = 0; i < bag.slots.size(); ++i) {
            if (bag.slots[i].amount == 0) return i;
        }
        return Roll(bag.slots.size());
    }

    // Between the accepts, half the time a trader tries to change what the partner has just accepted.
    void Cheat(Seat& seat) {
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

    void PlanErrand() {
        if (table.size() < 2) return;
        const int first = Roll(static_cast<int>(table.size()));
        const int second = (first + 1 + Roll(static_cast<int>(table.size()) - 1)) % static_cast<int>(table.size());
        Seat& a = table[first];
        Seat& b = table[second];
        if (!a.player || !b.player) return;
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
                    {1,
                     [&a, &b, this, target, slot, buyShown] {
                         Send(a, "PlayerTrading", "CmdLockOffer"), Send(b, "PlayerTrading", "CmdLockOffer");
                     }},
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

    void RunErrand() {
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

    // --- what happens between commands ----------------------------------------------------------------------------

    void Happen() {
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

    // --- the rules ------------------------------------------------------------------------------------------------

    void Break(const std::string& rule) {
        if (failure.empty()) failure = fmt::format("frame {}: {}", frame, rule);
    }

    void CheckSlots(const Player& player, std::string_view where, const SyncList<ItemSlot>& slots) {
        for (int i = 0; i < slots.size(); ++i) {
            const ItemSlot& slot = slots[i];
            if (slot.amount < 0) Break(fmt::format("{} {} slot {} holds {}", player.name(), where, i, slot.amount));
            if (slot.amount <= 0) continue;
            const ScriptableItem* data = slot.item.hash.asset();
            if (!data) {
                Break(fmt::format("{} {} slot {} holds an unknown item", player.name(), where, i));
            } else if (slot.amount > std::max(1, data->maxStack)) {
                Break(fmt::format("{} {} slot {} holds {} of {}, more than a stack of {}", player.name(), where, i,
                                  slot.amount, data->name(), data->maxStack));
            }
        }
    }

    // Every reservation of a bag slot, by whatever feature made it.
    std::vector<int32_t> Reserved(Player& player) {
        std::vector<int32_t> reserved{player.inventory->playerShop.value(), player.inventory->autoItem.value()};
        if (const auto* gem = player.object().Get<PlayerGem>()) {
            reserved.push_back(gem->gemIndices.value());
            reserved.push_back(gem->pearlIndices.value());
        }
        if (const auto* rarity = player.object().Get<PlayerRarityUpgrade>()) {
            reserved.push_back(rarity->equipmentIndices.value());
        }
        if (player.upgrade)
            reserved.insert(reserved.end(), player.upgrade->upgradeIndices.begin(),
                            player.upgrade->upgradeIndices.end());
        if (player.shop) reserved.insert(reserved.end(), player.shop->saleItems.begin(), player.shop->saleItems.end());
        return reserved;
    }

    std::map<std::string, double> tradingAlone;  // since when a player has traded with nobody

    void CheckRules() {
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
            for (int i = 0; i < player->inventory->slots.size(); ++i) {
                if (player->inventory->slots[i].isLock && std::ranges::find(reserved, i) == reserved.end()) {
                    Break(fmt::format("{} bag slot {} is reserved by nothing", player->name(), i));
                }
            }
            // A trade whose partner has gone is over within a moment.
            const bool alone = player->state() == EntityState::trading && !player->trading->FindPlayerFromInvitation();
            if (!alone) {
                tradingAlone.erase(player->name());
            } else if (!tradingAlone.contains(player->name())) {
                tradingAlone[player->name()] = stage.server.now();
            } else if (stage.server.now() - tradingAlone[player->name()] > 2) {
                Break(fmt::format("{} still trades with nobody", player->name()));
            }
        }
    }

    // At the end nobody is left in a state that ordinary play cannot leave: back to life and to standing.
    void CheckNobodyStuck() {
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
        for (Player* player : Online()) {
            if (player->state() != EntityState::idle && player->state() != EntityState::moving) {
                Break(fmt::format("{} is stuck in {}", player->name(), player->state()));
            }
        }
    }

    // --- a run ----------------------------------------------------------------------------------------------------

    void RunCommands(int64_t count) {
        before = Snapshot();
        while (commandsSent < count && failure.empty()) {
            RunErrand();
            for (Seat& seat : table) {
                const int hostile = busy.contains(&seat) ? static_cast<int>(Chance(0.2)) : movingOnly ? 2 : perFrame;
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

    std::string Report() const {
        std::string report = fmt::format("{:<58} {:>9} {:>9} {:>7}\n", "command", "sent", "effect", "threw");
        for (const auto& [name, tally] : tallies) {
            report += fmt::format("{:<58} {:>9} {:>9} {:>7}  {}\n", name, tally.sent, tally.tookEffect, tally.threw,
                                  tally.why.substr(0, 80));
        }
        for (const auto& [line, count] : errors) report += fmt::format("logged {} times: {}\n", count, line);
        return report;
    }

    // Every item by template, and every gold piece, that the players and the store hold.
    struct Holdings {
        std::map<std::string, int64_t> items;
        int64_t gold = 0;
    };

    Holdings Count() {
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
            if (!row.buyer) {
                held.items[row.item] += row.amount;
            } else {
                held.gold += row.price;  // waiting for its seller; the fee comes off when it is collected
            }
        }
        return held;
    }
};

TEST_F(HostilePlayers, NoCommandBreaksTheRules) {
    Gather();
    if (HasFatalFailure()) return;
    RunCommands(CommandsToSend(5000));
    if (failure.empty()) CheckNobodyStuck();
    std::cout << Report();
    EXPECT_EQ(failure, "");
    int64_t commands = 0;
    for (const auto& [name, tally] : tallies) commands += tally.sent;
    std::cout << commands << " commands in " << frame << " frames, " << refusedLogins << " logins refused, "
              << onlineFrames << " player frames\n";
}

TEST_F(HostilePlayers, MovingGoodsAboutKeepsEveryItemAndNoGoldAppears) {
    Gather();
    if (HasFatalFailure()) return;
    movingOnly = true;
    withEvents = false;
    const Holdings before = Count();
    RunCommands(CommandsToSend(10000));
    const Holdings after = Count();
    std::cout << Report();
    EXPECT_EQ(failure, "");
    for (const auto& [name, amount] : before.items) {
        EXPECT_EQ(after.items.contains(name) ? after.items.at(name) : 0, amount) << name;
    }
    for (const auto& [name, amount] : after.items) EXPECT_TRUE(before.items.contains(name)) << name << " appeared";
    EXPECT_LE(after.gold, before.gold) << "gold was made";
    std::cout << handovers / 2 << " handovers\n";
    std::cout << "gold " << before.gold << " -> " << after.gold << " (fees " << before.gold - after.gold << ")\n";
}

}  // namespace
}  // namespace qinglan
