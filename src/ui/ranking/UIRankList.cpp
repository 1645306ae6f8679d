/*
 * Shows one page of the combat effectiveness ranking held in the player's ownerSyncVar. The page
 * methods only move initialIndex; Refresh then maps each slot to a row counted from there, fills
 * the slots that have one and hides the others.
 */
#include "ui/ranking/UIRankList.h"

#include <fmt/format.h>

#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {

namespace {

void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// The index counts from 0 over the whole list, so index 20 is shown as rank 21.
void ShowRow(CombatEffectivenessSlot& slot, int index, const CombatEffectiveness& row) {
    SetText(slot.ranking, std::to_string(index + 1));
    SetText(slot.playerName, row.playername);
    SetText(slot.className, row.className);
    SetText(slot.guildNmae, row.guild);
    SetText(slot.level, std::to_string(row.level));
    SetText(slot.combatEffectiveness, std::to_string(row.combatEffectiveness));
}

void SetActive(Object& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
}

}  // namespace

void CombatEffectivenessSlot::Describe(Fields& f) {
    f.value("ranking", ranking);
    f.value("playerName", playerName);
    f.value("className", className);
    f.value("guildNmae", guildNmae);
    f.value("level", level);
    f.value("combatEffectiveness", combatEffectiveness);
}

void UIRankList::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slots", slots);
    f.value("rangeText", rangeText);
    f.listener("PageUp", &UIRankList::PageUp);
    f.listener("PageDown", &UIRankList::PageDown);
}

void UIRankList::Awake() {
    ClaimSingleton(*this);
}

void UIRankList::OnDestroy() {
    ReleaseSingleton(*this);
}

UIRankList* UIRankList::singleton(World& world) {
    return world.Singleton<UIRankList>().get();
}

void UIRankList::PageUp() {
    // Steps of PageRows between 0 and LastPageStart keep the index on whole pages: from 10 it goes
    // to 0, and at 0 it stays.
    if (initialIndex >= PageRows) initialIndex -= PageRows;
}

void UIRankList::PageDown() {
    // The end is the fixed LastPageStart, not the length of the list: 80 goes to 90 and 90 stays,
    // which makes 91~100 the last range.
    if (initialIndex < LastPageStart) initialIndex += PageRows;
}

void UIRankList::Refresh(Player& player) {
    SetText(rangeText, fmt::format("{}~{}", initialIndex + 1, initialIndex + PageRows));
    // An empty list that outlives the call, for a player without ownerSyncVar; every slot is then
    // hidden.
    static const CombatEffectivenessRankList none;
    const CombatEffectivenessRankList& rows = player.ownerSyncVar ? player.ownerSyncVar->CeRankList.value() : none;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        const size_t index = static_cast<size_t>(initialIndex) + i;
        // With 23 rows and initialIndex 20, slots 0 to 2 show ranks 21 to 23 and the rest are
        // hidden. Slots beyond PageRows stay hidden even if the list has rows for them.
        const bool shown = i < static_cast<size_t>(PageRows) && index < rows.size();
        if (shown) ShowRow(*slots[i], static_cast<int>(index), rows[index]);
        SetActive(slots[i]->object(), shown);
    }
}

}  // namespace qinglan
