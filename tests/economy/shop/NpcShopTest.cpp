// A merchant who keeps a gold shop, an honor shop, a reviver's counter and a teleporter's gate, and a customer with a
// small bag. Every purchase is checked by its worked numbers: what leaves the customer is exactly the price.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/CoreTypes.h"
#include "core/entity/EntityWorld.h"
#include "core/entity/Npc.h"
#include "core/pets/Mount.h"
#include "economy/EconomyTypes.h"
#include "economy/services/NpcServices.h"
#include "economy/services/PlayerNpcRevive.h"
#include "economy/services/PlayerNpcTeleport.h"
#include "economy/shop/NpcShops.h"
#include "economy/shop/PlayerNpcTrading.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "items/TestCreatures.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Puts a customer with a four-slot bag next to a merchant, sends purchase, sale, revive and
// teleport commands from the client's copies of her components, and after the stage settles
// compares gold, bag and recorded warps on the server. The commands act on the customer's current
// target and state, so the fixture sets the target before anything is sent and the refusal tests
// disturb one condition at a time. Two further tests need no stage: one works on a bare
// teleporter, the other on content that must fail to load.
TypeRegistry ShopTypes() {
    TypeRegistry types;
    AddCoreTypes(types);
    AddItemTypes(types);
    AddEconomyTypes(types);
    types.Add<NetworkManager, NetworkIdentity, CircleCollider, TestPlayer, entitytest::Walker>();
    return types;
}

std::shared_ptr<const Content> ShopContent() {
    const TypeRegistry types = ShopTypes();
    // Built once and shared by the fixture's tests; the registry made above it matters for the
    // first call alone.
    static const std::shared_ptr<const Content> content = ContentOf(types, R"(
{ name: Potion, kind: PotionItem, maxStack: 10, buyPrice: 30 }
---
{ name: Sword, kind: WeaponItem, category: Weapon, buyPrice: 200 }
---
{ name: Relic, kind: ResourceItem, maxStack: 5, buyPrice: 50, sellable: false }
---
{ name: Badge, kind: ResourceItem, maxStack: 50 }
---
{ name: Cape, kind: EquipmentItem, category: Cape, maxStack: 2 }
---
{ name: Saddle, kind: MountItem, summonPrefab: Horse, revivePrice: 500 }
---
name: Horse
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 80 }
entitytest::Walker:
Mount:
---
name: Merchant
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
NpcTrading: { saleItems: [Potion, Sword] }
NpcHonorShop: { coinType: Badge, saleItems: [{ item: Cape, requireCoin: 12 }] }
NpcRevive:
NpcTeleport: { destination: { name: 北门, position: [0, 30] }, minLevel: 10, maxLevel: 30 }
Npc:
  entitieName: 商人
  trading: ".:NpcTrading"
  honorShop: ".:NpcHonorShop"
  revive: ".:NpcRevive"
  teleport: ".:NpcTeleport"
---
name: Idler
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
NpcTrading:
NpcHonorShop:
NpcTeleport:
Npc: { entitieName: 闲人 }
---
name: Customer
NetworkIdentity:
Level: { max: 100 }
Health: { baseHealth: 100 }
CircleCollider: { radius: 0.5 }
entitytest::Walker:
TestPlayer:
PlayerInventory: { size: 4 }
PlayerNpcTrading:
PlayerNpcRevive:
PlayerNpcTeleport:
---
name: Market
NetworkManager:
)");
    return content;
}

class NpcShop : public testing::Test {
protected:
    Stage stage{ShopContent(), "Market"};
    Npc& merchant = stage.Spawn<Npc>("Merchant", {1.5, 0});  // half a unit between the two, within reach
    TestPlayer& customer = stage.server.Make<TestPlayer>("Customer");
    PlayerInventory& bag = *customer.object().Get<PlayerInventory>();
    // Must stay the last of these members: Join uses the stage, the merchant and the customer,
    // which have to be initialised before it runs.
    Peer& client = Join();

    Peer& Join() {
        // The slots have to exist before a test can write to one by its index.
        AddBagSlots(customer);
        Peer& joined = stage.Join(customer.object());
        // Set on the server, where the commands look for the merchant; without a target a purchase
        // is refused.
        customer.target = Ref<Entity>{&merchant};
        // Lets the client receive its copies, which the accessors below look up.
        stage.Settle();
        return joined;
    }

    // Returns the client's copy, so a call on it travels to the server as a command and takes
    // effect when the stage settles.
    PlayerNpcTrading& shop() { return *client.See(*customer.object().Get<PlayerNpcTrading>()); }
    PlayerNpcRevive& reviver() { return *client.See(*customer.object().Get<PlayerNpcRevive>()); }
    PlayerNpcTeleport& gate() { return *client.See(*customer.object().Get<PlayerNpcTeleport>()); }

    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }
    // Reserving marks the slot, not the item in it. An item has a lock of its own, islock, and the
    // shop respects both.
    void Put(int index, const Item& item, int amount, bool reserved = false) {
        ItemSlot slot(item, amount);
        slot.isLock = reserved;
        bag.slots.Set(index, slot);
    }
    // The customer's mount, out beside her.
    Object& Ride() {
        Mount& horse = stage.Spawn<Mount>("Horse", {5, 5});
        // Ownership alone does not tie the horse to a saddle; a test must also store it in the
        // item's summoned field.
        horse.owner = Ref<Player>{&customer};
        return horse.object();
    }
    // Sets the state directly, without the walking or trading that would normally lead to it.
    void Stand(std::string_view state) { customer._state = std::string{state}; }

    // Each slot as "name xN", empty ones as "".
    std::vector<std::string> Bag() const {
        // Shows names and amounts but no instance values, so tests that care about those compare
        // the slots themselves.
        std::vector<std::string> shown;
        for (const ItemSlot& slot : bag.slots)
            shown.push_back(slot.isEmpty() ? "" : slot.item.name() + " x" + std::to_string(slot.amount));
        return shown;
    }
};

TEST_F(NpcShop, BuyingTakesExactlyThePriceAndGivesFreshItems) {
    customer.SetGold(100);
    shop().CmdBuyItem(0, 3);  // 3 × 30
    stage.Settle();
    EXPECT_EQ(customer.gold(), 10);
    EXPECT_THAT(Bag(), testing::ElementsAre("Potion x3", "", "", ""));
    // Name and amount would not reveal a leftover level or lock; comparing with an item fresh from
    // the content does.
    EXPECT_EQ(bag.slots[0].item, Made("Potion"));

    customer.SetGold(200);  // exactly one sword
    shop().CmdBuyItem(1, 1);
    stage.Settle();
    EXPECT_EQ(customer.gold(), 0);
    EXPECT_THAT(Bag(), testing::ElementsAre("Potion x3", "Sword x1", "", ""));
}

TEST_F(NpcShop, TwoPurchasesInOneFrameSpendTheGoldOnlyOnce) {
    customer.SetGold(30);
    shop().CmdBuyItem(0, 1);
    // The gold covers one potion. Both commands run before the check, and the second must find the
    // purse at 0.
    shop().CmdBuyItem(0, 1);
    stage.Settle();
    EXPECT_EQ(customer.gold(), 0);
    EXPECT_THAT(Bag(), testing::ElementsAre("Potion x1", "", "", ""));
}

TEST_F(NpcShop, ARefusedPurchaseChangesNothing) {
    struct Case {
        const char* why;
        std::function<void()> arrange;
        int index;
        int amount;
    };
    const auto none = [] {};
    // Potions stack to 10, and 11 of them cost 330, well within the 1000 gold given, so that row
    // fails for its amount alone. Three potions cost 90, which makes 89 one short.
    const Case cases[] = {
        {"no amount", none, 0, 0},
        {"a stack and one more, not clipped", none, 0, 11},
        {"a row beyond the list", none, 2, 1},
        {"a negative row", none, -1, 1},
        {"one gold short", [this] { customer.SetGold(89); }, 0, 3},
        {"a full bag",
         [this] {
             // Swords fill all four slots, and a potion can neither join their stacks nor find a
             // free slot.
             for (int i = 0; i < 4; ++i) Put(i, Made("Sword"), 1);
         },
         0, 1},
        {"walking", [this] { Stand(EntityState::moving); }, 0, 1},
        {"trading", [this] { Stand(EntityState::trading); }, 0, 1},
        {"out of reach",
         [this] {
             // With both radii at 0.5 the gap grows from half a unit to two units, which is beyond
             // reach.
             merchant.object().SetPosition({3, 0});
         },
         0, 1},
        {"a dead merchant", [this] { merchant.health->SetCurrent(0); }, 0, 1},
        {"no target", [this] { customer.target = nullptr; }, 0, 1},
    };
    for (const Case& c : cases) {
        // Everything an earlier row may have changed is put back first, so that each row is
        // refused for its own reason.
        customer.SetGold(1000);
        for (int i = 0; i < 4; ++i) bag.slots.Set(i, {});
        Stand(EntityState::idle);
        merchant.object().SetPosition({1.5, 0});
        merchant.health->SetCurrent(1);
        customer.target = Ref<Entity>{&merchant};
        c.arrange();
        // Read after the arrangement, because that step may itself change the gold or fill the
        // bag.
        const int64_t gold = customer.gold();
        const std::vector<std::string> before = Bag();

        shop().CmdBuyItem(c.index, c.amount);
        stage.Settle();
        EXPECT_EQ(customer.gold(), gold) << c.why;
        EXPECT_EQ(Bag(), before) << c.why;
    }
}

TEST_F(NpcShop, SellingPaysTheSellingPriceWhateverTheCopyAndEmptiesTheSlot) {
    Item worn = Made("Sword");
    worn.itemLevel = 5;  // enhancement does not raise what the shop pays
    Put(0, worn, 1);
    Put(1, Made("Potion"), 5);
    shop().CmdSellItem(0, 1);  // 200 / 2
    shop().CmdSellItem(1, 2);  // 2 × 15
    stage.Settle();
    // A sale pays half the buying price: 100 for the sword and 2 × 15 for the potions.
    EXPECT_EQ(customer.gold(), 130);
    EXPECT_THAT(Bag(), testing::ElementsAre("", "Potion x3", "", ""));

    shop().CmdSellItem(1, 4);  // more than the stack holds
    stage.Settle();
    // Asking for four of three potions is refused as a whole, not cut down to the three that are
    // there.
    EXPECT_EQ(customer.gold(), 130);
    shop().CmdSellItem(1, 3);
    shop().CmdSellItem(1, 3);  // the same slot again in the same frame: it is empty now
    stage.Settle();
    // Three potions add 3 × 15 = 45 once; the repeated command finds an empty slot and pays
    // nothing.
    EXPECT_EQ(customer.gold(), 175);
    EXPECT_THAT(Bag(), testing::ElementsAre("", "", "", ""));
}

TEST_F(NpcShop, WhatTheShopMayNotBuyStaysInTheBag) {
    Object& horse = Ride();
    Item locked = Made("Potion");
    locked.islock = true;
    Item ridden = Made("Saddle");
    ridden.summonedHealth = 80;
    // The link to a creature that is out is what keeps this saddle from being sold.
    ridden.summoned = Ref<Object>{&horse};
    Put(0, Made("Relic"), 2);  // not sellable
    Put(1, locked, 2);
    Put(2, Made("Potion"), 2, true);  // offered at a stall
    Put(3, ridden, 1);
    const std::vector<std::string> before = Bag();
    // Tries one of each, so the refusal cannot come from asking for more than a stack holds.
    for (int index = 0; index < 4; ++index) shop().CmdSellItem(index, 1);
    stage.Settle();
    // The customer starts without gold, so a single accepted sale would show here.
    EXPECT_EQ(customer.gold(), 0);
    EXPECT_EQ(Bag(), before);
}

TEST_F(NpcShop, HonorCoinsPayOnlyFromFreshUnreservedStacks) {
    Item marked = Made("Badge");
    marked.itemLevel = 1;
    Put(0, Made("Badge"), 10, true);  // offered at the auction: neither counted nor taken
    Put(1, marked, 10);  // carries an instance value: not a coin of this shop
    Put(2, Made("Badge"), 20);
    shop().CmdBuyHonorItem(0, 1);  // 12 coins
    stage.Settle();
    // The price comes entirely from the third stack, 20 − 12 = 8, although the two stacks before
    // it also hold badges.
    EXPECT_THAT(Bag(), testing::ElementsAre("Badge x10", "Badge x10", "Badge x8", "Cape x1"));
    EXPECT_TRUE(bag.slots[0].isLock);

    // The bag shows 28 badges in all, but the 8 that count are fewer than the price of 12.
    shop().CmdBuyHonorItem(0, 1);  // 8 fresh ones are left
    shop().CmdBuyHonorItem(0, 0);
    shop().CmdBuyHonorItem(0, 3);  // above the stack
    // The honor shop lists one item, so row 1 is the first past its end.
    shop().CmdBuyHonorItem(1, 1);
    stage.Settle();
    EXPECT_THAT(Bag(), testing::ElementsAre("Badge x10", "Badge x10", "Badge x8", "Cape x1"));
}

TEST_F(NpcShop, AnHonorPurchaseThatDoesNotFitTakesNoCoins) {
    Put(0, Made("Badge"), 24);
    Put(1, Made("Sword"), 1);
    Put(2, Made("Sword"), 1);
    Put(3, Made("Sword"), 1);
    // The price is 12 of the 24 badges, so the stack would keep its slot and the cape would have
    // nowhere to go. The coins must still be there after the refusal.
    shop().CmdBuyHonorItem(0, 1);
    stage.Settle();
    EXPECT_THAT(Bag(), testing::ElementsAre("Badge x24", "Sword x1", "Sword x1", "Sword x1"));

    Put(3, {}, 0);
    shop().CmdBuyHonorItem(0, 2);  // 24 coins for two, which go into the first slot free
    stage.Settle();
    // Paying uses up the whole badge stack, and the capes land in slot 0 rather than slot 3, so
    // the coins are taken before the goods are placed.
    EXPECT_THAT(Bag(), testing::ElementsAre("Cape x2", "Sword x1", "Sword x1", ""));
}

TEST_F(NpcShop, ReviveRestoresTheCreaturesFullHealthForItsPrice) {
    Put(0, Made("Saddle"), 1);  // its creature died: health 0
    customer.SetGold(500);
    reviver().CmdRevive(0);
    stage.Settle();
    EXPECT_EQ(customer.gold(), 0);
    // The restored value is the base health of the horse that the saddle summons.
    EXPECT_EQ(bag.slots[0].item.summonedHealth, 80);

    customer.SetGold(1000);
    // The gold would cover a second revival, so it is the health above 0 that makes this one fail.
    reviver().CmdRevive(0);  // alive now
    stage.Settle();
    EXPECT_EQ(customer.gold(), 1000);
}

TEST_F(NpcShop, ARefusedReviveChangesNothing) {
    Object& horse = Ride();
    Item outButDead = Made("Saddle");  // the item still reads 0 while its creature walks
    // The item's stored health stays 0, so health alone would make it look revivable; the link to
    // the living creature has to prevent that.
    outButDead.summoned = Ref<Object>{&horse};
    Put(0, Made("Saddle"), 1);
    Put(1, Made("Potion"), 1);
    Put(2, outButDead, 1);
    struct Case {
        const char* why;
        int64_t gold;
        int index;
        std::string_view state;
    };
    // The rows with 500 gold could pay the exact price, so money is not what stops them. Index 3
    // is the bag's empty last slot and index 4 is one past it.
    const Case cases[] = {
        {"one gold short", 499, 0, EntityState::idle},        {"walking", 500, 0, EntityState::moving},
        {"not a creature's item", 500, 1, EntityState::idle}, {"its creature is out", 500, 2, EntityState::idle},
        {"an empty slot", 500, 3, EntityState::idle},         {"outside the bag", 500, 4, EntityState::idle},
    };
    for (const Case& c : cases) {
        customer.SetGold(c.gold);
        Stand(c.state);
        // Copies whole slots, because a revival that wrongly went through would change an item's
        // health, which names and amounts do not show.
        const std::vector<ItemSlot> before(bag.slots.begin(), bag.slots.end());
        reviver().CmdRevive(c.index);
        stage.Settle();
        EXPECT_EQ(customer.gold(), c.gold) << c.why;
        EXPECT_EQ(std::vector<ItemSlot>(bag.slots.begin(), bag.slots.end()), before) << c.why;
    }
}

TEST_F(NpcShop, TheTeleporterSendsOnlyPlayersWithinItsBandAndLeavesItBehind) {
    const auto& walker = *customer.object().Get<entitytest::Walker>();
    // The band includes its lower bound and excludes its upper one: of 10 to 30, level 9 is too
    // low and level 30 already too high.
    for (const int level : {9, 30}) {
        customer.level->current = level;
        gate().CmdNpcTeleport();
        stage.Settle();
        EXPECT_TRUE(walker.warps.empty()) << level;
    }
    // The lowest level that may pass, so the refusal that follows is due to walking.
    customer.level->current = 10;
    Stand(EntityState::moving);
    gate().CmdNpcTeleport();
    stage.Settle();
    EXPECT_TRUE(walker.warps.empty()) << "walking";

    Stand(EntityState::idle);
    gate().CmdNpcTeleport();
    stage.Settle();
    // The walker records each warp, so this also shows that the refused attempts left nothing to
    // be carried out later.
    EXPECT_THAT(walker.warps, testing::ElementsAre(Vec2(0, 30)));
    // The merchant stays behind, so the traveller must not keep him as her target.
    EXPECT_FALSE(customer.target.value());
}

TEST(NpcTeleportBand, TheNameShowsTheBandAndTheBandBoundsTheLevel) {
    NpcTeleport gate;
    gate.destination = {"北门", {0, 30}};
    struct Case {
        int minLevel;
        int maxLevel;
        const char* name;
        std::vector<int> passing;  // of levels 9, 10, 29, 30
    };
    // A bound of 0 means no limit on that side and is left out of the name. When both are set, the
    // upper bound is shown first.
    const Case cases[] = {
        {0, 30, "传送: 北门  等级<30", {9, 10, 29}},
        {10, 0, "传送: 北门  等级>=：10", {10, 29, 30}},
        {10, 30, "传送: 北门  等级<30  等级>=：10", {10, 29}},
        {0, 0, "传送: 北门", {9, 10, 29, 30}},
    };
    // One gate is reused for all rows, so both bounds have to be set each time.
    for (const Case& c : cases) {
        gate.minLevel = c.minLevel;
        gate.maxLevel = c.maxLevel;
        EXPECT_EQ(gate.GetOfferName(), c.name);
        std::vector<int> passing;
        for (const int level : {9, 10, 29, 30}) {
            if (gate.LetsThrough(level)) passing.push_back(level);
        }
        EXPECT_EQ(passing, c.passing) << c.name;
    }
}

TEST_F(NpcShop, ACharacterWithoutWaresOrDestinationOffersNoShopAndNoJourney) {
    // One offer for each of the four services that the merchant is linked to.
    EXPECT_EQ(merchant.OffersFor(customer).size(), 4U);
    // The idler carries shop and teleporter components, but they have no wares and no destination,
    // and its Npc is not linked to them.
    Npc& idler = stage.Spawn<Npc>("Idler", {-1.5, 0});
    EXPECT_TRUE(idler.OffersFor(customer).empty());
}

// A shop that gives its goods away, or takes a currency it does not name, stops the start.
TEST(NpcShopContent, AnHonorPriceOfNothingOrAShopWithoutItsCoinIsRefused) {
    // Gives the problems found while loading, or an empty list when the content is accepted, so a
    // missed error fails the check on its one expected entry.
    const auto problems = [](const std::string& yaml) {
        try {
            // The cape is defined in front of each sample so that references to it resolve and the
            // shop's own mistake is the one problem reported.
            ContentOf(ShopTypes(), "{ name: Cape, kind: EquipmentItem }\n---\n" + yaml);
        } catch (const ContentError& error) {
            return error.problems;
        }
        return std::vector<std::string>{};
    };
    // The coin is named here, which leaves the price of 0 as the reason for the refusal.
    EXPECT_THAT(problems("name: Free\nNpcHonorShop: { coinType: Cape, saleItems: [{ item: Cape, requireCoin: 0 }] }"),
                testing::ElementsAre(testing::HasSubstr("requireCoin below 1")));
    // The price is valid here, so the missing coin alone stops the load.
    EXPECT_THAT(problems("name: Coinless\nNpcHonorShop: { saleItems: [{ item: Cape, requireCoin: 3 }] }"),
                testing::ElementsAre(testing::HasSubstr("without coinType")));
}

}  // namespace
}  // namespace qinglan
