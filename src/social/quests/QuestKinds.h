// The kinds of quest: beat a number of some monster, bring goods, gold or mall coins, reach a place, or find a
// character. The gathering kinds keep no progress: their state is what the player holds at the moment of asking.
#pragma once

#include <cstdint>

#include "core/entity/Monster.h"
#include "platform/scene/ObjectTemplate.h"
#include "social/quests/ScriptableQuest.h"

namespace qinglan {

class KillQuest : public ScriptableQuest {
public:
    // Only its display name is read: every monster of that name counts, whatever template it came from.
    Prefab<Monster> killTarget;
    int32_t killAmount = 0;

    void Describe(Fields& f) override;
    std::string ToolTaskGoal(const Player& player, const Quest& quest) const override;
    void OnKilled(Player& player, int questIndex, const Entity& victim) const override;
    bool IsFulfilled(const Player& player, const Quest& quest) const override;
};

// Counts and takes fresh copies only, from unreserved stacks: goods on sale or on a bench, and enhanced or locked
// copies, are the player's to keep.
class GatherQuest : public ScriptableQuest {
public:
    const ScriptableItem* gatherItem = nullptr;
    int32_t gatherAmount = 0;

    void Describe(Fields& f) override;
    std::string ToolTaskGoal(const Player& player, const Quest& quest) const override;
    bool IsFulfilled(const Player& player, const Quest& quest) const override;
    void OnCompleted(Player& player, const Quest& quest) const override;
    void TakeFromBag(std::vector<ItemSlot>& bag) const override;
};

class GatherGoldQuest : public ScriptableQuest {
public:
    int32_t gatherAmount = 0;

    void Describe(Fields& f) override;
    std::string ToolTaskGoal(const Player& player, const Quest& quest) const override;
    bool IsFulfilled(const Player& player, const Quest& quest) const override;
    void OnCompleted(Player& player, const Quest& quest) const override;
};

class GatherCoinQuest : public ScriptableQuest {
public:
    int32_t gatherAmount = 0;

    void Describe(Fields& f) override;
    std::string ToolTaskGoal(const Player& player, const Quest& quest) const override;
    bool IsFulfilled(const Player& player, const Quest& quest) const override;
    void OnCompleted(Player& player, const Quest& quest) const override;
};

// Reached when the player walks into an area tagged QuestLocation whose object has the quest's asset name.
class LocationQuest : public ScriptableQuest {
public:
    std::string ToolTaskGoal(const Player& player, const Quest& quest) const override;
    void OnLocation(Player& player, int questIndex, const Object& location) const override;
    bool IsFulfilled(const Player& player, const Quest& quest) const override;
};

// Met by going to the character that takes it back.
class FindNPCQuest : public ScriptableQuest {
public:
    std::string ToolTaskGoal(const Player&, const Quest&) const override { return {}; }
    bool IsFulfilled(const Player&, const Quest&) const override { return true; }
};

}  // namespace qinglan
