// The enhancement bench on a small meadow: a smith's customer with a sword, a dear crown, stones of two stages, and
// the world's random source scripted so that every outcome of a try can be called for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "economy/EconomyTypes.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "net/NetTypes.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Registers the types first, then reads the world from the text against them. The test figures
// rest on these entries: a Sword at 600 makes a try cost 100 gold per level, the Crown's
// 2000000000 lies just under the signed 32-bit limit, and FarLuck differs from Luck in nothing but
// its stage.
std::shared_ptr<const Content> ForgeContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Forge
NetworkManager: { visRange: 15 }
Database:
children:
  Ground: { position: [-50, -20], NavSurface: { size: [100, 40] } }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword, buyPrice: 600 }
---
{ name: Crown, kind: EquipmentItem, category: Helmet, rarity: 稀有, buyPrice: 2000000000 }
---
{ name: Arrow, kind: AmmoItem, category: Ammo, maxStack: 20 }
---
{ name: Stone, kind: ResourceItem, category: 强化石, maxStack: 50 }
---
{ name: Luck, kind: ResourceItem, category: 幸运石, maxStack: 5 }
---
{ name: FarLuck, kind: ResourceItem, category: 幸运石, stage: 二阶, maxStack: 5 }
---
{ name: Ward, kind: ResourceItem, category: 保护石, maxStack: 5 }
---
name: Customer
NetworkIdentity:
NetworkName:
Level: { current: 10, max: 20 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills:
Combat:
PlayerInventory: { size: 6 }
PlayerCrafting:
PlayerUpgrade:
Player: { interactionRange: 3 }
)");
}

// Bag slots of the customer.
constexpr int swordSlot = 0;
constexpr int stoneSlot = 1;
constexpr int luckSlot = 2;
constexpr int wardSlot = 3;
constexpr int spareSlot = 4;

// Keeps the server's player and bench beside the client that owns them. Gifts and gold are set
// directly on the server, while placing and enhancing go as commands from the client's copy. Read
// `bench` for what the server holds and `own()` for what the customer is shown.
class Forge : public testing::Test {
protected:
    Stage stage{ForgeContent(), "Forge"};
    // Members are initialised in the order they are declared, and each of these uses one above it:
    // the player is made on the stage, the client joins with the player's object, and the bench
    // belongs to the player. Reordering them would read a member before it exists.
    Player& player = MakePlayer();
    Peer& client = stage.Join(player.object());
    PlayerUpgrade& bench = *player.upgrade;

    Player& MakePlayer() {
        Player& made = stage.server.Make<Player>("Customer", Vec2{0, 0});
        made.object().name = "阿铁";
        // The content turns spawnFull off, so health has to be filled by hand.
        made.health->SetCurrent(made.health->max());
        // Give sets slots by index, so the bag needs its empty slots before the first gift.
        AddBagSlots(made);
        return made;
    }

    PlayerUpgrade& own() const { return *client.See(*player.upgrade); }
    const ItemSlot& slot(int index) const { return player.inventory->slots[index]; }

    // Overwrites the slot on the server, whatever it held, with no test for room or stacking. The
    // default rarity of 2 is part of the price: the gold expected in these tests holds for that
    // rarity.
    void Give(int index, std::string_view name, int amount = 1, int32_t level = 0, int32_t rarity = 2) {
        Item item{*stage.server.content().Find<ScriptableItem>(name)};
        item.itemLevel = level;
        item.itemRarity = rarity;
        player.inventory->slots.Set(index, ItemSlot{item, amount});
    }

    // A refused placement is not reported here. The caller has to look at the bench entry or at
    // the slot's lock afterwards.
    void Place(int bagIndex, int entry) {
        own().CmdSwapInventoryUpgrade(bagIndex, entry);
        stage.Settle();
    }

    // Presses the button and waits out the second.
    void Enhance() {
        own().CmdUpgrade();
        stage.Run(1.5);
    }
};

// Runs one try per row on a freshly stocked bench. Gold and stones are charged whatever the
// outcome, while the level, the luck stone and the protection stone depend on the row.
TEST_F(Forge, EachOutcomeOfATryChargesGoldAndStonesAndMovesTheLevelByItsDraws) {
    struct Case {
        const char* story;
        int32_t level;
        const char* luck;  // nullptr: no luck stone on the bench
        bool ward;
        // The success roll, which wins when it is below the chance in percent. At +3 a 60 fails,
        // yet 64 wins with a luck stone, so the chance there is 60 and the stone makes it 65.
        std::vector<int> integers;
        // Rolls made after a failure: first whether the level drops, then, from an unprotected +6
        // that does drop, whether the item breaks. A success takes none, and neither does a
        // failure at +0.
        std::vector<float> values;
        int32_t levelAfter;  // -1: destroyed
        UpgradeState answer;
        bool luckUsed;
        bool wardUsed;
    };
    // Tracing the unprotected +6 rows: 99 fails, 0.1 falls within the drop chance, and then 0.2
    // breaks the sword while 0.5 leaves it at +5. With protection the break roll is not made at
    // all, so that row scripts a single value.
    const std::vector<Case> cases = {
        {"+0 succeeds below 90", 0, nullptr, false, {89}, {}, 1, UpgradeState::Success, false, false},
        {"+0 never drops", 0, nullptr, false, {90}, {}, 0, UpgradeState::Failed, false, false},
        {"a luck stone adds five", 3, "Luck", false, {64}, {}, 4, UpgradeState::Success, true, false},
        {"a failed roll outside the drop chance keeps the level",
         3,
         nullptr,
         false,
         {60},
         {0.5f},
         3,
         UpgradeState::Failed,
         false,
         false},
        {"below +5 a drop never destroys", 3, nullptr, false, {60}, {0.1f}, 2, UpgradeState::LevelDrop, false, false},
        {"a luck stone of another stage is neither used nor counted",
         3,
         "FarLuck",
         false,
         {62},
         {0.5f},
         3,
         UpgradeState::Failed,
         false,
         false},
        {"+6 unprotected can break",
         6,
         nullptr,
         false,
         {99},
         {0.1f, 0.2f},
         -1,
         UpgradeState::EquipmentDestroyed,
         false,
         false},
        {"+6 unprotected that escapes breaking drops",
         6,
         nullptr,
         false,
         {99},
         {0.1f, 0.5f},
         5,
         UpgradeState::LevelDrop,
         false,
         false},
        {"protection turns the break into a drop",
         6,
         nullptr,
         true,
         {99},
         {0.1f},
         5,
         UpgradeState::LevelDrop,
         false,
         true},
        {"protection narrows the drop chance", 6, nullptr, true, {99}, {0.32f}, 6, UpgradeState::Failed, false, true},
        {"+9 without luck cannot succeed", 9, nullptr, false, {0}, {0.9f}, 9, UpgradeState::Failed, false, false},
        {"+9 with luck succeeds on the lowest five", 9, "Luck", false, {4}, {}, 10, UpgradeState::Success, true, false},
    };
    // Enough for the dearest row: a try at +9 takes 900 gold and 10 stones, so no row is refused
    // for want of either.
    constexpr int64_t purse = 5000;
    constexpr int stones = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Empties the bench left by the previous row. Otherwise a protection stone still placed
        // from that row could be spent in one that expects both to remain.
        own().CmdClearUpgradeIndices();
        stage.Settle();
        player.SetGold(purse);
        Give(swordSlot, "Sword", 1, c.level);
        Give(stoneSlot, "Stone", stones);
        if (c.luck) Give(luckSlot, c.luck, 2);
        // The bag holds protection stones in every row, but they are placed only where the row
        // asks for it. This also shows that a stone merely carried is not spent.
        Give(wardSlot, "Ward", 2);
        Place(swordSlot, PlayerUpgrade::equipmentEntry);
        Place(stoneSlot, PlayerUpgrade::stoneEntry);
        if (c.luck) Place(luckSlot, PlayerUpgrade::luckEntry);
        if (c.ward) Place(wardSlot, PlayerUpgrade::protectionEntry);
        stage.server.draws->integers.assign(c.integers.begin(), c.integers.end());
        stage.server.draws->values.assign(c.values.begin(), c.values.end());

        Enhance();

        // Both scripts must be used up: a roll that was skipped would leave its number behind, to
        // be drawn by a later try.
        EXPECT_TRUE(stage.server.draws->integers.empty());
        EXPECT_TRUE(stage.server.draws->values.empty());
        EXPECT_EQ(own().state, c.answer);
        EXPECT_EQ(player.state(), EntityState::idle);
        // A plain sword of rarity 2 costs a third of its price per level.
        EXPECT_EQ(player.gold(), purse - 100 * c.level);
        // A try takes one stone more than the current level: 1 at +0, 7 at +6, 10 at +9.
        EXPECT_EQ(slot(stoneSlot).amount, stones - (c.level + 1));
        if (c.luck) {
            EXPECT_EQ(slot(luckSlot).amount, c.luckUsed ? 1 : 2);
        }
        EXPECT_EQ(slot(wardSlot).amount, c.wardUsed ? 1 : 2);
        if (c.levelAfter < 0) {
            EXPECT_TRUE(slot(swordSlot).isEmpty());
        } else {
            EXPECT_EQ(slot(swordSlot).amount, 1);
            EXPECT_EQ(slot(swordSlot).item.itemLevel, c.levelAfter);
        }
        // The other slots are refilled at the top of the loop, but this one only in rows with a
        // luck stone, so it is emptied here.
        player.inventory->slots.Set(luckSlot, {});
    }
}

// The bench and the purse are checked again at the finish, and payment is taken only then. No
// draws are scripted, since neither wait ends in a try.
TEST_F(Forge, NothingIsChargedWhenTheBenchOrThePurseChangesDuringTheWait) {
    Give(swordSlot, "Sword", 1, 4);
    Give(stoneSlot, "Stone", 10);
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    Place(stoneSlot, PlayerUpgrade::stoneEntry);

    // Poorer than the price by the finish.
    player.SetGold(400);
    // A sword at +4 costs 400, so the purse is exactly enough at the press and one gold short at
    // the finish.
    own().CmdUpgrade();
    stage.Settle();
    EXPECT_EQ(player.state(), EntityState::crafting);
    EXPECT_EQ(player.gold(), 400);  // nothing charged at the press
    player.SetGold(399);
    stage.Run(1.5);
    EXPECT_EQ(player.state(), EntityState::idle);
    EXPECT_EQ(slot(stoneSlot).amount, 10);
    EXPECT_EQ(slot(swordSlot).item.itemLevel, 4);

    // The panel closed during the wait: the bench is empty at the finish.
    player.SetGold(400);
    own().CmdUpgrade();
    stage.Settle();
    own().CmdClearUpgradeIndices();
    stage.Run(1.5);
    EXPECT_EQ(player.state(), EntityState::idle);
    EXPECT_EQ(player.gold(), 400);
    EXPECT_EQ(slot(stoneSlot).amount, 10);
    // Clearing the bench has to release the reservations as well as the entries, or the items
    // would stay locked in the bag.
    EXPECT_FALSE(slot(swordSlot).isLock);
    EXPECT_FALSE(slot(stoneSlot).isLock);
    EXPECT_EQ(own().state, UpgradeState::None);
}

TEST_F(Forge, TwoPressesInOneFrameMakeOneTry) {
    Give(swordSlot, "Sword", 1, 2);
    Give(stoneSlot, "Stone", 10);
    player.SetGold(1000);
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    stage.server.draws->integers = {0};

    own().CmdUpgrade();
    own().CmdUpgrade();
    stage.Run(1.5);
    // Leaves time for a second try, had the second press been queued behind the first. It would
    // start from +3 and take another 300 gold and 4 stones.
    stage.Run(1.5);

    EXPECT_EQ(player.gold(), 800);
    EXPECT_EQ(slot(stoneSlot).amount, 7);
    EXPECT_EQ(slot(swordSlot).item.itemLevel, 3);
}

TEST_F(Forge, ADearItemCostsItsTruePriceAndNeverPaysThePlayer) {
    // A billion times three does not fit in 32 bits; wrapped, it would be a negative price.
    Give(swordSlot, "Crown", 1, 3);
    Give(stoneSlot, "Stone", 10);
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    // The product 3000000000 would wrap to -1294967296 in signed 32 bits, and charging a negative
    // price would add gold. Worked out in 64 bits and divided by three, it comes to 1000000000.
    EXPECT_EQ(bench.Cost(), 1000000000);
    EXPECT_FALSE(bench.CanUpgrade());
    Enhance();
    EXPECT_EQ(player.gold(), 0);
    EXPECT_EQ(slot(stoneSlot).amount, 10);

    // Exactly the price, so a purse equal to the cost is accepted and ends at zero.
    player.SetGold(1000000000);
    stage.server.draws->integers = {0};
    Enhance();
    EXPECT_EQ(player.gold(), 0);
    EXPECT_EQ(slot(swordSlot).item.itemLevel, 4);
}

TEST_F(Forge, ARefusedPlacementChangesNothing) {
    Give(swordSlot, "Sword");
    Give(stoneSlot, "Stone", 5);
    Give(spareSlot, "Stone", 5);
    Place(swordSlot, PlayerUpgrade::equipmentEntry);

    // Stones are no equipment: the sword stays placed and reserved.
    Place(stoneSlot, PlayerUpgrade::equipmentEntry);
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::equipmentEntry], swordSlot);
    EXPECT_TRUE(slot(swordSlot).isLock);
    EXPECT_FALSE(slot(stoneSlot).isLock);

    // A slot that another feature holds stays with it, and the entry keeps what it had.
    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    ItemSlot promised = slot(spareSlot);
    promised.isLock = true;
    player.inventory->slots.Set(spareSlot, promised);
    Place(spareSlot, PlayerUpgrade::stoneEntry);
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::stoneEntry], stoneSlot);
    EXPECT_TRUE(slot(stoneSlot).isLock);
    EXPECT_TRUE(slot(spareSlot).isLock);
    promised.isLock = false;
    player.inventory->slots.Set(spareSlot, promised);
    // The slot is already locked, but by this very entry, so the lock must not count as another
    // feature's. Releasing the old placement must not undo the new one either.
    Place(stoneSlot, PlayerUpgrade::stoneEntry);  // placed again where it is: it stays reserved
    EXPECT_TRUE(slot(stoneSlot).isLock);

    // Out of range on either side.
    Place(-1, PlayerUpgrade::stoneEntry);
    Place(stoneSlot, 4);
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::stoneEntry], stoneSlot);
}

TEST_F(Forge, ASecondEquipmentReleasesTheFirstAndABrokenOneLeavesItsSlotToTheBag) {
    Give(swordSlot, "Sword", 1, 6);
    Give(spareSlot, "Sword", 1, 6);
    Give(stoneSlot, "Stone", 20);
    player.SetGold(5000);
    Place(spareSlot, PlayerUpgrade::equipmentEntry);
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    EXPECT_FALSE(slot(spareSlot).isLock);
    EXPECT_TRUE(slot(swordSlot).isLock);

    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    // 99 fails the success roll, then the two zeros take the drop and the break.
    stage.server.draws->integers = {99};
    stage.server.draws->values = {0.0f, 0.0f};
    Enhance();
    EXPECT_EQ(own().state, UpgradeState::EquipmentDestroyed);
    EXPECT_TRUE(slot(swordSlot).isEmpty());
    EXPECT_FALSE(slot(swordSlot).isLock);
    // The entry must let go of the slot along with the broken sword. If it still pointed there,
    // clearing the bench below would unlock whatever lies in the slot by then.
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::equipmentEntry], -1);

    // The emptied slot fills again and a sale reserves it: clearing the bench must leave that reservation alone,
    // and the bench cannot enhance the item on sale.
    Give(swordSlot, "Sword", 1, 6);
    ItemSlot onSale = slot(swordSlot);
    onSale.isLock = true;
    player.inventory->slots.Set(swordSlot, onSale);
    own().CmdClearUpgradeIndex(PlayerUpgrade::equipmentEntry);
    own().CmdClearUpgradeIndices();
    stage.Settle();
    EXPECT_TRUE(slot(swordSlot).isLock);
    EXPECT_FALSE(bench.CanUpgrade());
}

TEST_F(Forge, AnItemAtTenCannotBeEnhanced) {
    Give(swordSlot, "Sword", 1, 10);
    // A try at +10 by the usual rule would take 11 stones and 1000 gold. Both are plentiful here,
    // so the level alone is the reason for the refusal.
    Give(stoneSlot, "Stone", 50);
    player.SetGold(100000);
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    EXPECT_FALSE(bench.CanUpgrade());
    Enhance();
    EXPECT_EQ(player.state(), EntityState::idle);
    EXPECT_EQ(slot(stoneSlot).amount, 50);
}

TEST_F(Forge, TheClientSendsOnlyDropsThatTheBenchTakes) {
    Give(swordSlot, "Arrow", 10);
    Give(stoneSlot, "Stone", 5);
    // The drop handler runs on the client's copy, so the gifts have to reach that client first.
    // Place needs no such step, because its command is judged on the server, where the gifts
    // already are.
    stage.Settle();
    // The pair is the bag slot, then the bench entry. Arrows are ammunition, not equipment, and
    // the plain stone on the next line is no luck stone.
    own().OnDragAndDrop_InventorySlot_UpgradeSlot({swordSlot, PlayerUpgrade::equipmentEntry});
    own().OnDragAndDrop_InventorySlot_UpgradeSlot({stoneSlot, PlayerUpgrade::luckEntry});
    stage.Settle();
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::equipmentEntry], -1);
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::luckEntry], -1);

    // The same stone goes through once the entry fits, so the refusals above come from the
    // mismatch and not from a handler that does nothing.
    own().OnDragAndDrop_InventorySlot_UpgradeSlot({stoneSlot, PlayerUpgrade::stoneEntry});
    stage.Settle();
    EXPECT_EQ(bench.upgradeIndices[PlayerUpgrade::stoneEntry], stoneSlot);
}

}  // namespace
}  // namespace qinglan
