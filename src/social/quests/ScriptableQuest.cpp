/*
 * Gives quest templates their shared behaviour and passes calls on a character's quest record to
 * its template. Calls on a record go through data(), which resolves the stored hash, and from
 * there to the template's virtual methods, with the record or its index handed along. The tooltip
 * is built in two passes: the template fills in its authored values, then the record adds the
 * player's status and the add-ons' text.
 */
#include "social/quests/ScriptableQuest.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/entity/Player.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/Quest.h"

namespace qinglan {

void ScriptableQuest::Describe(Fields& f) {
    f.value("questName", questName);
    f.value("dailyQuest", dailyQuest);
    f.value("chooseReward", chooseReward);
    f.value("toolTip", toolTip);
    f.value("description", description);
    f.value("requiredLevel", requiredLevel);
    f.value("predecessor", predecessor);
    f.value("rewardGold", rewardGold);
    f.value("rewardExperience", rewardExperience);
    f.value("rewardItems", rewardItems);
}

void ScriptableQuest::OnValidate(Validation& check) {
    // The fallback is written into the template itself, so after validation {NAME} in a tooltip
    // has the asset name to show.
    if (questName.empty()) questName = name();
    // A reward that names no item could never be paid; handing the quest in would fail on it.
    for (const ScriptableItemAndAmount& reward : rewardItems) {
        if (!reward.item) check.Fail(name() + "奖励物品为空");
    }
}

std::string ScriptableQuest::DuplicateNameError() const {
    return "Resources folder contains multiple ScriptableQuests with the name " + name() +
           ". If you are using subfolders like 'Warrior/BeginnerQuest' and 'Archer/BeginnerQuest', then rename them "
           "to 'Warrior/(Warrior)BeginnerQuest' and 'Archer/(Archer)BeginnerQuest' instead.";
}

// Only ToolTaskGoal and IsFulfilled are pure virtual. A kind that ignores kills or places, or
// takes nothing at hand-in, inherits these empty bodies.
void ScriptableQuest::OnKilled(Player&, int, const Entity&) const {}
void ScriptableQuest::OnLocation(Player&, int, const Object&) const {}
void ScriptableQuest::OnCompleted(Player&, const Quest&) const {}
void ScriptableQuest::TakeFromBag(std::vector<ItemSlot>&) const {}

// Fills a copy, so the authored text keeps its placeholders for the next call. With the text
// "{NAME}: {REWARDGOLD}", the name "Wolves" and 50 gold, the result is "Wolves: 50". {STATUS} is
// left in place because it depends on a player, and Quest::ToolTip fills it.
std::string ScriptableQuest::ToolTip() const {
    std::string tip = toolTip;
    ReplaceAll(tip, "{NAME}", questName);
    ReplaceAll(tip, "{DESCRIPTION}", description);
    ReplaceAll(tip, "{REWARDGOLD}", std::to_string(rewardGold));
    ReplaceAll(tip, "{REWARDEXPERIENCE}", std::to_string(rewardExperience));
    if (chooseReward) tip += "\n<b><i> 选择其中一个奖励 </i></b>";
    return tip;
}

void ScriptableQuestOffer::Describe(Fields& f) {
    f.value("quest", quest);
    f.value("acceptHere", acceptHere);
    f.value("completeHere", completeHere);
}

// Throws when the hash resolves to no template, so every forwarding method below can throw as
// well.
const ScriptableQuest& Quest::data() const {
    if (!hash.asset()) {
        throw std::out_of_range(
            fmt::format("There is no ScriptableQuest with hash={}. Make sure that all "
                        "ScriptableQuests are in the Resources folder so they are loaded properly.",
                        hash.value()));
    }
    return *hash.asset();
}

// Returns the asset name, not questName; an empty string means that no quest has to come first.
std::string Quest::predecessor() const {
    const ScriptableQuest* before = data().predecessor;
    return before ? before->name() : std::string{};
}

void Quest::OnKilled(Player& player, int questIndex, const Entity& victim) const {
    data().OnKilled(player, questIndex, victim);
}

void Quest::OnLocation(Player& player, int questIndex, const Object& location) const {
    data().OnLocation(player, questIndex, location);
}

bool Quest::IsFulfilled(const Player& player) const {
    return data().IsFulfilled(player, *this);
}

void Quest::OnCompleted(Player& player) const {
    data().OnCompleted(player, *this);
}

std::string Quest::ToolTasKGoal(const Player& player) const {
    return data().ToolTaskGoal(player, *this);
}

std::string Quest::ToolTip(const Player& player) const {
    std::string tip = data().ToolTip();
    // An unmet goal replaces the placeholder with nothing, so the raw {STATUS} is not shown.
    ReplaceAll(tip, "{STATUS}", IsFulfilled(player) ? "<i>已完成</i>" : "");
    // The hooks run on a copy, so nothing they write to the quest reaches this record. They come
    // last and see the text with its values filled in.
    Quest copy = *this;
    Utils::InvokeMany(copy, "ToolTip_", tip);
    return tip;
}

}  // namespace qinglan
