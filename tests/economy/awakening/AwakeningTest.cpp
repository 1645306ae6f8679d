// The awakening bench on a small meadow: a customer with a blade of two awakening steps, the ore and dust they take,
// and a plain helmet that cannot be awakened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "economy/EconomyTypes.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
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

// The types are registered before the text is read, because the text refers to them by name. The
// bag has six slots, so index 4 is valid and 99 is not. The helmet is plain EquipmentItem, which
// is what keeps it off the bench.
std::shared_ptr<const Content> AltarContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Altar
NetworkManager: { visRange: 15 }
Database:
children:
  Ground: { position: [-50, -20], NavSurface: { size: [100, 40] } }
---
{ name: Ore, kind: ResourceItem, maxStack: 10 }
---
{ name: Dust, kind: ResourceItem, maxStack: 10 }
---
# The first step names the ore twice: three in all.
name: Blade
kind: RarityEquipmentItem
category: WeaponSword
upgradeItem:
  - { ItemAndAmountArray: [{ item: Ore, amount: 2 }, { item: Ore, amount: 1 }, { item: Dust, amount: 0 }] }
  - { ItemAndAmountArray: [{ item: Dust, amount: 2 }] }
upgradeGold: [100, 300]
upgradeName: [初醒, 再醒, 终醒]
---
{ name: Helmet, kind: EquipmentItem, category: Helmet }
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
PlayerRarityUpgrade:
Player: { interactionRange: 3 }
)");
}

// The names give the usual contents; some tests put a helmet or a marked stack in these slots
// instead.
constexpr int bladeSlot = 0;
constexpr int oreSlot = 1;
constexpr int dustSlot = 2;
constexpr int spareSlot = 3;

// Requests go out through the client's copy of the bench, and results are read from the server's
// player and bag. The members depend on each other in the order they are declared: the stage makes
// the player, the client joins with it, and the bench is taken from it.
class Awakening : public testing::Test {
protected:
    Stage stage{AltarContent(), "Altar"};
    Player& player = MakePlayer();
    Peer& client = stage.Join(player.object());
    PlayerRarityUpgrade& bench = *player.object().Get<PlayerRarityUpgrade>();

    Player& MakePlayer() {
        Player& made = stage.server.Make<Player>("Customer", Vec2{0, 0});
        // The content sets spawnFull to false, so health is filled by hand before the client
        // joins.
        made.health->SetCurrent(made.health->max());
        AddBagSlots(made);
        return made;
    }

    PlayerRarityUpgrade& own() const { return *client.See(bench); }
    const ItemSlot& slot(int index) const { return player.inventory->slots[index]; }

    // Replaces the whole slot, so a reservation from an earlier step is dropped as well. The name
    // must exist in the content, since the lookup is dereferenced unchecked.
    void Give(int index, std::string_view name, int amount = 1, int32_t rarity = 0) {
        Item item{*stage.server.content().Find<ScriptableItem>(name)};
        item.itemRarity = rarity;
        player.inventory->slots.Set(index, ItemSlot{item, amount});
    }

    void Reserve(int index) {
        ItemSlot held = slot(index);
        // This is the slot's reservation, held by the bench, a sale or a trade. The item's own
        // islock is a separate flag, set by the owner or by a successful awakening.
        held.isLock = true;
        player.inventory->slots.Set(index, held);
    }

    // The bench has a single entry, 0; another number is there to test the refusal.
    void Place(int bagIndex, int entry = 0) {
        own().CmdSwapInventoryRarityUpgrade(bagIndex, entry);
        stage.Settle();
    }

    void Awaken() {
        own().CmdUpgrade();
        stage.Settle();
    }
};

TEST_F(Awakening, EachStepChargesItsGoldAndIngredientsLocksTheItemAndTheLastStepIsFinal) {
    player.SetGold(1000);
    Give(bladeSlot, "Blade");
    Give(oreSlot, "Ore", 4);
    Give(dustSlot, "Dust", 3);
    Place(bladeSlot);
    EXPECT_TRUE(slot(bladeSlot).isLock);

    Awaken();
    EXPECT_EQ(slot(bladeSlot).item.itemRarity, 1);
    EXPECT_TRUE(slot(bladeSlot).item.islock);  // the owner's lock, so that the piece is not sold by mistake
    // The first step costs 100 and three ore, so 1000 becomes 900 and 4 ore become 1. The second
    // costs 300 and two dust, leaving 600 and 1.
    EXPECT_EQ(player.gold(), 900);
    EXPECT_EQ(slot(oreSlot).amount, 1);  // both rows of the ore
    EXPECT_EQ(slot(dustSlot).amount, 3);  // a row of no amount asks for nothing

    Awaken();  // it stayed on the bench for the next step
    EXPECT_EQ(slot(bladeSlot).item.itemRarity, 2);
    EXPECT_EQ(player.gold(), 600);
    EXPECT_EQ(slot(dustSlot).amount, 1);

    // Dust and gold are both plentiful now, so a refusal can only come from having no step left.
    Give(dustSlot, "Dust", 10);
    Awaken();  // no step beyond the last
    EXPECT_EQ(slot(bladeSlot).item.itemRarity, 2);
    EXPECT_EQ(player.gold(), 600);
    EXPECT_EQ(slot(dustSlot).amount, 10);
}

TEST_F(Awakening, AShortPurseOrBagChangesNothingAndRowsOfOneTemplateAreCountedTogether) {
    struct Case {
        const char* story;
        int64_t gold;
        int ore;
        bool reserveOre;
    };
    // The first step costs 100 gold and asks for ore in rows of 2 and 1. Two ore would pass if
    // each row were checked by itself, yet the sum is 3. In the last case five ore are there, but
    // the reservation keeps them out of the count.
    const std::vector<Case> cases = {
        {"gold short by one", 99, 3, false},
        {"two ore pay each row but not both", 100, 2, false},
        {"a reserved stack does not count", 100, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        player.SetGold(c.gold);
        Give(bladeSlot, "Blade");
        Give(oreSlot, "Ore", c.ore);
        if (c.reserveOre) Reserve(oreSlot);
        Place(bladeSlot);
        Awaken();
        EXPECT_EQ(slot(bladeSlot).item.itemRarity, 0);
        EXPECT_FALSE(slot(bladeSlot).item.islock);
        EXPECT_EQ(player.gold(), c.gold);
        EXPECT_EQ(slot(oreSlot).amount, c.ore);
        // Frees the bench so that the next case places its new blade on an empty one.
        own().CmdClearUpgradeIndex();
        stage.Settle();
    }
}

TEST_F(Awakening, IngredientsComeOnlyFromFreeStacksOfPlainItems) {
    player.SetGold(100);
    Give(bladeSlot, "Blade");
    Give(oreSlot, "Ore", 5);
    Reserve(oreSlot);  // promised to a sale
    Item marked{*stage.server.content().Find<ScriptableItem>("Ore")};
    marked.islock = true;
    player.inventory->slots.Set(dustSlot, ItemSlot{marked, 5});  // the owner's own lock
    // The only ore that may be used: 3 here and 1 in slot 4. The step takes all three from the
    // lower slot and leaves the other stack alone.
    Give(spareSlot, "Ore", 3);
    Give(4, "Ore", 1);
    Place(bladeSlot);
    Awaken();
    EXPECT_EQ(slot(bladeSlot).item.itemRarity, 1);
    EXPECT_EQ(slot(oreSlot).amount, 5);
    EXPECT_EQ(slot(dustSlot).amount, 5);
    EXPECT_TRUE(slot(spareSlot).isEmpty());
    EXPECT_EQ(slot(4).amount, 1);
}

TEST_F(Awakening, TwoPressesInOneFramePayOnlyForWhatThePurseHolds) {
    // Enough for the first step but not for the second at 300. Ore and dust are ample, so gold
    // alone stops the second press, and it must see the 50 left by the first.
    player.SetGold(150);
    Give(bladeSlot, "Blade");
    Give(oreSlot, "Ore", 10);
    Give(dustSlot, "Dust", 10);
    Place(bladeSlot);
    own().CmdUpgrade();
    own().CmdUpgrade();
    stage.Settle();
    EXPECT_EQ(slot(bladeSlot).item.itemRarity, 1);
    EXPECT_EQ(player.gold(), 50);
    EXPECT_EQ(slot(dustSlot).amount, 10);
}

TEST_F(Awakening, ARefusedPlacementKeepsTheBenchAndNoReservedSlotIsTaken) {
    Give(bladeSlot, "Blade");
    Give(oreSlot, "Ore", 3);
    Give(dustSlot, "Helmet");
    Give(spareSlot, "Blade");
    Reserve(spareSlot);  // held by a trade
    Place(bladeSlot);

    // Each of these refusals has to leave the blade on the bench and its slot reserved, so a
    // request must be checked in full before the old piece is let go.
    Place(oreSlot);  // not equipment
    Place(dustSlot);  // equipment that does not awaken
    Place(spareSlot);  // reserved elsewhere
    Place(4);  // an empty slot
    Place(99);  // outside the bag
    Place(bladeSlot, 1);  // no such entry
    EXPECT_EQ(bench.equipmentIndices, bladeSlot);
    EXPECT_TRUE(slot(bladeSlot).isLock);
    EXPECT_TRUE(slot(spareSlot).isLock);  // its reservation is not released by the refusal
    EXPECT_FALSE(slot(oreSlot).isLock);
    EXPECT_FALSE(slot(dustSlot).isLock);

    // A fresh slot without the reservation, so this time the same index is accepted.
    Give(spareSlot, "Blade");
    Place(spareSlot);  // a new piece frees the old one
    EXPECT_EQ(bench.equipmentIndices, spareSlot);
    EXPECT_FALSE(slot(bladeSlot).isLock);
    own().CmdClearUpgradeIndex();
    // The second clearing finds an empty bench and must change nothing.
    own().CmdClearUpgradeIndex();
    stage.Settle();
    EXPECT_EQ(bench.equipmentIndices, -1);
    EXPECT_FALSE(slot(spareSlot).isLock);
}

TEST_F(Awakening, TheClientSendsOnlyAwakenablePiecesDroppedOnEntryZero) {
    Give(bladeSlot, "Blade");
    Give(dustSlot, "Helmet");
    // The pair is the bag slot and then the bench entry. The helmet is dropped on the right entry
    // and the blade on a wrong one, so each drop breaks one condition.
    own().OnDragAndDrop_InventorySlot_RarityUpgradeSlot({dustSlot, 0});
    own().OnDragAndDrop_InventorySlot_RarityUpgradeSlot({bladeSlot, 1});
    stage.Settle();
    EXPECT_EQ(bench.equipmentIndices, -1);
    own().OnDragAndDrop_InventorySlot_RarityUpgradeSlot({bladeSlot, 0});
    stage.Settle();
    EXPECT_EQ(bench.equipmentIndices, bladeSlot);
    // The server's choice has also reached the client's copy.
    EXPECT_EQ(own().equipmentIndices, bladeSlot);
}

}  // namespace
}  // namespace qinglan
