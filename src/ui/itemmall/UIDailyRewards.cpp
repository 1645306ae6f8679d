/*
 * Draws the calendar of daily rewards and sends the player's claim. Update is the driver: it hides
 * the window without a local player's calendar, takes over requests and messages left on that
 * calendar, and refreshes while the window is shown. The days and the details both hang on
 * selectedDay, an index from 0, which Show, a request to open or a click on a day sets. A claim
 * closes the window at once, and an answer comes back as a message that Update picks up.
 */
#include "ui/itemmall/UIDailyRewards.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/entity/Player.h"
#include "core/shared/AddonHooks.h"
#include "core/vitals/Level.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "items/UIItemRarity.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/AudioSource.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIUtils.h"
#include "ui/UniversalSlot.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

// Null when the player's object has no calendar. Update tests for that before Refresh, and the two
// refresh methods dereference the result on the strength of it.
PlayerDailyRewards* CalendarOf(const Player& player) {
    return player.object().Get<PlayerDailyRewards>();
}

// The day of the month by local time, counted from 1, while selectedDay counts from 0.
int Today(const World& world) {
    return world.wallClock().LocalNow().day();
}

}  // namespace

void UIDaySlot::Describe(Fields& f) {
    f.value("textDay", textDay);
    f.value("button", button);
    f.value("imageBorder", imageBorder);
    f.value("imageGet", imageGet);
}

void UIDailyRewards::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("rewards", rewards);
    f.value("daySlot", daySlot);
    f.value("dayContent", dayContent);
    f.value("rewardSlot", rewardSlot);
    f.value("rewardContent", rewardContent);
    f.value("textDaysValue", textDaysValue);
    f.value("textGoldValue", textGoldValue);
    f.value("textCoinsValue", textCoinsValue);
    f.value("textInfo", textInfo);
    f.value("claimButton", claimButton);
    f.value("colorSelect", colorSelect);
    f.value("colorAvailable", colorAvailable);
    f.value("colorNonSelect", colorNonSelect);
    f.value("soundSystem", soundSystem);
    f.value("audioSource", audioSource);
    f.value("soundOpenPanel", soundOpenPanel);
    f.value("soundButtonClick", soundButtonClick);
    f.listener("Show", &UIDailyRewards::Show);
}

// A table set in the layout wins over the world's own. The result can still be null, and
// RefreshReward then shows no items.
const DailyRewards* UIDailyRewards::Table() const {
    return rewards ? rewards.get() : DailyRewards::singleton(world());
}

void UIDailyRewards::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    const PlayerDailyRewards* calendar = player ? CalendarOf(*player) : nullptr;
    const int days = calendar ? calendar->rewards.size() : 0;
    // Picks today, or the last day if the calendar is shorter: with 28 rewards, the 15th selects
    // index 14 and the 31st selects 27. With no rewards this gives -1, which counts as nothing
    // selected.
    selectedDay = std::min(days, Today(world())) - 1;
    Play(soundOpenPanel);
    ShowObject(panel, true);
}

// Takes the index as given, without limiting it to the calendar; RefreshReward checks it with Has
// before reading an entry.
void UIDailyRewards::AutoOpenRewardPanel(int32_t day) {
    selectedDay = day;
    Play(soundOpenPanel);
    ShowObject(panel, true);
}

// Dropping the notice here keeps an old refusal from showing when the window is next opened.
void UIDailyRewards::Hide() {
    _notice.clear();
    ShowObject(panel, false);
}

// An empty clip is silent. Otherwise the setting picks one way: this window's own audio source, or
// whatever is hooked up under "PlaySoundUI_".
void UIDailyRewards::Play(const AudioClip& clip) {
    if (!clip) return;
    if (soundSystem == SoundsSystem::viaIndividualSounds) {
        if (audioSource) audioSource->PlayOneShot(clip);
    } else if (soundSystem == SoundsSystem::viaAddonMenu) {
        Utils::InvokeMany(*this, "PlaySoundUI_", clip);
    }
}

void UIDailyRewards::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    PlayerDailyRewards* calendar = player ? CalendarOf(*player) : nullptr;
    if (!calendar) return Hide();
    // The exchange puts -1 back, so one request opens the window once and not again at each
    // Update.
    if (calendar->openRequest >= 0) AutoOpenRewardPanel(std::exchange(calendar->openRequest, -1));
    // A refused claim comes back after the window closed on the click: it opens again to say why, and the word
    // stays until the player picks another day.
    if (!calendar->message.empty()) {
        _notice = std::exchange(calendar->message, "");
        ShowObject(panel, true);
    }
    // Comes last, so a window opened by a request or a message above is drawn in the same Update.
    if (IsShown()) Refresh(*player);
}

void UIDailyRewards::Refresh(Player& player) {
    RefreshDays(player);
    RefreshReward(player);
}

void UIDailyRewards::RefreshDays(Player& player) {
    if (!dayContent) return;
    const PlayerDailyRewards& calendar = *CalendarOf(player);
    // Must come before the loop, which reaches the children by the reward's index and needs one
    // for each.
    UIUtils::BalanceSlots(daySlot, calendar.rewards.size(), *dayContent);
    for (int i = 0; i < calendar.rewards.size(); ++i) {
        auto* slot = dayContent->children()[static_cast<size_t>(i)]->Get<UIDaySlot>();
        if (!slot) continue;
        const DailyRewardsStruct& entry = calendar.rewards[i];
        SetText(slot->textDay, std::to_string(entry.day));
        if (slot->imageBorder) {
            // Selection comes first: a selected day has colorSelect even when it is done, and only
            // the others tell done from not done.
            slot->imageBorder->color = i == selectedDay ? colorSelect : entry.done ? colorAvailable : colorNonSelect;
        }
        ShowObject(slot->imageGet, entry.get);
        if (slot->button) {
            // Only the selection changes here; the border and the details follow at the next
            // Refresh. The notice belonged to the day selected before, so it goes.
            slot->button->onClick.SetListener([this, i] {
                Play(soundButtonClick);
                selectedDay = i;
                _notice.clear();
            });
        }
    }
}

void UIDailyRewards::RefreshReward(Player& player) {
    const PlayerDailyRewards& calendar = *CalendarOf(player);
    const DailyRewards* table = Table();
    const bool selected = calendar.rewards.Has(selectedDay);
    // The calendar and the table are separate lists that may differ in length, so the index is
    // checked against both. Without an entry the reward is null and the item list shrinks to 0
    // rows.
    const DailyRewards::Rewards* reward = table && selected && selectedDay < static_cast<int>(table->ListRewards.size())
                                              ? &table->ListRewards[static_cast<size_t>(selectedDay)]
                                              : nullptr;

    SetText(textDaysValue, selected ? "第 " + std::to_string(selectedDay + 1) + " 天" : "");
    const int rows = reward ? static_cast<int>(reward->items.size()) : 0;
    if (rewardContent) {
        UIUtils::BalanceSlots(rewardSlot, rows, *rewardContent);
        for (int i = 0; i < rows; ++i) {
            const ScriptableItemAndAmount& entry = reward->items[static_cast<size_t>(i)];
            auto* slot = rewardContent->children()[static_cast<size_t>(i)]->Get<UniversalSlot>();
            if (!slot || !entry.item) continue;
            // An amount of 0 or less is drawn as 1, since the slot is built only for show and
            // should not look empty.
            UIItemSlotLook::Draw(*slot, ItemSlot(Item(*entry.item), std::max(entry.amount, 1)), player);
            if (slot->button) {
                // The button looks enabled but does nothing on a click: these rows are for looking
                // at.
                slot->button->interactable = true;
                slot->button->onClick.RemoveListeners();
            }
            // Called after the slot is drawn, so that hooks under "Update_" can add to the
            // finished picture.
            Utils::InvokeMany(*this, "Update_", *slot, *entry.item);
        }
    }

    // Index 14 is today on the 15th. The gold and coins below are worked out only for today;
    // another day shows "0" for both.
    const bool today = selected && Today(world()) == selectedDay + 1;
    // A player without a level component is counted as level 1.
    const int32_t level = player.level ? static_cast<int32_t>(player.level->current) : 1;
    SetText(textGoldValue, today ? std::to_string(DailyRewards::Rewards::Gold(level, player.vip)) : "0");
    SetText(textCoinsValue, today ? std::to_string(DailyRewards::Rewards::Coins(level, player.vip)) : "0");

    // A day can be claimed when it is done and not yet taken. The selected test comes first
    // because reading the entry needs a valid index.
    const bool claimable = selected && calendar.rewards[selectedDay].done && !calendar.rewards[selectedDay].get;
    const char* status = !selected || !calendar.rewards[selectedDay].done ? "奖励准备中"
                         : claimable                                      ? "待领取"
                                                                          : "已领取奖励";
    // A notice replaces the status until it is cleared by picking a day or closing the window.
    SetText(textInfo, _notice.empty() ? std::string{status} : _notice);
    if (!claimButton) return;
    claimButton->interactable = claimable;
    const Ref<PlayerDailyRewards> sender{CalendarOf(player)};
    // A copy, so the click claims the day this button was drawn for.
    const int32_t day = selectedDay;
    claimButton->onClick.SetListener([this, sender, day] {
        Play(soundButtonClick);
        // Disabled before the claim is sent, so a second click cannot send it again; the next
        // Refresh sets the button from the calendar's state.
        if (claimButton) claimButton->interactable = false;
        if (sender) sender->CmdAddReward(day);
        Hide();
    });
}

}  // namespace qinglan
