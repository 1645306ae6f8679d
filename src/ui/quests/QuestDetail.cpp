/*
 * Draws quest rows and the quest detail with its reward slots, and supplies the small helpers for
 * texts, visibility and child lookup that this takes. Paint writes the texts, balances the reward
 * slots against the quest's reward rows and then fills them by index, leaving their buttons
 * disabled. A window that offers a choice must therefore enable them after Paint. Slot and
 * LiveChild find slots by position among the children that are not doomed, which keeps row i and
 * slot i together right after a rebalance.
 */
#include "ui/quests/QuestDetail.h"

#include "items/UIItemRarity.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIUtils.h"
#include "ui/UniversalSlot.h"

namespace qinglan {

// The selection is held as a service of the world, so callers with the same world share one.
QuestSelection& QuestSelection::Of(World& world) {
    return world.Service<QuestSelection>();
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

void ShowPart(const Ref<Object>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void UIQuestRow::Describe(Fields& f) {
    f.value("button", button);
    f.value("textLevel", textLevel);
    f.value("textName", textName);
    f.value("imageStatus", imageStatus);
    f.value("border", border);
}

void UIQuestRow::Draw(const Player&, const ScriptableQuest& data, bool fulfilled) {
    SetText(textLevel, "Lv" + std::to_string(data.requiredLevel));
    SetText(textName, QuestTitle(data));
    ShowPart(imageStatus, fulfilled);
}

std::string QuestTitle(const ScriptableQuest& data) {
    return data.dailyQuest ? data.questName + "(日常)" : data.questName;
}

// The bonus is a twentieth of the reward per VIP level: 100 at VIP 3 adds 100 * 3 / 20 = 15 and
// reads "经验:100(15)". Multiplying first, in 64 bits, keeps small rewards from being rounded away
// early; the division still truncates, so 10 at VIP 1 shows "(0)".
std::string RewardText(std::string_view label, int64_t reward, int32_t vip) {
    std::string text = std::string{label} + std::to_string(reward);
    if (vip > 0) text += "(" + std::to_string(reward * vip / 20) + ")";
    return text;
}

void QuestDetailView::Describe(Fields& f) {
    f.value("textQuestInfoName", textQuestInfoName);
    f.value("textQuestInfoDescription", textQuestInfoDescription);
    f.value("textTaskGoal", textTaskGoal);
    f.value("textRewardExperience", textRewardExperience);
    f.value("textRewardGold", textRewardGold);
    f.value("rewardItemsContent", rewardItemsContent);
    f.value("rewardSlot", rewardSlot);
}

void QuestDetailView::Paint(const Player& player, const Quest& quest, const std::string& description) {
    const ScriptableQuest& data = quest.data();
    SetText(textQuestInfoName, QuestTitle(data));
    SetText(textQuestInfoDescription, description);
    SetText(textTaskGoal, quest.ToolTasKGoal(player));
    SetText(textRewardExperience, RewardText("经验:", data.rewardExperience, player.vip));
    SetText(textRewardGold, RewardText("金币:", data.rewardGold, player.vip));
    if (!rewardItemsContent) return;

    const int rows = static_cast<int>(data.rewardItems.size());
    // The slots must be balanced before the loop, since Slot finds only those that already exist.
    UIUtils::BalanceSlots(rewardSlot, rows, *rewardItemsContent);
    for (int i = 0; i < rows; ++i) {
        const ScriptableItemAndAmount& row = data.rewardItems[static_cast<size_t>(i)];
        UniversalSlot* slot = Slot(i);
        // A row without an item is skipped but keeps its index, so later rewards still match their
        // row numbers.
        if (!slot || !row.item) continue;
        const ItemSlot reward(Item(*row.item), row.amount);
        UIItemSlotLook::Draw(*slot, reward, player);
        // The giver's window paints once, on a click, not each frame: its tooltips take their text now.
        if (slot->tooltip) slot->tooltip->text = reward.ToolTip(UIItemRarity::singleton(player.world()));
        // Rewards are shown, not taken: only a window that lets the player choose one enables them.
        if (slot->button) {
            slot->button->interactable = false;
            slot->button->onClick.RemoveListeners();
        }
    }
}

// Asking for zero slots takes the old quest's rewards away along with its texts.
void QuestDetailView::Clear() {
    for (const Ref<Text>* text :
         {&textQuestInfoName, &textQuestInfoDescription, &textTaskGoal, &textRewardExperience, &textRewardGold}) {
        SetText(*text, "");
    }
    if (rewardItemsContent) UIUtils::BalanceSlots(rewardSlot, 0, *rewardItemsContent);
}

// Returns null past the last live slot, so a caller can walk the slots until it gets none.
UniversalSlot* QuestDetailView::Slot(int i) const {
    Object* shown = rewardItemsContent ? LiveChild(*rewardItemsContent, i) : nullptr;
    return shown ? shown->Get<UniversalSlot>() : nullptr;
}

Object* LiveChild(const Object& parent, int i) {
    // Children destroyed in this frame stay in the tree until it ends.
    for (Object* child : parent.children()) {
        if (child->isDoomed()) continue;
        // The index counts down over live children only: with a doomed child followed by A and B,
        // 0 gives A and 1 gives B.
        if (i-- == 0) return child;
    }
    return nullptr;
}

}  // namespace qinglan
