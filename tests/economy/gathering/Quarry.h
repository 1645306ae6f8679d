// A quarry and a field on the stage: ore veins that ask for a pickaxe at mining level 10, a turnip seed that grows in
// four one-minute stages inside the field, and miners with a client each, a small bag and a tool slot.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/Equipment.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "net/NetTypes.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/SpriteRenderer.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {

// Supplies the world for tests about gathering and the fixture that drives them. The component and
// item types are registered first, because the scene text is turned into content against that
// registry. The fixture's stage runs a server on this content. Join makes a player there and gives
// him a client, and a test then acts through the client's copy of the gathering component and
// reads the outcome from the server's objects. Answers listens on that client copy, so it records
// what the player was told and not what the server holds.
inline std::shared_ptr<const Content> QuarryContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider, BoxCollider>();
    types.Add<SpriteRenderer>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    // In both gathering places sum equals the total of the item entries: 5 + 25 + 70 = 100 for the
    // vein, and 4 for the plant's four entries, which name no amount. Keep the two in step when an
    // entry changes. The vein's gatheringTimesMin and gatheringTimesMax are both 3, so the range
    // leaves a single value.
    return ContentOf(types, R"(
name: Quarry
NetworkManager: { visRange: 30 }
children:
  Ground: { position: [-50, -50], NavSurface: { size: [100, 100] } }
  Field: { position: [0, 20], BoxCollider: { isTrigger: true, size: [8, 8] }, PlantZone: }
---
{ name: Copper, kind: ResourceItem, itemName: 铜矿, maxStack: 20 }
---
{ name: Iron, kind: ResourceItem, itemName: 铁矿, maxStack: 20 }
---
{ name: Silver, kind: ResourceItem, itemName: 银矿, maxStack: 20 }
---
{ name: Pickaxe, kind: GatheringToolItem, category: 工具, toolType: Pickaxe, resource: ore }
---
{ name: QuickPick, kind: GatheringToolItem, category: 工具, toolType: Pickaxe, resource: ore, loweringGatheringTime: 0.2,
  skillRequired: 20, toolTip: "{GATHERINGSKILL} / {GATHERINGSPEEDBONUS}" }
---
{ name: Axe, kind: GatheringToolItem, category: 工具, toolType: Axe, resource: wood }
---
{ name: Turnip, kind: ResourceItem, itemName: 萝卜, maxStack: 20 }
---
{ name: TurnipSeed, kind: CropItem, itemName: 萝卜种子, maxStack: 20, growthTimes: [60, 60, 60, 60],
  growthSprites: [~, ~, ~, ~], item: Turnip, plant: TurnipPlant }
---
name: TurnipPlant
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { isTrigger: true, radius: 1 }
GatheringCollider2D: { place: . }
SpriteRenderer:
PlantPlace:
  resource: plants
  gatheringTime: 2
  spriteRenderer: .
  items: [{ item: TurnipSeed }, { item: TurnipSeed }, { item: TurnipSeed }, { item: Turnip }]
  sum: 4
---
name: Vein
NetworkIdentity:
Level: { current: 9, max: 20 }
Health: { baseHealth: 1 }
CircleCollider: { isTrigger: true, radius: 1 }
GatheringCollider2D: { place: . }
GatheringPlace:
  resource: ore
  toolType: Pickaxe
  skillRequired: 10
  gatheringTimesMin: 3
  gatheringTimesMax: 3
  items: [{ item: Copper, amount: 5 }, { item: Iron, amount: 25 }, { item: Silver, amount: 70 }]
  sum: 100
---
name: Miner
NetworkIdentity:
NetworkName:
Level: { current: 10, max: 60 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerExperience:
PlayerSkills:
Combat:
PlayerInventory: { size: 3 }
PlayerEquipment: { slotInfo: [{ requiredCategory: 武器 }] }
PlayerCrafting:
PlayerGathering:
Player: { interactionRange: 1 }
)");
}

class Quarry : public testing::Test {
protected:
    Stage stage{QuarryContent(), "Quarry"};

    // The references point at objects owned by the stage, so a Miner is cheap to copy but useless
    // once its player or client is gone.
    struct Miner {
        Player& player;
        Peer& client;
        PlayerGathering& gathering;
        // Looks the copy up anew on every call and dereferences the result, so the client must
        // already see the player. Join settles the stage for that reason.
        PlayerGathering& own() const { return *client.See(gathering); }
    };

    // The prototype has spawnFull: false for health, so it is filled by hand here, while mana is
    // left as it spawned. Health, slots and oreLevel are all in place on the server before the
    // client joins, and the final Settle lets the client catch up. The default oreLevel of 10 just
    // meets the vein's skillRequired of 10, so a test for too little skill passes 9 or less.
    Miner Join(const std::string& name, Vec2 position, int32_t oreLevel = 10) {
        Player& player = stage.server.Make<Player>("Miner", position);
        player.object().name = name;
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        AddWornSlots(player);
        player.gathering->oreLevel = oreLevel;
        Peer& client = stage.Join(player.object());
        stage.Settle();
        return Miner{player, client, *player.gathering};
    }

    GatheringPlace& Vein(Vec2 position) { return stage.Spawn<GatheringPlace>("Vein", position); }

    // The result of Find is dereferenced unchecked, so the name must be one of the items in the
    // content above.
    Item ItemOf(std::string_view name) const { return Item{*stage.server.content().Find<ScriptableItem>(name)}; }
    // Writes equipment slot 0 on the server directly, with no trip through the bag and no client
    // command. Slot 0 is the single slot the Miner's slotInfo lists, so a second tool replaces the
    // first.
    void Wear(Player& player, std::string_view tool) { player.equipment->slots.Set(0, ItemSlot{ItemOf(tool), 1}); }
    int Held(const Player& player, std::string_view name) const { return player.inventory->Count(ItemOf(name)); }

    // What the client claims, as its trigger area would: the claim is the client's word.
    void Claim(const Miner& miner, const GatheringPlace* place) {
        // A null place sends an empty Ref, which is how a test claims to stand at no place. The
        // command leaves from the client's copy, and the Settle after it lets the server handle it
        // before the test goes on.
        miner.own().CmdSetGatheringPlace(place ? Ref<Object>{&place->object()} : Ref<Object>{});
        stage.Settle();
    }
};

// The answers one client heard, in order.
struct Answers {
    std::vector<std::string> heard;

    // Each listener captures this, so an Answers must stay where it was built, neither copied nor
    // moved, for as long as the component can raise these events.
    explicit Answers(PlayerGathering& own) {
        own.onGatheringStarted.AddListener([this] { heard.emplace_back("started"); });
        own.onGatheringCancel.AddListener([this] { heard.emplace_back("cancel"); });
        own.onGatheringFailedSpecialTool.AddListener(
            [this](const std::string& tool) { heard.push_back("tool " + tool); });
        own.onGatheringFailedLevel.AddListener([this] { heard.emplace_back("level"); });
        own.onGatheringFailedTimes.AddListener([this] { heard.emplace_back("used up"); });
        own.onGatheringFailedInventoryFull.AddListener([this] { heard.emplace_back("bag full"); });
        own.onGatheringFailed.AddListener([this] { heard.emplace_back("failed"); });
        // The item text and the amount are joined into one string: an event with "Copper" and 2 is
        // kept as "Copper x2".
        own.onGatheringSuccess.AddListener(
            [this](const std::string& item, int32_t amount) { heard.push_back(item + " x" + std::to_string(amount)); });
    }

    // Empties the list while handing it over, so the next Take holds just the answers that came
    // after this one.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

}  // namespace qinglan
