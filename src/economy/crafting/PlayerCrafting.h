// A player's crafting of a recipe. The owner's client fills six ingredient slots with bag indices and asks for a
// recipe by name; the server leaves a request and an end time, the player's state machine takes the request up, and
// crafts once the time has passed. Every craft that is asked for ends in an answer to the owner, so that the panel
// never waits for one that will not come.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Player;
class PlayerInventory;
class ScriptableRecipe;
struct Item;

enum class CraftingState : int32_t { None = 0, InProgress = 1, Success = 2, Failed = 3 };

class PlayerCrafting : public Replicated {
public:
    Ref<Player> player;
    Ref<PlayerInventory> inventory;

    // Bag index per ingredient slot; -1 when empty. Not synchronised: the server takes the list with each request.
    std::vector<int32_t> indices = std::vector<int32_t>(6, -1);
    CraftingState state = CraftingState::None;  // the owning client's panel state
    const ScriptableRecipe* currentRecipe = nullptr;  // server

    bool requestPending = false;
    Synced<double> endTime{this};
    Synced<int32_t> craftingEquipmentLevel{this, 1};
    Synced<int32_t> craftingEquipmentExp{this};

    // Runs when a crafting completes with no enhancement pending.
    Event<> onCraft;

    Command<std::string, std::vector<int32_t>> CmdCraft{this, "CmdCraft", &PlayerCrafting::RequestCraft};
    TargetRpc<> TargetCraftingSuccess{this, "TargetCraftingSuccess", &PlayerCrafting::ShowSuccess};
    TargetRpc<> TargetCraftingFailed{this, "TargetCraftingFailed", &PlayerCrafting::ShowFailed};

    void Describe(Fields& f) override;

    // Server, from the state machine once the crafting time is over.
    void Craft();
    // Server, from the state machine when death or a stun ends the crafting before its time: nothing is taken.
    void Abandon();

    // Every used ingredient is in the bag in its amount, each template counted once over all its rows.
    bool CheckQuantity() const;

    // Server: crafting experience; reaching L × (L + 1) / 2 raises the level by one at most, less that requirement.
    void IncreaseCraftingLevel(int32_t point);
    int32_t experienceCraftingEquipmentMax() const;
    float craftingPercent() const;

    // Owning client, from drag and drop; refused while a request waits for its answer.
    void OnDragAndDrop_InventorySlot_CraftingIngredientSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_CraftingIngredientSlot_CraftingIngredientSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndClear_CraftingIngredientSlot(int32_t slot);
    void CmdClearIndex(int32_t slot);

private:
    void RequestCraft(const std::string& recipeName, const std::vector<int32_t>& requested);
    void ShowSuccess() { state = CraftingState::Success; }
    void ShowFailed() { state = CraftingState::Failed; }

    // The result as this craft makes it: equipment of the plain rarity has its rarity rolled.
    Item Roll(int32_t& experience) const;
    void TakeIngredients();
    void Finish();
};

}  // namespace qinglan
