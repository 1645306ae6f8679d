/*
 * Fills the quest window from the player's unfinished quests and keeps the picked one in the
 * QuestSelection of the world, which the tracker writes to as well. Refresh first brings that pick
 * up to date, then draws the rows, the counter and the detail. A click on a row only stores the
 * pick, and the detail follows at the next Refresh.
 */
#include "ui/quests/UIQuestExtended.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "social/quests/PlayerQuests.h"
#include "ui/UIUtils.h"

namespace qinglan {

// Reads player.quests without a check, so the caller must have made sure it is set, as Refresh
// does by returning early.
std::string QuestsValue(const Player& player) {
    return "接受任务 " + std::to_string(player.quests->CountIncomplete()) + "/" +
           std::to_string(player.quests->activeQuestLimit);
}

void UIQuestExtended::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("content", content);
    f.value("slot", slot);
    f.value("textQuestsValue", textQuestsValue);
    f.value("toggleShowList", toggleShowList);
    detail.Describe(f);
    f.value("toggleShowLog", toggleShowLog);
    f.value("cancelButton", cancelButton);
}

void UIQuestExtended::Awake() {
    ClaimSingleton(*this);
}

void UIQuestExtended::OnDestroy() {
    ReleaseSingleton(*this);
}

UIQuestExtended* UIQuestExtended::singleton(World& world) {
    return world.Singleton<UIQuestExtended>().get();
}

void UIQuestExtended::Refresh(Player& player) {
    if (!player.quests) return;
    const PlayerQuests& quests = *player.quests;
    QuestSelection& selection = QuestSelection::Of(world());

    std::vector<Quest> open;
    for (const Quest& quest : quests.quests) {
        if (!quest.completed) open.push_back(quest);
    }
    // The pick follows its quest's progress, and lets go once the quest is handed in or given up.
    const Quest* picked = nullptr;
    for (const Quest& quest : open) {
        if (quest.hash == selection.selectedQuest.hash) picked = &quest;
    }
    // The pick is stored as a copy because picked points into open, which ends with this call.
    // With no match it becomes a default Quest, which RefreshDetail recognises by hash 0.
    selection.selectedQuest = picked ? *picked : Quest{};

    if (content) {
        UIUtils::BalanceSlots(slot, static_cast<int>(open.size()), *content);
        for (int i = 0; i < static_cast<int>(open.size()); ++i) {
            Object* shown = LiveChild(*content, i);
            auto* row = shown ? shown->Get<UIQuestRow>() : nullptr;
            if (!row) continue;
            const Quest quest = open[static_cast<size_t>(i)];
            row->Draw(player, quest.data(), quest.IsFulfilled(player));
            // The quest is captured by value since the local list is gone by the time of a click;
            // the copy may be stale by then, and the next Refresh replaces it with the current
            // state.
            if (row->button) row->button->onClick.SetListener([&selection, quest] { selection.selectedQuest = quest; });
        }
    }
    SetText(textQuestsValue, QuestsValue(player));
    RefreshDetail(player, selection);
}

void UIQuestExtended::RefreshDetail(Player& player, QuestSelection& selection) {
    if (selection.selectedQuest.hash.value() == 0) {
        detail.Clear();
        ShowPart(cancelButton, false);
        return;
    }
    detail.Paint(player, selection.selectedQuest, selection.selectedQuest.description());
    ShowPart(cancelButton, true);
    if (!cancelButton) return;
    const Ref<PlayerQuests> quests = player.quests;
    // Reads the selection at the click, not when the listener was set, so the command names the
    // quest picked at that moment. It has to be sent before the pick is reset, or it would carry
    // an empty quest.
    cancelButton->onClick.SetListener([this, quests, &selection] {
        if (quests) quests->CmdCancelQuest(selection.selectedQuest);
        selection.selectedQuest = Quest{};
        detail.Clear();
        ShowPart(cancelButton, false);
    });
}

}  // namespace qinglan
