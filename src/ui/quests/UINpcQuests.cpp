/*
 * Redraws the quest list of the npc the local player targets, on each Update. A pass hides the
 * panel and stops unless that npc offers quests, the player has a quest component and the two are
 * within interactionRange. Otherwise it fits the rows to the quests visible to this player, and
 * gives each row a tooltip and a button that sends either an accept or a complete command. Update
 * hides the panel but never shows it.
 */
#include "ui/quests/UINpcQuests.h"

#include <algorithm>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "ui/UIUtils.h"

namespace qinglan {

void UINpcQuestSlot::Describe(Fields& f) {
    f.value("descriptionText", descriptionText);
    f.value("actionButton", actionButton);
}

void UINpcQuests::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slot", slot);
    f.value("content", content);
}

void UINpcQuests::Awake() {
    ClaimSingleton(*this);
}

void UINpcQuests::OnDestroy() {
    ReleaseSingleton(*this);
}

UINpcQuests* UINpcQuests::singleton(World& world) {
    return world.Singleton<UINpcQuests>().get();
}

void UINpcQuests::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    const Ref<Npc> npc = player ? player->target.As<Npc>() : Ref<Npc>{};
    // A dynamic_cast of null gives null, so an npc without a quest component and one with another
    // kind both end in the hiding branch below. A non-null result also proves that player and npc
    // are set, which the rest of the method relies on.
    auto* offers = npc ? dynamic_cast<NpcQuests*>(npc->quests.get()) : nullptr;
    if (!offers || !player->quests || Utils::ClosestDistance(*player, *npc) > player->interactionRange) {
        return ShowPart(panel, false);
    }
    if (!content) return;

    const std::vector<const ScriptableQuest*> visible = offers->QuestsVisibleFor(*player);
    UIUtils::BalanceSlots(slot, static_cast<int>(visible.size()), *content);
    const Ref<PlayerQuests> quests = player->quests;
    for (int i = 0; i < static_cast<int>(visible.size()); ++i) {
        Object* shown = LiveChild(*content, i);
        auto* row = shown ? shown->Get<UINpcQuestSlot>() : nullptr;
        if (!row) continue;
        const ScriptableQuest& data = *visible[static_cast<size_t>(i)];
        // The commands take the place in the npc's own list, not the row number: if offers 0 and 1
        // are not visible and offer 2 is, row 0 sends 2.
        const int offerIndex = offers->GetIndexByName(data.name());
        const int held = quests->GetIndexByName(data.name());
        Button* button = row->actionButton.get();
        Text* caption = button ? button->object().GetInChildren<Text>() : nullptr;
        if (held != -1) {
            std::string tip = quests->quests[held].ToolTip(*player);
            // One reward that does not fit is enough for the warning. It only adds text; whether
            // the button works is up to CanComplete.
            const bool anyMisses = std::ranges::any_of(data.rewardItems, [&](const ScriptableItemAndAmount& row) {
                return player->inventory && !player->inventory->CanAdd(Item(*row.item), row.amount);
            });
            if (!data.rewardItems.empty() && anyMisses) tip += "\n<color=red>背包空间不足!</color>";
            SetText(row->descriptionText, tip);
            if (caption && caption->text != "完成") caption->text = "完成";
            if (!button) continue;
            button->interactable = quests->CanComplete(data.name());
            button->onClick.SetListener([this, quests, offerIndex] {
                if (quests) quests->CmdComplete(offerIndex, 0);
                ShowPart(panel, false);
            });
        } else {
            SetText(row->descriptionText, Quest(data).ToolTip(*player));
            if (caption && caption->text != "接受") caption->text = "接受";
            if (!button) continue;
            button->interactable = true;
            // Accepting leaves the panel open, unlike handing in: a later pass finds the quest
            // among the player's own and turns this row into its hand-in form.
            button->onClick.SetListener([quests, offerIndex] {
                if (quests) quests->CmdAccept(offerIndex);
            });
        }
    }
}

}  // namespace qinglan
