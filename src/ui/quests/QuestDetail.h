// What the quest windows share: the look of one quest in a list, the detail view of the quest picked from it, and
// the quest that the client's quest window and tracker both have picked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "social/quests/Quest.h"

namespace qinglan {

class Player;
class UniversalSlot;

// The quest picked in the quest window or the tracker, and whether the tracker is open; hash 0 is none.
struct QuestSelection {
    Quest selectedQuest;
    bool questsLogOpen = false;

    static QuestSelection& Of(World& world);
};

// One quest as a row of a list.
class UIQuestRow : public Component {
public:
    Ref<Button> button;
    Ref<Text> textLevel;
    Ref<Text> textName;
    Ref<Object> imageStatus;
    Ref<Object> border;

    void Describe(Fields& f) override;

    void Draw(const Player& player, const ScriptableQuest& data, bool fulfilled);
};

// The quest's name with the daily mark, as every quest window writes it.
std::string QuestTitle(const ScriptableQuest& data);
// "经验:100", with the VIP bonus that handing in will add, in parentheses, once the player has VIP.
std::string RewardText(std::string_view label, int64_t reward, int32_t vip);

// The detail view's texts and reward slots, as both quest windows name them.
struct QuestDetailView {
    Ref<Text> textQuestInfoName;
    Ref<Text> textQuestInfoDescription;
    Ref<Text> textTaskGoal;
    Ref<Text> textRewardExperience;
    Ref<Text> textRewardGold;
    Ref<Object> rewardItemsContent;
    Prefab<UniversalSlot> rewardSlot;

    void Describe(Fields& f);

    // The texts of the quest, and one slot per reward row showing a fresh item of the row with its amount.
    void Paint(const Player& player, const Quest& quest, const std::string& description);
    void Clear();
    // The slot of reward row `i`; none when there is no such slot.
    UniversalSlot* Slot(int i) const;
};

// The i-th child that stays past this frame; none when there are fewer.
Object* LiveChild(const Object& parent, int i);
// Sets a text only when it changes.
void SetText(const Ref<Text>& text, const std::string& value);
void ShowPart(const Ref<Object>& object, bool shown);
template <class Widget>
void ShowPart(const Ref<Widget>& widget, bool shown) {
    if (widget && widget->object().activeSelf() != shown) widget->object().SetActive(shown);
}

}  // namespace qinglan
