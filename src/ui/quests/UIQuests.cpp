/*
 * Lists the player's unfinished quests, each as a name button above or beside a tooltip that can
 * be folded away. Refresh rebuilds every row from the quest data and from the set of unfolded
 * hashes; a click only changes that set, and the next Refresh shows the result.
 */
#include "ui/quests/UIQuests.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "social/quests/PlayerQuests.h"
#include "ui/UIUtils.h"

namespace qinglan {

void UIQuestSlot::Describe(Fields& f) {
    f.value("nameButton", nameButton);
    f.value("descriptionText", descriptionText);
}

void UIQuests::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("content", content);
    f.value("slot", slot);
    f.value("expandPrefix", expandPrefix);
    f.value("hidePrefix", hidePrefix);
}

void UIQuests::Refresh(Player& player) {
    if (!content || !player.quests) return;
    std::vector<Quest> open;
    for (const Quest& quest : player.quests->quests) {
        if (!quest.completed) open.push_back(quest);
    }
    UIUtils::BalanceSlots(slot, static_cast<int>(open.size()), *content);
    for (int i = 0; i < static_cast<int>(open.size()); ++i) {
        Object* shown = LiveChild(*content, i);
        auto* row = shown ? shown->Get<UIQuestSlot>() : nullptr;
        if (!row) continue;
        const Quest& quest = open[static_cast<size_t>(i)];
        // The fold state hangs on the quest's hash, not on the row, so it stays with its quest
        // when another one is finished and the rows move up.
        const int32_t hash = quest.hash.value();
        const bool unfolded = _unfolded.contains(hash);
        SetText(row->descriptionText, quest.ToolTip(player));
        ShowPart(row->descriptionText, unfolded);
        if (!row->nameButton) continue;
        if (auto* caption = row->nameButton->object().GetInChildren<Text>()) {
            const std::string name = (unfolded ? hidePrefix : expandPrefix) + quest.questName();
            if (caption->text != name) caption->text = name;
        }
        row->nameButton->onClick.SetListener([this, hash] {
            // erase returns how many entries it removed: 1 means the quest was unfolded and is now
            // folded, 0 means it was folded and has to be inserted.
            if (!_unfolded.erase(hash)) _unfolded.insert(hash);
        });
    }
}

}  // namespace qinglan
