/*
 * Plays whole item stories between a server and two connected clients: looting a corpse, wearing a
 * sword, drinking a potion, mounting a horse and using storage. The server's objects are set up
 * directly, and then a command or drag handler is called on the client's own copy of a component.
 * Settle lets the two sides catch up, so it has to run between a server change and the client call
 * that relies on it, and again before the server's state is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "items/ItemTypes.h"
#include "items/MonsterInventory.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "items/PlayerStorage.h"
#include "items/ScriptableItem.h"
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

// Two players at a wolf's corpse, a sword, a potion and a horse in a saddle.
std::shared_ptr<const Content> CampContent() {
    TypeRegistry types;
    // These types come from the platform and the physics and navigation parts; the calls after
    // them register the game's own groups.
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    return ContentOf(types, R"(
name: Camp
NetworkManager: { visRange: 40 }
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
---
name: Hunter
NetworkIdentity:
NetworkName:
Level: { max: 20 }
Health: { baseHealth: 100, spawnFull: false, onEmpty: [Player.OnDeath, PlayerSkills.OnDeath] }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills:
Combat: { basePATK: 10, onDamageDealtTo: [Player.OnDamageDealtTo] }
PlayerInventory: { size: 6 }
PlayerEquipment: { slotInfo: [{ requiredCategory: Weapon }] }
PlayerLooting:
PlayerStorage:
PlayerMountControl:
Player:
---
name: Wolf
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 50, onEmpty: [Monster.OnDeath, MonsterInventory.OnDeath] }
CircleCollider: { radius: 0.5 }
Combat: { baseDefense: 0 }
MonsterInventory: { dropChances: [{ item: Fang, probability: 1, lootAmountMin: 2, lootAmountMax: 2 }] }
Monster: { moveProbability: 0 }
---
name: Horse
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 80, spawnFull: false }
MountMovement:
Mount: { speed: { baseValue: 9 } }
---
{ name: Fang, kind: ResourceItem, maxStack: 20 }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword, ATK: 100 }
---
{ name: Tonic, kind: PotionItem, maxStack: 10, usageHealth: 30, cooldown: 5 }
---
{ name: Saddle, kind: MountItem, summonPrefab: Horse }
)");
}

class ItemStory : public testing::Test {
protected:
    Stage stage{CampContent(), "Camp"};
    // The player must exist on the server before a client can join with that player's object, so
    // the members stand in this order.
    Player& ann = Enter("Ann", {0, 0});
    Peer& annsClient = stage.Join(ann.object());
    Player& bob = Enter("Bob", {1, 1});
    Peer& bobsClient = stage.Join(bob.object());

    Player& Enter(const std::string& name, Vec2 at) {
        Player& player = stage.server.Make<Player>("Hunter", at);
        player.object().name = name;
        // The Hunter prefab has spawnFull off, so health has to be raised to its maximum by hand.
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        // The prefab gives no slots to the storage; four are added here, with indices 0 to 3.
        for (int i = 0; i < 4; ++i) player.object().Get<PlayerStorage>()->slots.Add({});
        AddWornSlots(player);
        return player;
    }

    static PlayerInventory& Bag(const Player& player) { return *player.object().Get<PlayerInventory>(); }
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }
    // Matches fresh copies alone: an item with a changed field is a different item, and reserved
    // slots are left out of the count.
    int Count(const Player& player, std::string_view name) const { return Bag(player).Count(Made(name)); }

    // What a client's own copy of one of the player's parts is told to do.
    template <class T>
    T& Own(Peer& client, const Player& player) {
        // Takes the server's component and returns the copy that this client sees. A command
        // called on that copy runs as a request from the client, and its effect shows on the
        // server after the next Settle.
        return *client.See(*player.object().Get<T>());
    }
};

TEST_F(ItemStory, TheFirstToHitLootsTheCorpseAndTheOtherIsRefused) {
    Monster& wolf = stage.Spawn<Monster>("Wolf", {0.5f, -1});
    stage.Settle();
    // Ann hits first without killing, and Bob's blow of 1000 finishes the wolf. The loot still
    // belongs to Ann, because the first attacker counts and not the last.
    ann.combat->DealDamageAt(wolf, 20);
    bob.combat->DealDamageAt(wolf, 1000);
    ASSERT_EQ(wolf.health->current(), 0);
    ASSERT_EQ(wolf.attackedBy().get(), &ann);
    // The amount is read before the looting, which brings the wolf's gold down to 0. It must be
    // above 0, or the checks on who received it would prove nothing.
    const int64_t gold = wolf.gold();
    ASSERT_GT(gold, 0);
    stage.Settle();

    // Bob tries first, while gold and fangs are still on the corpse; after Ann there would be
    // nothing left to refuse him.
    for (Player* player : {&bob, &ann}) {
        Peer& client = player == &ann ? annsClient : bobsClient;
        // The looting commands name no corpse, so the target is set on the server beforehand.
        player->target = Ref<Entity>{&wolf};
        Own<PlayerLooting>(client, *player).CmdTakeGold();
        Own<PlayerLooting>(client, *player).CmdTakeItem(0);
        stage.Settle();
    }
    EXPECT_EQ(bob.gold(), 0);
    EXPECT_EQ(Count(bob, "Fang"), 0);
    EXPECT_EQ(ann.gold(), gold);
    // The drop has probability 1 and equal minimum and maximum amounts, so there are exactly 2
    // fangs on every run.
    EXPECT_EQ(Count(ann, "Fang"), 2);
    EXPECT_EQ(wolf.gold(), 0);
}

TEST_F(ItemStory, ASwordDraggedOntoTheBodyHitsHarder) {
    // Measured before the sword is worn, so that the checks see just its 100 attack and not the
    // hunter's own value.
    const int bare = ann.combat->ATK();
    Bag(ann).slots.Set(0, ItemSlot(Made("Sword"), 1));
    stage.Settle();
    // The pair is source and destination: bag slot 0 to worn slot 0 here, worn slot 0 to bag slot
    // 3 on the way back.
    Own<PlayerEquipment>(annsClient, ann).OnDragAndDrop_InventorySlot_EquipmentSlot({0, 0});
    stage.Settle();
    EXPECT_EQ(ann.combat->ATK(), bare + 100);
    EXPECT_EQ(Bag(ann).slots[0].amount, 0);

    Own<PlayerEquipment>(annsClient, ann).OnDragAndDrop_EquipmentSlot_InventorySlot({0, 3});
    stage.Settle();
    EXPECT_EQ(ann.combat->ATK(), bare);
    EXPECT_EQ(Count(ann, "Sword"), 1);
}

TEST_F(ItemStory, ASecondPotionWaitsForTheCooldownAndAHorseCarriesItsRider) {
    ann.health->SetCurrent(10);
    Bag(ann).slots.Set(0, ItemSlot(Made("Tonic"), 3));
    stage.Settle();
    PlayerInventory& own = Own<PlayerInventory>(annsClient, ann);
    own.CmdUseItem(0);
    stage.Settle();
    // The 5 second cooldown is still running, so this second use is refused: health goes from 10
    // to 40 rather than 70, and 2 of the 3 tonics remain.
    own.CmdUseItem(0);
    stage.Settle();
    EXPECT_EQ(ann.health->current(), 40);
    EXPECT_EQ(Count(ann, "Tonic"), 2);
    stage.Run(5);
    // Read again after the wait, because health may have changed in those 5 seconds; only the
    // potion's 30 should count.
    const int before = ann.health->current();
    own.CmdUseItem(0);
    stage.Settle();
    EXPECT_EQ(ann.health->current(), before + 30);

    Item saddle = Made("Saddle");
    saddle.summonedHealth = 80;  // a fresh saddle's horse is dead until revived
    Bag(ann).slots.Set(1, ItemSlot(saddle, 1));
    stage.Settle();
    own.CmdUseItem(1);
    stage.Settle();
    ASSERT_TRUE(ann.mountControl->activeMount);
    // The rider moves at the horse's base speed of 9 instead of the 5 set for walking.
    EXPECT_FLOAT_EQ(ann.speed(), 9);
}

TEST_F(ItemStory, GoodsGoThroughBagAndStorageByTheirDragNames) {
    Bag(ann).slots.Set(0, ItemSlot(Made("Fang"), 7));
    stage.Settle();
    PlayerStorage& storage = Own<PlayerStorage>(annsClient, ann);
    // From bag slot 0 to storage slot 2; the return trip goes from storage slot 2 to bag slot 5.
    // The whole stack of 7 moves both times, and the slot it leaves ends at 0.
    storage.OnDragAndDrop_InventorySlot_StorageSlot({0, 2});
    stage.Settle();
    EXPECT_EQ(Count(ann, "Fang"), 0);
    EXPECT_EQ(ann.object().Get<PlayerStorage>()->slots[2].amount, 7);

    storage.OnDragAndDrop_StorageSlot_InventorySlot({2, 5});
    stage.Settle();
    EXPECT_EQ(Bag(ann).slots[5].amount, 7);
    EXPECT_EQ(ann.object().Get<PlayerStorage>()->slots[2].amount, 0);
}

}  // namespace
}  // namespace qinglan
