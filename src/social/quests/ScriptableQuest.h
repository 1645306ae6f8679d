// A quest as authored: what it asks, what it pays, who may take it and the quest that must be finished before it.
// Each kind says how its goal is met and what handing it in takes from the player; the record in a character's list
// holds only the template's hash and the progress. Quests of a daily template leave a character at its first load on
// a new day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/ItemSlot.h"
#include "items/ScriptableItem.h"
#include "platform/scene/Asset.h"

namespace qinglan {

class Entity;
class Object;
class Player;
struct Quest;

class ScriptableQuest : public Asset {
public:
    std::string questName;  // the asset name unless the content gives one
    bool dailyQuest = false;
    bool chooseReward = false;  // the player picks one row of the rewards instead of receiving all
    std::string toolTip;
    std::string description;
    int32_t requiredLevel = 1;
    const ScriptableQuest* predecessor = nullptr;
    int64_t rewardGold = 0;
    int64_t rewardExperience = 0;
    std::vector<ScriptableItemAndAmount> rewardItems;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    // Every kind of quest shares one registry, keyed by the stable hash of the asset name.
    std::string family() const override { return "ScriptableQuest"; }
    std::string DuplicateNameError() const override;

    // One line saying how far the goal is met.
    virtual std::string ToolTaskGoal(const Player& player, const Quest& quest) const = 0;
    // Progress: the kinds that count kills or places write the changed record back at `questIndex`.
    virtual void OnKilled(Player& player, int questIndex, const Entity& victim) const;
    virtual void OnLocation(Player& player, int questIndex, const Object& location) const;
    virtual bool IsFulfilled(const Player& player, const Quest& quest) const = 0;
    // What handing the quest in takes from the player.
    virtual void OnCompleted(Player& player, const Quest& quest) const;
    // The goods that handing in takes out of the bag, taken from a copy of it, so that the room for the rewards can
    // be judged on the bag as it will be.
    virtual void TakeFromBag(std::vector<ItemSlot>& bag) const;

    // The authored tooltip with the quest's own values filled in.
    std::string ToolTip() const;
};

// One quest of a character that gives quests: whether it hands the quest out here, and whether it takes it back.
struct ScriptableQuestOffer {
    const ScriptableQuest* quest = nullptr;
    bool acceptHere = true;
    bool completeHere = true;

    void Describe(Fields& f);
};

}  // namespace qinglan
