/*
 * Lists the quests that the targeted character shows the player and paints the one picked, with
 * buttons to accept, complete or give it up. Refresh rebuilds the list and gives each row a
 * listener holding its quest record; a press runs Paint, which sets the action buttons for a held
 * or a new quest. Commands to accept or complete carry the quest's index in the character's
 * offers, so a detail must not outlive a change of character; _shownFor guards that. Choose and
 * EnableAction work on the chooseReward that Paint resets.
 */
#include "ui/quests/UINpcQuestExtended.h"

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "ui/UIUtils.h"
#include "ui/UniversalSlot.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/quests/UIQuestExtended.h"

namespace qinglan {
namespace {

// Null both when the character has no quest component and when it has one of another type; callers
// treat the two alike.
NpcQuests* QuestOffersOf(const Npc& npc) {
    return dynamic_cast<NpcQuests*>(npc.quests.get());
}

void SetCaption(const Ref<Button>& button, const std::string& caption) {
    if (!button) return;
    if (auto* text = button->object().GetInChildren<Text>(); text && text->text != caption) text->text = caption;
}

}  // namespace

void UINpcQuestExtended::Describe(Fields& f) {
    f.value("npcQuestPanel", panel);
    f.value("content", content);
    f.value("slot", slot);
    f.value("textQuestsValue", textQuestsValue);
    f.value("toggleShowList", toggleShowList);
    detail.Describe(f);
    f.value("actionButton", actionButton);
    f.value("cancelButton", cancelButton);
    f.value("panelInfo", panelInfo);
    f.value("textInfo", textInfo);
    f.value("chooseReward", chooseReward);
}

void UINpcQuestExtended::Awake() {
    ClaimSingleton(*this);
}

void UINpcQuestExtended::OnDestroy() {
    ReleaseSingleton(*this);
}

UINpcQuestExtended* UINpcQuestExtended::singleton(World& world) {
    return world.Singleton<UINpcQuestExtended>().get();
}

void UINpcQuestExtended::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    Npc* npc = player ? NpcInReach(*player) : nullptr;
    if (!npc || !QuestOffersOf(*npc)) return;
    // Cleared before opening, so the detail left from the last visit does not show again.
    ClearDetail();
    _shownFor = npc;
    UIPanel::Show();
}

// Hiding the buttons along with the texts keeps their old listeners from being pressed for a quest
// no longer shown.
void UINpcQuestExtended::ClearDetail() {
    detail.Clear();
    ShowPart(actionButton, false);
    ShowPart(cancelButton, false);
}

void UINpcQuestExtended::Refresh(Player& player) {
    // The target is dereferenced without a check, so Refresh may run only while the player targets
    // an Npc.
    Npc& npc = *player.target.As<Npc>();
    NpcQuests* offers = QuestOffersOf(npc);
    if (!offers || !player.quests) {
        ClearDetail();
        return Hide();
    }
    // A detail painted for another character would send its offer index to this one.
    if (_shownFor != &npc) {
        ClearDetail();
        _shownFor = &npc;
    }
    const std::vector<const ScriptableQuest*> visible = offers->QuestsVisibleFor(player);
    // The list can run empty while the window is open, for instance once the last quest is handed
    // in.
    if (visible.empty()) {
        ClearDetail();
        return Hide();
    }

    const int count = static_cast<int>(visible.size());
    if (content) {
        UIUtils::BalanceSlots(slot, count, *content);
        // With three quests, k = 0 goes to child 2 and k = 2 to child 0.
        for (int k = 0; k < count; ++k) {
            // The first quest shows in the last row.
            Object* shown = LiveChild(*content, count - 1 - k);
            auto* row = shown ? shown->Get<UIQuestRow>() : nullptr;
            if (!row) continue;
            const ScriptableQuest& data = *visible[static_cast<size_t>(k)];
            const int index = player.quests->GetIndexByName(data.name());
            // A copy, not a reference: the row's listener keeps it and paints the quest as it
            // stood at this Refresh. An index of -1 means the player does not hold the quest, and
            // a fresh record stands in.
            const Quest record = index == -1 ? Quest(data) : player.quests->quests[index];
            row->Draw(player, data, index != -1 && record.IsFulfilled(player));
            if (!row->button) continue;
            const Ref<Player> kept{&player};
            const Ref<NpcQuests> keptOffers{offers};
            row->button->onClick.SetListener([this, kept, keptOffers, record, index] {
                if (kept && keptOffers) Paint(*kept, *keptOffers, record, index);
            });
        }
    }
    SetText(textQuestsValue, QuestsValue(player));
}

void UINpcQuestExtended::Paint(Player& player, NpcQuests& offers, const Quest& quest, int recordIndex) {
    const ScriptableQuest& data = quest.data();
    detail.Paint(player, quest,
                 data.chooseReward ? data.description + "\n(请选择下列奖励中的一个以完成任务)" : data.description);
    // A pick belongs to one painted quest; carried over, it would enable the button and send a row
    // of the previous one.
    chooseReward = -1;
    // This is the position in the character's offers, not in the player's own list, which
    // recordIndex refers to.
    const int offerIndex = offers.GetIndexByName(data.name());
    const Ref<PlayerQuests> quests = player.quests;
    const Ref<Player> kept{&player};
    const Ref<NpcQuests> keptOffers{&offers};

    if (recordIndex == -1) {
        SetCaption(actionButton, "接受");
        if (actionButton) {
            actionButton->interactable = true;
            actionButton->onClick.SetListener([this, quests, offerIndex] {
                if (quests) quests->CmdAccept(offerIndex);
                ClearDetail();
            });
        }
        ShowPart(cancelButton, false);
    } else {
        SetCaption(actionButton, "完成");
        // Runs after chooseReward was reset, so a quest with a choice starts with the button off
        // until a reward is picked.
        EnableAction(player, quest);
        if (actionButton) {
            // The listener keeps the address of the quest's data, which must therefore outlive it.
            actionButton->onClick.SetListener([this, kept, quests, offerIndex, data = &data] {
                if (!kept || !quests) return;
                // A choice brings one item, otherwise every reward row needs a slot: three rewards
                // need 3 free slots, or 1 when the player picks among them.
                const int needed = data->chooseReward ? 1 : static_cast<int>(data->rewardItems.size());
                if (kept->inventory && kept->inventory->SlotsFree() < needed) {
                    SetText(textInfo, "背包空间不足!");
                    ShowPart(panelInfo, true);
                    return;
                }
                // The pick is read at the press, so the latest one counts; a quest without a
                // choice sends -1.
                quests->CmdComplete(offerIndex, chooseReward);
                ClearDetail();
            });
        }
        ShowPart(cancelButton, true);
        if (cancelButton) {
            cancelButton->onClick.SetListener([this, kept, keptOffers, quests, quest] {
                if (!kept || !keptOffers || !quests) return;
                quests->CmdCancelQuest(quest);
                // Repainting as not held turns the action back to accepting and hides the cancel
                // button at once.
                Paint(*kept, *keptOffers, quest, -1);
            });
        }
        // This must follow detail.Paint, which disables every reward button it draws. They are
        // enabled only when there is a choice to make and the quest can be completed.
        const bool choosing = data.chooseReward && player.quests->CanComplete(data.name());
        for (int i = 0; i < static_cast<int>(data.rewardItems.size()); ++i) {
            UniversalSlot* reward = detail.Slot(i);
            if (!reward || !reward->button) continue;
            reward->button->interactable = choosing;
            if (choosing) {
                reward->button->onClick.SetListener([this, kept, quest, i] {
                    if (kept) Choose(*kept, quest, i);
                });
            }
        }
    }
    ShowPart(actionButton, true);
}

void UINpcQuestExtended::EnableAction(const Player& player, const Quest& quest) {
    if (!actionButton) return;
    const ScriptableQuest& data = quest.data();
    // Row 0 is a valid pick, so the test is for 0 or more; -1 keeps the button off.
    actionButton->interactable = player.quests->CanComplete(data.name()) && (!data.chooseReward || chooseReward >= 0);
}

void UINpcQuestExtended::Choose(Player& player, const Quest& quest, int row) {
    // Stored first, because EnableAction reads it.
    chooseReward = row;
    EnableAction(player, quest);
    // Every slot is recoloured, which also clears the previous pick: choosing row 1 of three marks
    // slot 1 and greys 0 and 2. The loop ends at the first index without a slot.
    for (int i = 0; UniversalSlot* reward = detail.Slot(i); ++i) {
        if (reward->image) reward->image->color = i == row ? chosen : unchosen;
    }
}

}  // namespace qinglan
