// The stage of the hostile players: characters of the shipped game beside every villager, the commands they send
// with drawn arguments, the honest errands among them, and the rules that every frame is checked against.
#pragma once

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
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/auction/PlayerAuction.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/gem/PlayerGem.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/EquipmentItem.h"
#include "items/GemItem.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "items/ScriptableItem.h"
#include "items/UsableItem.h"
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
#include "support/Shipped.h"
#include "support/Stage.h"

namespace qinglan::hostile {

inline int64_t CommandsToSend(int64_t fallback) {
    const char* set = std::getenv("HOSTILE_COMMANDS");
    return set ? std::atoll(set) : fallback;
}

// How often each command was sent, changed something, or was thrown out by its decoding or handler.
struct Tally {
    int64_t sent = 0;
    int64_t tookEffect = 0;
    int64_t threw = 0;
    int64_t later = 0;  // took effect only in the frames after it, as walking and gathering do
    std::string why;  // the first refusal that threw
};

// The commands that nothing in the shipped world can make take effect, and why: they are sent all the same.
inline const std::map<std::string_view, std::string_view>& Unreachable() {
    // Every command has a shipped item or setting that lets it act; one added without belongs here, with its reason.
    static const std::map<std::string_view, std::string_view> reasons;
    return reasons;
}

// HOSTILE_SEED draws another run; a broken rule names the seed it was drawn with.
inline uint64_t SeedToDraw() {
    const char* set = std::getenv("HOSTILE_SEED");
    return set ? std::strtoull(set, nullptr, 10) : 20261229;
}

// What moves goods about without making or spending them: the bag, the equipment, the storage, trades, stalls, the
// auction and the placing on benches. A command of these changes the owner of goods and never their number.
inline bool Moves(std::string_view component, std::string_view call) {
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

    Stage stage{ShippedContent(), "Main"};
    const uint64_t seed = SeedToDraw();
    std::mt19937_64 random{seed};
    std::vector<Seat> table;
    std::vector<Npc*> villagers;  // they stay for the whole run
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
    void KeepErrors(Peer& peer);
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
    void SitDown(Seat& seat);

    void StandUp(Seat& seat, bool abruptly);

    // Where the seat's player stands among the villagers, within reach of them and of the other players.
    Vec2 Place(const Seat& seat) const { return spot + Vec2{0.3f * static_cast<float>(&seat - table.data()), 0}; }

    // Everyone, and every service of the village, within reach of everyone else.
    void Gather();

    // A bag and a storage of everything that stacks and everything that does not, and gold enough to buy.
    void Seed(Player& player);

    std::vector<Player*> Online();

    // --- arguments ------------------------------------------------------------------------------------------------

    int32_t DrawIndex(Player& player);

    int64_t DrawGold(Player& player);

    float DrawFloat();

    Vec2 DrawPlace(Player& player);

    std::string DrawText();

    Ref<Object> DrawObject(Player& player);

    // Writes one value of the type, or says that the harness does not know the type.
    bool PutDrawn(Writer& writer, const std::type_info& type, Player& player);

    // --- what a command changed -----------------------------------------------------------------------------------

    // Everything each player's components would send a newcomer, and where they stand.
    std::vector<uint8_t> Snapshot();

    std::vector<std::pair<Replicated*, RemoteCall*>> CommandsOf(Player& player);

    std::vector<uint8_t> before;  // the state before the next command

    // What each trader had on the table when it locked: goods by template, and gold. A handover must move exactly
    // that, whatever was done to the bag or to the offer since.
    struct Offer {
        std::map<std::string, int64_t> goods;
        int64_t gold = 0;
    };
    std::map<const Player*, Offer> locked;

    static std::map<std::string, int64_t> Bag(const Player& player);

    void WatchLocks();

    // After an accept that handed goods over: each side gained what the other locked and lost what it locked.
    int64_t handovers = 0;
    void CheckHandover(const Player& one, const Player& other, const std::map<std::string, int64_t>& bagBefore,
                       int64_t goldBefore);

    // Runs the command on the server, counts it and tells whether it changed anything.
    void Dispatch(Seat& seat, const Replicated& owner, RemoteCall& call, std::span<const uint8_t> bytes);

    // Most commands are given a target that suits some service first, as a player clicks one before using it.
    void Aim(Player& player);

    // One command of the player's, chosen among all that its components list.
    void SendOne(Seat& seat);

    // A command with the arguments a well-behaved client gives it.
    template <class... Args>
    void Send(Seat& seat, std::string_view component, std::string_view name, const Args&... values) {
        if (!seat.player) return;
        for (const auto& [owner, call] : CommandsOf(*seat.player)) {
            if (owner->type().name != component || call->name() != name) continue;
            Writer arguments;
            arguments.Put(values...);
            before = Snapshot();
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

    int TradableSlot(const Seat& seat);

    int EmptySlot(const Seat& seat);

    // Between the accepts, half the time a trader tries to change what the partner has just accepted.
    void Cheat(Seat& seat);

    void PlanErrand();

    // --- honest uses: each command with the setting and the arguments that make it take effect ---------------------

    std::map<std::string, std::function<void(Seat&, Seat&)>> uses;  // by command, given its seat and a partner's
    std::map<std::string, std::function<void(Seat&, Seat&)>> movingUses;  // the same, moving goods only
    size_t nextUse = 0;
    std::deque<Step> honest;  // the rest of the honest use under way
    Seat* honestSeat = nullptr;  // whose it is; that seat sends nothing else meanwhile
    Seat* honestPartner = nullptr;  // a partner that the use needs to itself, as a trade does
    std::string honestCommand;
    std::set<int> putDown;  // bag slots that it has filled
    int guildsMade = 0;
    int linesSaid = 0;

    void PlanHonestUse();
    void RunHonestUse();
    void Then(int frames, std::function<void()> run);
    void Watch(int frames, const std::string& command, std::function<bool()> effect);
    void DescribeUses();
    void DescribeMovingUses();
    void DescribeBodyUses();
    void DescribeBagUses();
    void DescribeBenchUses();
    void DescribeGatheringUses();
    void DescribeSocialUses();
    void DescribeServiceUses();
    int Put(Player& player, const ScriptableItem& data, int32_t amount);
    int Free(Player& player, int besides);
    const ScriptableItem* Stackable();
    Npc* Villager(Ref<NpcOffer> Npc::*offer);
    void Face(Player& player, Ref<NpcOffer> Npc::*offer);
    void LeaveGuild(Player& player);
    void MakeGuild(Player& leader, Player* member);
    void LeaveParty(Player& player);
    void MakeParty(Player& master, Player& member);
    Monster* Corpse(Player& player);
    GatheringPlace* AtPlace(Seat& seat, bool fish);
    void BuyAtStall(Seat& buyer, Seat& seller);

    void RunErrand();

    // --- what happens between commands ----------------------------------------------------------------------------

    void Happen();

    // --- the rules ------------------------------------------------------------------------------------------------

    void Break(const std::string& rule) {
        if (failure.empty()) failure = fmt::format("frame {} (seed {}): {}", frame, seed, rule);
    }

    void CheckSlots(const Player& player, std::string_view where, const SyncList<ItemSlot>& slots);

    // Every reservation of a bag slot, by whatever feature made it.
    std::vector<int32_t> Reserved(Player& player);

    std::map<std::string, double> tradingAlone;  // since when a player has traded with nobody

    void CheckRules();

    // At the end nobody is left in a state that ordinary play cannot leave: back to life and to standing.
    void CheckNobodyStuck();

    // --- a run ----------------------------------------------------------------------------------------------------

    void RunCommands(int64_t count);

    // The commands that never took effect and have no reason to give for it.
    std::vector<std::string> Unexplained() const;

    std::string Report() const;

    // Every item by template, and every gold piece, that the players and the store hold.
    struct Holdings {
        std::map<std::string, int64_t> items;
        int64_t gold = 0;
    };

    Holdings Count();
};

}  // namespace qinglan::hostile
