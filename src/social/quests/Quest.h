// One quest of a character: which template, how far along, and whether it is done. A small value, copied like an
// item: to change a quest, write the whole record back into the list.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/shared/AddonHooks.h"
#include "platform/scene/Asset.h"
#include "social/quests/ScriptableQuest.h"

namespace qinglan {

class Entity;
class Object;
class Player;

struct Quest {
    AssetKey<ScriptableQuest> hash;
    int32_t progress = 0;
    bool completed = false;

    static constexpr auto wire = std::tuple{&Quest::hash, &Quest::progress, &Quest::completed};

    Quest() = default;
    explicit Quest(const ScriptableQuest& data) : hash(data) {}

    // The same quest, at the same point: the list finds a record to remove only when all three agree.
    bool operator==(const Quest&) const = default;

    // Throws std::out_of_range when the hash names no template.
    const ScriptableQuest& data() const;
    const std::string& name() const { return data().name(); }
    const std::string& questName() const { return data().questName; }
    int32_t requiredLevel() const { return data().requiredLevel; }
    // The empty text when there is none.
    std::string predecessor() const;
    int64_t rewardGold() const { return data().rewardGold; }
    int64_t rewardExperience() const { return data().rewardExperience; }
    const std::vector<ScriptableItemAndAmount>& rewardItems() const { return data().rewardItems; }
    const std::string& description() const { return data().description; }

    void OnKilled(Player& player, int questIndex, const Entity& victim) const;
    void OnLocation(Player& player, int questIndex, const Object& location) const;
    bool IsFulfilled(const Player& player) const;
    void OnCompleted(Player& player) const;
    std::string ToolTasKGoal(const Player& player) const;

    // "{STATUS}" says whether the goal is met now, which is not whether the quest was handed in.
    std::string ToolTip(const Player& player) const;

    void ToolTip_Example(std::string&) const {}
    static constexpr auto addonHooks =
        std::tuple{AddonHook<void (Quest::*)(std::string&) const>{"ToolTip_Example", &Quest::ToolTip_Example}};
};

}  // namespace qinglan
