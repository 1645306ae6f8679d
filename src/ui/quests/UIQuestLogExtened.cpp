/*
 * Draws the quest tracker and ties it to the quest window. Start links the window's switch to
 * questsLogOpen in the shared QuestSelection and opens the tracker; from then on each Update shows
 * or hides the tracker by that flag, sets the button listeners and rebuilds the rows. A tap on a
 * row shows the quest window and stores the pick that the window reads from the same
 * QuestSelection. The box is resized to its rows on every rebuild.
 */
#include "ui/quests/UIQuestLogExtened.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Layouts.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Toggle.h"
#include "social/quests/PlayerQuests.h"
#include "ui/UIUtils.h"
#include "ui/quests/UIQuestExtended.h"

namespace qinglan {

void UIQuestsLog::Describe(Fields& f) {
    f.value("show", show);
    f.value("textQuestName", textQuestName);
    f.value("imagestate", imagestate);
    f.value("textTaskGoal", textTaskGoal);
    f.value("button", button);
    f.value("type", type);
}

void UIQuestLogExtened::Describe(Fields& f) {
    f.value("questExtended", questExtended);
    f.value("panelQuests", panelQuests);
    f.value("panelQuestsLog", panelQuestsLog);
    f.value("contentQuestsLog", contentQuestsLog);
    f.value("slot", slot);
    f.value("buttonQuestsLogClose", buttonQuestsLogClose);
    f.value("buttonOpenQuest", buttonOpenQuest);
}

void UIQuestLogExtened::Start() {
    QuestSelection& selection = QuestSelection::Of(world());
    if (questExtended && questExtended->toggleShowList) {
        Toggle& toggle = *questExtended->toggleShowList;
        toggle.onValueChanged.SetListener([&selection](bool on) { selection.questsLogOpen = on; });
        toggle.SetIsOn(true);
    }
    // The tracker starts open, whether or not the switch was on already.
    selection.questsLogOpen = true;
}

void UIQuestLogExtened::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    // Without a local player or quest component the tracker is hidden but questsLogOpen keeps its
    // value, so it comes back as it was.
    if (!player || !player->quests) return ShowPart(panelQuestsLog, false);
    QuestSelection& selection = QuestSelection::Of(world());
    ShowPart(panelQuestsLog, selection.questsLogOpen);

    if (buttonQuestsLogClose) {
        // The flag is cleared here directly as well as through the switch, so closing also works
        // where no switch is linked. If only the panel were hidden, the next Update would show it
        // again.
        buttonQuestsLogClose->onClick.SetListener([this, &selection] {
            ShowPart(panelQuestsLog, false);
            if (questExtended && questExtended->toggleShowList) questExtended->toggleShowList->SetIsOn(false);
            selection.questsLogOpen = false;
        });
    }
    if (buttonOpenQuest) {
        buttonOpenQuest->onClick.SetListener([this] {
            if (panelQuests) panelQuests->SetActive(!panelQuests->activeSelf());
        });
    }
    RefreshRows(*player, selection);
}

void UIQuestLogExtened::RefreshRows(const Player& player, QuestSelection& selection) {
    if (!contentQuestsLog) return;
    std::vector<Quest> open;
    for (const Quest& quest : player.quests->quests) {
        if (!quest.completed) open.push_back(quest);
    }
    // The rows must be balanced before FitToRows, which measures the live children of the list.
    UIUtils::BalanceSlots(slot, static_cast<int>(open.size()), *contentQuestsLog);
    FitToRows(static_cast<int>(open.size()));
    for (int i = 0; i < static_cast<int>(open.size()); ++i) {
        Object* shown = LiveChild(*contentQuestsLog, i);
        auto* row = shown ? shown->Get<UIQuestsLog>() : nullptr;
        if (!row) continue;
        const Quest quest = open[static_cast<size_t>(i)];
        SetText(row->textQuestName, quest.questName());
        ShowPart(row->imagestate, quest.IsFulfilled(player));
        SetText(row->textTaskGoal, quest.ToolTasKGoal(player));
        if (row->button) {
            // Shows the window rather than toggling it as buttonOpenQuest does, so a tap on a
            // second quest changes the pick and leaves the window open.
            row->button->onClick.SetListener([this, &selection, quest] {
                ShowPart(panelQuests, true);
                selection.selectedQuest = quest;
            });
        }
    }
}

// An empty box beside the minimap looks broken, and a tall one hides the fight: the tracker keeps its title line and
// grows by its rows up to its layout's height, past which the list scrolls.
void UIQuestLogExtened::FitToRows(int rows) {
    RectTransform* box = panelQuestsLog ? panelQuestsLog->Get<RectTransform>() : nullptr;
    const Object* list = contentQuestsLog ? contentQuestsLog->parent() : nullptr;
    const RectTransform* listBox = list ? list->Get<RectTransform>() : nullptr;
    if (!box || !listBox) return;
    // Taken once, before the first write to sizeDelta.y below; read later it would give the
    // already fitted height and the tracker could not grow back. The starting value of -1 marks it
    // as not yet taken.
    if (_authoredHeight < 0) _authoredHeight = box->sizeDelta.y;
    // Around the list: the title line above it and the margin below, as the layout sets them; with no rows, only
    // down to where the list would start.
    const float frame = -listBox->sizeDelta.y;
    const auto* column = contentQuestsLog->Get<ColumnLayout>();
    const float spacing = column ? column->spacing : 0;
    // With rows, the frame is the base to which row heights and the gaps between them are added. A
    // list sizeDelta.y of -60 gives a frame of 60; three rows of 40 with spacing 4 make 60 + 120 +
    // 8 = 188, which an authored height of 150 cuts to 150.
    float wanted = rows > 0 ? frame : frame / 2 + listBox->anchoredPosition.y;
    for (int i = 0; i < rows; ++i) {
        const Object* row = LiveChild(*contentQuestsLog, i);
        const RectTransform* rowBox = row ? row->Get<RectTransform>() : nullptr;
        // Spacing counts from the second row on, since n rows have n - 1 gaps. A row without a
        // RectTransform adds no height of its own.
        wanted += (rowBox ? rowBox->sizeDelta.y : 0) + (i > 0 ? spacing : 0);
    }
    box->sizeDelta.y = std::min(wanted, _authoredHeight);
}

}  // namespace qinglan
