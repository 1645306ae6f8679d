// The quest window: the player's open quests, how many more may be taken, and the detail of the one picked, with
// its goal, its rewards and a button to give it up. The tracker opens it too, and shares the pick.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Toggle.h"
#include "ui/UIPanel.h"
#include "ui/quests/QuestDetail.h"

namespace qinglan {

class UIQuestExtended : public UIPanel {
public:
    Ref<Object> content;
    Prefab<UIQuestRow> slot;
    Ref<Text> textQuestsValue;
    Ref<Toggle> toggleShowList;  // opens the tracker
    QuestDetailView detail;
    Ref<Object> toggleShowLog;
    Ref<Button> cancelButton;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UIQuestExtended* singleton(World& world);

protected:
    void Refresh(Player& player) override;

private:
    void RefreshDetail(Player& player, QuestSelection& selection);
};

// "接受任务 3/10": the open quests against the limit.
std::string QuestsValue(const Player& player);

}  // namespace qinglan
