// The quest tracker on the heads-up display: each open quest with its goal, a tap on one opens the quest window at
// it. The quest window's switch opens and closes the tracker, and the tracker's own close button turns that switch
// off.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"
#include "ui/quests/QuestDetail.h"

namespace qinglan {

class UIQuestExtended;

// One open quest in the tracker.
class UIQuestsLog : public Component {
public:
    Ref<Object> show;
    Ref<Text> textQuestName;
    Ref<Object> imagestate;
    Ref<Text> textTaskGoal;
    Ref<Button> button;
    Ref<Object> type;

    void Describe(Fields& f) override;
};

class UIQuestLogExtened : public Component {
public:
    Ref<UIQuestExtended> questExtended;
    Ref<Object> panelQuests;  // the quest window
    Ref<Object> panelQuestsLog;  // the tracker's own window
    Ref<Object> contentQuestsLog;
    Prefab<UIQuestsLog> slot;
    Ref<Button> buttonQuestsLogClose;
    Ref<Button> buttonOpenQuest;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void RefreshRows(const Player& player, QuestSelection& selection);
    void FitToRows(int rows);

    float _authoredHeight = -1;  // the tracker's height in its layout: the most it grows to before it scrolls
};

}  // namespace qinglan
