// The real server is killed outright, at moments drawn at random, while two players hand marked swords to each other
// by trade, stall and auction, redeem coupons, are paid orders and log out and in again. After every kill the file
// must read as sound, every sword must be in exactly one place, and every coupon and order must have paid exactly
// once. QINGLAN_CRASH_KILLS sets how many kills (10 by default) and QINGLAN_CRASH_SEED the draw.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "economy/auction/PlayerAuction.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "items/PlayerInventory.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "platform/replication/Network.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/scene/World.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/FreePort.h"
#include "support/Places.h"
#include "support/Program.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;

constexpr auto markedItem = "钢剑";
constexpr auto couponItem = "小红药";
// Each sword carries a mark in summonedExperience, 1 to 6 for the first player and 7 to 12 for the
// second, which tells swords of the same name apart in the file.
constexpr int marksEach = 6;
const std::array<std::string, 2> accounts = {"crash_a", "crash_b"};
const std::array<std::string, 2> names = {"甲士", "乙士"};

int EnvOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// A client of the shipped content in this process, on the real transport in real time.
class Client {
public:
    // The client is given the version that the server program printed, and a data folder of its
    // own. The handler below captures this object, so a Client must stay at one address; CrashRun
    // keeps it as a local or behind a unique_ptr.
    Client(const std::shared_ptr<const Content>& content, const std::string& version, uint16_t port)
        : world({.content = content, .application = {version, folder.path()}, .log = [](LogLevel, const auto&) {}}) {
        Network::Of(world).transport = std::make_shared<EnetTransport>();
        Network::Of(world).portOverride = port;
        world.AddScene("Main");
        Network::Of(world).client.handlers.Add<RegistrationReplyMsgtoClient>(
            [this](Connection&, const RegistrationReplyMsgtoClient&) { registered = true; }, Access::Anyone);
    }

    NetworkManagerMMO& manager() { return *NetworkManagerMMO::singleton(world); }
    Player* me() { return Player::localPlayer(world).get(); }

    // Finds this client's own copy of a player, or null while that player is not online here. The
    // other client's world holds a different object for the same player, so each side looks up its
    // partner for itself.
    Player* Seen(const std::string& name) {
        const auto& online = Player::onlinePlayers(world);
        const auto found = online.find(name);
        return found == online.end() ? nullptr : found->second.get();
    }

    // The bag slot that holds the marked sword, or -1.
    int MarkedSlot() {
        if (!me()) return -1;
        const auto& slots = me()->inventory->slots;
        for (int i = 0; i < slots.size(); ++i) {
            // A locked sword is passed over here but still counted by Marks, so a client can hold
            // swords and have no slot to offer.
            if (slots[i].amount > 0 && slots[i].item.name() == markedItem && !slots[i].isLock) return i;
        }
        return -1;
    }

    int Count(std::string_view item) {
        int held = 0;
        if (me()) {
            for (const ItemSlot& slot : me()->inventory->slots)
                held += slot.amount > 0 && slot.item.name() == item ? slot.amount : 0;
        }
        return held;
    }
    int Marks() { return Count(markedItem); }

    // The folder is declared before the world because the world is built with its path and must be
    // destroyed first.
    TemporaryFolder folder;
    World world;
    bool registered = false;
};

class CrashRun {
public:
    CrashRun() : content(LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}})) {
        Program program{{"--version"}};
        program.Wait();
        version = program.output();
        // Keeps what stands between the first space and the end of the first line: "name 1.2"
        // followed by more lines becomes "1.2". Without a space, npos + 1 wraps to 0 and the first
        // line stays whole.
        version = version.substr(version.find(' ') + 1);
        version = version.substr(0, version.find('\n'));
    }

    std::vector<std::string> Flags() const {
        return {"--server", "--port", std::to_string(port), "--data-dir", data.path()};
    }
    std::string File() const { return (data.path() / "Database.sqlite").string(); }

    // Thrown out of whatever the players were doing when the server died.
    struct Killed {};

    // Steps the clients until `done` or the time is up; throws Killed once the server is gone.
    bool Pump(std::vector<Client*> clients, const std::function<bool()>& done, double seconds = 3) {
        // The condition is looked at first, so a wait for something already true returns without a
        // step, even after the kill. Each round sleeps 5 ms and moves the clients on by the same 5
        // ms, which keeps their time close to the server's real time. A condition that never holds
        // makes this a plain pause, as in the calls with 0.1 or 0.3 seconds, whose result is not
        // used.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (killed) throw Killed{};
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
            for (Client* client : clients) client->world.Step(0.005);
        }
        return true;
    }

    // Brings a client into the world, and with create set first registers the account and later
    // makes the character. Each stage waits for its sign of success before the next begins, and
    // one that times out returns false. The client may then be left half way, so Life looks at
    // me() before it plays on.
    bool Enter(Client& client, int who, bool create) {
        auto& auth = *client.manager().auth;
        if (create) {
            client.manager().StartProbe();
            if (!Pump(
                    {&client}, [&] { return Network::Of(client.world).client.isConnected(); }, 10))
                return false;
            Network::Of(client.world).client.Send(RegistrationMsg{accounts[who], "secret", ""});
            if (!Pump({&client}, [&] { return client.registered; })) return false;
            client.manager().StopClient();
        }
        auth.loginAccount = accounts[who];
        auth.loginPassword = "secret";
        client.manager().StartClient();
        if (!Pump(
                {&client}, [&] { return client.manager().state == NetworkState::Lobby; }, 10))
            return false;
        if (create) {
            Network::Of(client.world).client.Send(CharacterCreateMsg{names[who], 0});
            // The list must have arrived first, because the selection below goes by index, and 0
            // is the one character of the account.
            if (!Pump({&client}, [&] { return !client.manager().charactersAvailableMsg.characters.empty(); })) {
                return false;
            }
        }
        Network::Of(client.world).client.Ready();
        Network::Of(client.world).client.Send(CharacterSelectMsg{0});
        return Pump(
            {&client}, [&] { return client.manager().state == NetworkState::World && client.me(); }, 10);
    }

    // The giver hands a sword to the taker in a trade, at its stall, or through the auction hall.
    void Trade(Client& giver, Client& taker, int g, int t) {
        // Giver and taker must each see the other in their own world. A turn that finds no free
        // sword or no partner does nothing, which is no failure: the test judges the file, not the
        // number of handovers.
        const int slot = giver.MarkedSlot();
        Player* other = giver.Seen(names[t]);
        Player* back = taker.Seen(names[g]);
        if (slot < 0 || !other || !back) return;
        // Face to face: the two may have come in at different gates.
        if (Distance(giver.me()->position(), other->position()) > 1.5f) {
            giver.me()->movement->Navigate(other->position(), 0.5f);
            Pump(
                {&giver, &taker}, [&] { return Distance(giver.me()->position(), other->position()) <= 1.5f; }, 8);
        }
        // Both target each other before the request. The commands travel over two connections, and
        // the short pause gives the server time to take in both.
        giver.me()->CmdSetTarget(Ref<Object>(other->object()));
        taker.me()->CmdSetTarget(Ref<Object>(back->object()));
        Pump(
            {&giver, &taker}, [] { return false; }, 0.1);
        giver.me()->trading->CmdSendRequest();
        Pump({&giver, &taker}, [&] { return taker.me()->trading->requestFrom.value() == names[g]; });
        taker.me()->trading->CmdAcceptRequest();
        if (!Pump({&giver, &taker}, [&] {
                return giver.me()->state() == EntityState::trading && taker.me()->state() == EntityState::trading;
            })) {
            giver.me()->trading->CmdCancel();
            return;
        }
        const int before = taker.Marks();
        giver.me()->trading->CmdOfferItem(slot, 0);
        taker.me()->trading->CmdOfferGold(10);
        Pump({&giver, &taker}, [&] { return giver.me()->trading->offerItems[0] == slot; });
        giver.me()->trading->CmdLockOffer();
        taker.me()->trading->CmdLockOffer();
        Pump({&giver, &taker}, [&] {
            return giver.me()->trading->state.value() == TradingState::Locked &&
                   taker.me()->trading->state.value() == TradingState::Locked;
        });
        // The taker accepts first and the giver only after waiting for that acceptance to show, so
        // it is the giver's accept that should complete the trade, and the giver's change of state
        // ends the last wait.
        taker.me()->trading->CmdAcceptOffer();
        Pump({&giver, &taker}, [&] { return taker.me()->trading->state.value() == TradingState::Accepted; });
        giver.me()->trading->CmdAcceptOffer();
        Pump({&giver, &taker}, [&] { return giver.me()->state() != EntityState::trading; });
        if (giver.me()->state() == EntityState::trading) giver.me()->trading->CmdCancel();
        if (taker.Marks() > before) ++done["trade"];
    }

    void Stall(Client& seller, Client& buyer, int s) {
        const int slot = seller.MarkedSlot();
        Player* stall = buyer.Seen(names[s]);
        if (slot < 0 || !stall) return;
        seller.me()->inventory->CmdOfferItem(slot);
        Pump({&seller, &buyer}, [&] { return seller.me()->inventory->playerShop.value() == slot; });
        seller.me()->shop->CmdAddItem(slot, 5, "摊");
        // The wait looks at the buyer's copy of the stall, since the purchase below reads the item
        // and the price from that copy.
        if (!Pump({&seller, &buyer}, [&] { return stall->shop->Rows() > 0; })) return;
        buyer.me()->CmdSetTarget(Ref<Object>(stall->object()));
        Pump(
            {&seller, &buyer}, [] { return false; }, 0.1);
        const int before = buyer.Marks();
        buyer.me()->shop->CmdBuyItem(0, stall->shop->saleItems[0], stall->shop->saleGold[0]);
        if (Pump({&seller, &buyer}, [&] { return buyer.Marks() > before; })) ++done["stall"];
        if (seller.me()->shop->Rows() > 0) seller.me()->shop->CmdClearItem(0);
    }

    void Auction(Client& seller, Client& buyer) {
        const int slot = seller.MarkedSlot();
        if (slot < 0) return;
        seller.me()->inventory->CmdOfferItem(slot);
        Pump({&seller, &buyer}, [&] { return seller.me()->inventory->playerShop.value() == slot; });
        seller.me()->auction->CmdAddAuctionItem(slot, 7);
        Pump({&seller, &buyer}, [&] { return seller.me()->inventory->slots[slot].amount == 0; });
        buyer.me()->auction->CmdLoadAuctionItem(0);
        PlayerAuction& hall = *buyer.me()->auction;
        if (Pump({&seller, &buyer}, [&] { return !hall.auctionItems.empty(); })) {
            const int before = buyer.Marks();
            // Buys the first listing of the page, which may be a sword left from an earlier turn;
            // any sword that arrives counts as a completed sale.
            buyer.me()->auction->BuyAuctionItem(hall.auctionItems[0].id);
            if (Pump({&seller, &buyer}, [&] { return buyer.Marks() > before; })) ++done["auction"];
        }
        // The seller takes its gold for what sold, or its sword back.
        PlayerAuction& own = *seller.me()->auction;
        seller.me()->auction->CmdLoadMyAuctionItem(0);
        if (Pump({&seller, &buyer}, [&] { return !own.auctionItems.empty(); })) {
            seller.me()->auction->BuyAuctionItem(own.auctionItems[0].id);
            Pump(
                {&seller, &buyer}, [] { return false; }, 0.2);
        }
    }

    // What the file holds after the kill: it must be sound, and every sword, coupon and order accounted for once.
    void CheckFile(int kill) {
        // Write access lets SQLite first recover a journal that the killed server left behind, as
        // a restarted server would.
        SQLite::Database file(File(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(file.execAndGet("PRAGMA integrity_check").getString(), "ok") << "after kill " << kill;
        for (int mark = 1; mark <= 2 * marksEach; ++mark) {
            // The four counts must add up to 1: 0 means a lost sword, 2 a copied one. A listing
            // with a buyer is left out, because that sword has already gone to the buyer and the
            // row remains only until the seller collects the price.
            SQLite::Statement count(file, R"(
                SELECT (SELECT count(*) FROM character_inventory WHERE name = ?1 AND summonedExperience = ?2)
                     + (SELECT count(*) FROM character_equipment WHERE name = ?1 AND summonedExperience = ?2)
                     + (SELECT count(*) FROM character_storage WHERE name = ?1 AND summonedExperience = ?2)
                     + (SELECT count(*) FROM auction WHERE item = ?1 AND summonedExperience = ?2 AND buyer IS NULL))");
            count.bind(1, markedItem);
            count.bind(2, mark);
            count.executeStep();
            EXPECT_EQ(count.getColumn(0).getInt(), 1) << "sword " << mark << " after kill " << kill;
        }
        for (int who = 0; who < 2; ++who) {
            // Reads four numbers for one character: coupons redeemed, potions held, coins of
            // processed orders, and coins held. Subtracting the values noted in Prepare leaves
            // what the lives have paid. If kills 1 and 3 both credited their orders, the second
            // player has 101 + 103 = 204 coins more than at the start. A coupon paid twice would
            // leave one potion too many.
            SQLite::Statement coupons(file, R"(
                SELECT (SELECT count(*) FROM coupon WHERE character = ?1),
                       (SELECT coalesce(sum(amount), 0) FROM character_inventory WHERE character = ?1 AND name = ?2),
                       (SELECT coalesce(sum(coins), 0) FROM character_orders WHERE character = ?1 AND processed = 1),
                       (SELECT coins FROM characters WHERE name = ?1))");
            coupons.bind(1, names[who]);
            coupons.bind(2, couponItem);
            coupons.executeStep();
            EXPECT_EQ(coupons.getColumn(0).getInt(), coupons.getColumn(1).getInt() - potionsAtStart[who])
                << names[who] << "'s coupons after kill " << kill;
            EXPECT_EQ(coupons.getColumn(2).getInt64(), coupons.getColumn(3).getInt64() - coinsAtStart[who])
                << names[who] << "'s orders after kill " << kill;
        }
        redeemed = file.execAndGet("SELECT count(*) FROM coupon WHERE character != ''").getInt();
        credited = file.execAndGet("SELECT count(*) FROM character_orders WHERE processed = 1").getInt();
    }

    // Both characters made, then given their swords and gold while the server is down.
    void Prepare() {
        {
            Program server{Flags()};
            ASSERT_TRUE(server.WaitForOutput("server started")) << server.output();
            for (int who = 0; who < 2; ++who) {
                Client client(content, version, port);
                ASSERT_TRUE(Enter(client, who, true)) << server.output();
                client.manager().StopClient();
                Pump(
                    {&client}, [] { return false; }, 0.3);
            }
            // The server has to exit before the file is edited, or its own saves could overwrite
            // the swords and the gold.
            server.Signal(SIGTERM);
            ASSERT_EQ(server.Wait(), 0) << server.output();
        }
        SQLite::Database file(File(), SQLite::OPEN_READWRITE);
        for (int who = 0; who < 2; ++who) {
            // The swords go behind the highest slot in use: with slots up to 4 taken they start at
            // 5, and an empty bag gives −1 + 1 = 0.
            SQLite::Statement free(file, "SELECT coalesce(max(slot), -1) FROM character_inventory WHERE character = ?");
            free.bind(1, names[who]);
            free.executeStep();
            const int first = free.getColumn(0).getInt() + 1;
            for (int i = 0; i < marksEach; ++i) {
                SQLite::Statement give(file,
                                       "INSERT INTO character_inventory (character, slot, name, amount, "
                                       "summonedExperience) VALUES (?, ?, ?, 1, ?)");
                give.bind(1, names[who]);
                give.bind(2, first + i);
                give.bind(3, markedItem);
                // For the second player, with who = 1, the marks run from 1 × 6 + 0 + 1 = 7 to 12,
                // so no two swords share one.
                give.bind(4, who * marksEach + i + 1);
                give.exec();
            }
            SQLite::Statement gold(file, "UPDATE characters SET gold = 100000 WHERE name = ?");
            gold.bind(1, names[who]);
            gold.exec();
            SQLite::Statement start(file, R"(
                SELECT (SELECT coalesce(sum(amount), 0) FROM character_inventory WHERE character = ?1 AND name = ?2),
                       (SELECT coins FROM characters WHERE name = ?1))");
            start.bind(1, names[who]);
            start.bind(2, couponItem);
            start.executeStep();
            potionsAtStart[who] = start.getColumn(0).getInt();
            coinsAtStart[who] = start.getColumn(1).getInt64();
        }
    }

    // One life of the server: it starts, the shop outside the game writes a coupon and an order, both players come
    // in and move swords until the kill, drawn somewhere from the start to a few seconds into play.
    void Life(int kill, std::mt19937& draw) {
        Program server{Flags()};
        ASSERT_TRUE(server.WaitForOutput("server started")) << server.output();
        {
            // This connection writes while the server is running on the same file, so it waits up
            // to 5,000 ms for a lock. The block closes it before play begins.
            SQLite::Database file(File(), SQLite::OPEN_READWRITE, 5000);
            SQLite::Statement coupon(file, "INSERT INTO coupon (key, item, character) VALUES (?, ?, '')");
            coupon.bind(1, "CRASH-" + std::to_string(kill));
            coupon.bind(2, couponItem);
            coupon.exec();
            SQLite::Statement order(file,
                                    "INSERT INTO character_orders (character, coins, processed) VALUES (?, ?, 0)");
            order.bind(1, names[kill % 2]);
            order.bind(2, 100 + kill);
            order.exec();
        }
        // Cleared before the thread starts, because it is still true after an earlier life and
        // Pump would throw at once.
        killed = false;
        const int delay = std::uniform_int_distribution<int>(200, 9000)(draw);
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            // The signal goes out before the flag is set, so whoever sees the flag knows that the
            // kill has been sent.
            server.Signal(SIGKILL);
            killed = true;
        });

        std::array<std::unique_ptr<Client>, 2> clients;
        // Killed is the normal way out and is swallowed below; another standard exception is
        // recorded as a failure. Both paths come on to the join, which must run because a
        // std::thread destroyed while joinable ends the process.
        try {
            // A kill during entry can leave a client empty, but killed then stays true, and the
            // loop below, which dereferences both, does not start.
            for (int who = 0; who < 2 && !killed; ++who) {
                clients[who] = std::make_unique<Client>(content, version, port);
                Enter(*clients[who], who, false);
            }
            bool couponPaid = false;
            while (!killed) {
                const int g = std::uniform_int_distribution<int>(0, 1)(draw);
                Client& giver = *clients[g];
                Client& taker = *clients[1 - g];
                if (!giver.me() || !taker.me()) break;
                // Each turn lets the world move on, or an action that cannot start yet would never see it can.
                Pump(
                    {&giver, &taker}, [] { return false; }, 0.05);
                switch (std::uniform_int_distribution<int>(0, 4)(draw)) {
                    case 0: Trade(giver, taker, g, 1 - g); break;
                    case 1: Stall(giver, taker, g); break;
                    case 2: Auction(giver, taker); break;
                    case 3:
                        // Tried until it pays: an action at the auction hall a moment before holds it back.
                        if (!couponPaid) {
                            // One more potion in the bag is the sign that the coupon was paid, and
                            // after that its key is not sent again in this life.
                            const int before = giver.Count(couponItem);
                            giver.me()->itemMall->CmdEnterCoupon("CRASH-" + std::to_string(kill));
                            couponPaid = Pump(
                                {&giver, &taker}, [&] { return giver.Count(couponItem) > before; }, 1);
                            if (couponPaid) ++done["coupon"];
                        }
                        break;
                    default:
                        // Out and in again: leaving saves it.
                        giver.manager().StopClient();
                        Pump(
                            {&giver, &taker}, [] { return false; }, 0.3);
                        // This destroys the client that giver refers to, so from here on only
                        // clients[g] may be used.
                        clients[g] = std::make_unique<Client>(content, version, port);
                        if (Enter(*clients[g], g, false)) ++done["relog"];
                }
            }
        } catch (const Killed&) {
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
        killer.join();
        // A process ended by a signal is reported as the negative signal number, so a server that
        // crashed or exited by itself before the kill fails here.
        EXPECT_EQ(server.Wait(), -SIGKILL);
        CheckFile(kill);
    }

    std::shared_ptr<const Content> content;
    std::string version;
    TemporaryFolder data;
    uint16_t port = FreePort();
    std::atomic<bool> killed = false;
    std::array<int, 2> potionsAtStart{};
    std::array<int64_t, 2> coinsAtStart{};
    std::map<std::string, int> done;  // handovers and relogs that completed, by kind
    int redeemed = 0;
    int credited = 0;
};

TEST(Crash, AServerKilledAtAnyMomentLosesNoSwordCopiesNoneAndPaysEachCouponAndOrderOnce) {
    const int kills = EnvOr("QINGLAN_CRASH_KILLS", 10);
    // The seed fixes the sequence of random numbers, not the real time that the server and clients
    // take, so the same seed can still hit another moment. It is shown with a failure and in the
    // closing line.
    const int seed = EnvOr("QINGLAN_CRASH_SEED", static_cast<int>(std::random_device{}() % 100000));
    SCOPED_TRACE(fmt::format("QINGLAN_CRASH_SEED={}", seed));
    std::mt19937 draw(static_cast<uint32_t>(seed));
    CrashRun run;
    ASSERT_NO_FATAL_FAILURE(run.Prepare());
    for (int kill = 1; kill <= kills && !testing::Test::HasFailure(); ++kill) {
        ASSERT_NO_FATAL_FAILURE(run.Life(kill, draw));
    }
    // And the last file still opens to a server.
    Program server{run.Flags()};
    EXPECT_TRUE(server.WaitForOutput("server started")) << server.output();
    std::string counts;
    // Lists what completed in the order of the map's keys, for example " auction 3 stall 2". A
    // kind that never completed is absent, which shows that the run proved nothing about it.
    for (const auto& [what, times] : run.done) counts += fmt::format(" {} {}", what, times);
    RecordProperty("seed", seed);
    std::cout << fmt::format("seed {}, {} kills, coupons redeemed {}, orders credited {}, completed:{}\n", seed, kills,
                             run.redeemed, run.credited, counts);
}

}  // namespace
}  // namespace qinglan
