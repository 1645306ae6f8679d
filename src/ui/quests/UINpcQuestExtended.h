// The quests of the character the player talks to: those it shows this player, and the detail of the one picked,
// from which the player takes it, hands it in (choosing a reward when the quest offers a choice) or gives it up. It
// closes when the player walks away, targets someone else, or nothing is left to show.
#pragma once

#include <cstdint>

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Toggle.h"
#include "ui/UIPanel.h"
#include "ui/quests/QuestDetail.h"

namespace qinglan {

class Npc;
class NpcQuests;

class UINpcQuestExtended : public UIPanel {
public:
    Ref<Object> content;
    Prefab<UIQuestRow> slot;
    Ref<Text> textQuestsValue;
    Ref<Toggle> toggleShowList;
    QuestDetailView detail;
    Ref<Button> actionButton;  // with a Text among its children
    Ref<Button> cancelButton;
    Ref<Object> panelInfo;
    Ref<Text> textInfo;
    int32_t chooseReward = -1;  // the reward row picked; -1 for none

    static constexpr Color unchosen{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color chosen{1, 235.0f / 255, 4.0f / 255, 1};

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UINpcQuestExtended* singleton(World& world);

    // Opens on the quests of the character in reach; nothing without one.
    void Show();
    void ClearDetail();

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;

private:
    // The quest's detail, for the player's own record (`recordIndex`) or a fresh one of a quest not held (-1).
    void Paint(Player& player, NpcQuests& offers, const Quest& quest, int recordIndex);
    void Choose(Player& player, const Quest& quest, int row);
    void EnableAction(const Player& player, const Quest& quest);

    Ref<Npc> _shownFor;
};

}  // namespace qinglan
