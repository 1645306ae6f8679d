// A workshop on the stage: one crafter with a client of its own, a bag of four slots, herbs, jelly and pelts, and
// three recipes: a potion, a cap of level 50 from two rows of pelts, and boots that fail half the time. The crafting
// window is built from a small widget tree, so that the client's panel can be driven as well.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "economy/EconomyTypes.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/crafting/ScriptableRecipe.h"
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
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "ui/UiTypes.h"

namespace qinglan {

inline TypeRegistry CraftingTypes() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    types.Add<Image, Text, Button>();
    AddUiTypes(types);
    return types;
}

// Herbs and jelly make a potion; two rows of pelts make a cap of level 50; a pair of boots fails half the time.
inline const char* const workshop = R"(
name: Workshop
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-50, -20], NavSurface: { size: [100, 40] } }
  Crafting:
    UICrafting:
      { panel: Window, ingredientSlot: IngredientSlot, ingredientContent: Window/Slots, resultSlotImage: Window/Result,
        craftButton: Window/Craft, autoButton: Window/Auto, resultText: Window/Outcome }
    children:
      Window:
        active: false
        children:
          Slots: {}
          Result: { Image: }
          Craft: { Image: , Button: , children: { Label: { Text: } } }
          Auto: { Image: , Button: , children: { Label: { Text: } } }
          Outcome: { Text: }
---
name: IngredientSlot
Image:
Button:
UICraftingIngredientSlot: { image: ., button: . }
---
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
{ name: Jelly, kind: ResourceItem, maxStack: 20 }
---
{ name: Pelt, kind: ResourceItem, maxStack: 20 }
---
{ name: Potion, kind: PotionItem, maxStack: 20 }
---
{ name: Cap, kind: EquipmentItem, category: 头部, minLevel: 50 }
---
{ name: Boots, kind: EquipmentItem, category: 鞋子 }
---
{ name: PotionRecipe, kind: ScriptableRecipe, result: Potion, craftingTime: 1,
  ingredients: [{ item: Herb, amount: 2 }, { item: Jelly, amount: 1 }] }
---
{ name: CapRecipe, kind: ScriptableRecipe, result: Cap, craftingTime: 1,
  ingredients: [{ item: Pelt, amount: 2 }, { item: Pelt, amount: 2 }] }
---
{ name: BootsRecipe, kind: ScriptableRecipe, result: Boots, craftingTime: 1, probability: 0.5,
  ingredients: [{ item: Jelly, amount: 3 }] }
---
name: Crafter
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
PlayerInventory: { size: 4 }
PlayerCrafting:
PlayerUpgrade:
Player:
)";

class Crafting : public testing::Test {
protected:
    Stage stage{ContentOf(CraftingTypes(), workshop), "Workshop"};
    Player& player = stage.server.Make<Player>("Crafter");
    Peer* client = nullptr;

    void SetUp() override {
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        client = &stage.Join(player.object());
        stage.Settle();
    }

    PlayerCrafting& own() const { return *client->See(*player.crafting); }
    const ItemSlot& slot(int index) const { return player.inventory->slots[index]; }

    Item ItemOf(std::string_view name) const { return Item{*stage.server.content().Find<ScriptableItem>(name)}; }
    void Give(int index, std::string_view name, int amount) {
        player.inventory->slots.Set(index, ItemSlot{ItemOf(name), amount});
    }

    // As the panel's button does: the state waits for the answer, then the request goes with the six slots.
    void Ask(const std::string& recipe, std::vector<int32_t> indices = {0, 1, -1, -1, -1, -1}) {
        own().state = CraftingState::InProgress;
        own().CmdCraft(recipe, indices);
    }
};

}  // namespace qinglan
