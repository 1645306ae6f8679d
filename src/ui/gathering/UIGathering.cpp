/*
 * Runs the gathering and fishing panels by polling the local player each frame and by listening to
 * the gathering component's events. Update subscribes to a component it has not met yet, hides the
 * panels when no usable place is claimed, and otherwise refreshes those that are shown. Buttons
 * and the F key only send commands; the state they lead to is read back on later frames. The event
 * handlers play sounds, show timed messages and, after a success or a plain failure, may start the
 * next attempt.
 */
#include "ui/gathering/UIGathering.h"

#include <cmath>

#include "core/entity/Player.h"
#include "core/shared/AddonHooks.h"
#include "economy/gathering/Fishing.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/PlayerInventory.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIUtils.h"
#include "ui/UniversalSlot.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

// Decides between the two kinds of window: fish gets the fishing panel, every other resource the
// gathering panel.
bool IsFishing(const GatheringPlace& place) {
    return place.resource == resourceType::fish;
}

// A window is only worth showing while the place has times left; fishing never uses them up.
bool StillOpen(const GatheringPlace& place) {
    return place.hasTimesLeft();
}

void SetCaption(const Ref<Button>& button, const char* caption) {
    if (!button) return;
    // The label is written only when its text differs, since this runs each frame with mostly the
    // same caption.
    if (Text* label = button->object().GetInChildren<Text>(); label && label->text != caption) label->text = caption;
}

void SetValue(const Ref<Slider>& slider, float value) {
    // Set without notifying, so that drawing the bar does not fire the slider's own change
    // listeners.
    if (slider && slider->value() != value) slider->SetValueWithoutNotify(value);
}

}  // namespace

// messageDisplayTimeEnd and randomFishTime are not listed: both are set while the window runs.
void UIGathering::Describe(Fields& f) {
    f.value("useKeyF", useKeyF);
    f.value("autoContinueGathering", autoContinueGathering);
    f.value("soundSystem", soundSystem);
    f.value("audioSource", audioSource);
    f.value("soundPanelOpen", soundPanelOpen);
    f.value("soundSuccessfully", soundSuccessfully);
    f.value("soundFailed", soundFailed);
    f.value("usePanelGatheringForInfo", usePanelGatheringForInfo);
    f.value("textGatheringItem", textGatheringItem);
    f.value("messageDisplayTime", messageDisplayTime);
    f.value("successColor", successColor);
    f.value("failedColor", failedColor);
    f.value("textInfoInGatheringPanel", textInfoInGatheringPanel);
    f.value("textInfoInFishingPanel", textInfoInFishingPanel);
    f.value("panelGatheringSmall", panelGatheringSmall);
    f.value("ButtonStartStopSmall", ButtonStartStopSmall);
    f.value("panelGatheringExt", panelGatheringExt);
    f.value("contentGatheringItems", contentGatheringItems);
    f.value("itemSlot", itemSlot);
    f.value("ButtonStartStop", ButtonStartStop);
    f.value("sliderGatheringBar", sliderGatheringBar);
    f.value("textGatheringProgress", textGatheringProgress);
    f.value("panelFish", panelFish);
    f.value("sliderFish", sliderFish);
    f.value("ButtonFish", ButtonFish);
    f.value("stoshImage", stoshImage);
    f.value("stoshOverlay", stoshOverlay);
    f.value("stoshAmountText", stoshAmountText);
    f.value("touchButton", touchButton);
    f.listener("OpenForLocalPlayer", &UIGathering::OpenForLocalPlayer);
}

void UIGathering::Awake() {
    // From here on singleton() finds this window, which is how code outside it, such as the
    // player's links, can open it.
    world().Singleton<UIGathering>() = this;
}

void UIGathering::OnDestroy() {
    ReleaseSingleton(*this);
}

UIGathering* UIGathering::singleton(World& world) {
    return world.Singleton<UIGathering>().get();
}

// Expects a slider value from 0 to 1. At 0.45 the distance from the middle is 0.05, which gives 1;
// at 0.8 it is 0.3, so 1 - 0.2 / 0.4 gives 0.5; at 0 or 1 it is 0.5 and the chance is 0.
float UIGathering::ReelChance(double sliderValue) {
    const double off = std::abs(sliderValue - 0.5);
    if (off <= 0.1) return 1;
    return static_cast<float>(1 - (off - 0.1) / 0.4);
}

// ---- opening and the buttons

void UIGathering::Open(Player& player) {
    // Times left are not checked here; for a used-up place, Update hides the panel again.
    if (const GatheringPlace* place = player.gathering ? player.gathering->place() : nullptr) {
        ShowObject(IsFishing(*place) ? panelFish : panelGatheringExt, true);
    }
    Play(soundPanelOpen);
}

void UIGathering::OpenForLocalPlayer() {
    if (const Ref<Player> player = Player::localPlayer(world())) Open(*player);
}

// Serves both start/stop buttons and the F key. The state kept by the gathering component, not the
// caption, decides which command goes out.
void UIGathering::ButtonStartStopPressed(Player& player) {
    if (!player.gathering) return;
    if (player.gathering->gatheringState == GatheringState::InProgress) {
        player.gathering->CmdGatheringStop();
    } else {
        player.gathering->CmdGatheringStart();
    }
}

// The first press casts and the second reels in. What the reel sends is the chance earned by the
// slider position on screen at that moment.
void UIGathering::ButtonFishPressed(Player& player) {
    if (!player.gathering) return;
    if (player.gathering->gatheringState == GatheringState::InProgress) {
        // A missing slider counts as 0, which ReelChance turns into no chance at all.
        const float shown = sliderFish ? sliderFish->value() : 0;
        player.gathering->CmdGatheringFishStop(ReelChance(shown));
        return;
    }
    // Shifts the slider's swing for this cast, so the player cannot rely on the same starting
    // position each time.
    randomFishTime = world().random().Between(0, 3);
    player.gathering->CmdGatheringStart();
}

// ---- each frame

void UIGathering::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    PlayerGathering* gathering = player ? player->gathering.get() : nullptr;
    // Subscribing once per component matters: doing it each frame would pile up listeners and
    // repeat every sound and message. A new player object brings a new component, which is then
    // picked up here.
    if (gathering && gathering != _listened.get()) Listen(*gathering);
    const GatheringPlace* place = gathering ? gathering->place() : nullptr;
    // Must run before the early return, so that the touch button disappears as well when the claim
    // ends.
    RefreshTouchButton(gathering, place);
    // This is what closes the window: losing the player, the claim or the last times left hides
    // all three panels on the next frame.
    if (!player || !gathering || !place || !StillOpen(*place)) {
        ShowObject(panelGatheringSmall, false);
        ShowObject(panelGatheringExt, false);
        ShowObject(panelFish, false);
        return;
    }
    const bool gatheringShown = (panelGatheringSmall && panelGatheringSmall->activeSelf()) ||
                                (panelGatheringExt && panelGatheringExt->activeSelf());
    // Only visible panels are refreshed. The F key is read inside this call, so it has no effect
    // while both gathering panels are closed.
    if (gatheringShown) RefreshGathering(*player, *gathering, *place);
    if (panelFish && panelFish->activeSelf()) RefreshFishing(*player, *gathering, *place);
}

void UIGathering::RefreshTouchButton(const PlayerGathering* gathering, const GatheringPlace* place) {
    if (!touchButton) return;
    // The small panel does not count as open, so the touch button can stand beside it and lead to
    // the extended one.
    const bool open = (panelGatheringExt && panelGatheringExt->activeSelf()) || (panelFish && panelFish->activeSelf());
    ShowObject(Ref<Object>{&touchButton->object()}, gathering && place && StillOpen(*place) && !open);
    touchButton->onClick.SetListener([this] { OpenForLocalPlayer(); });
}

void UIGathering::RefreshGathering(Player& player, PlayerGathering& gathering, const GatheringPlace& place) {
    // The listeners outlive this call, so they hold a Ref and check it before using the player.
    const Ref<Player> sender{&player};
    const auto pressed = [this, sender] {
        if (sender) ButtonStartStopPressed(*sender);
    };
    if (ButtonStartStop) ButtonStartStop->onClick.SetListener(pressed);
    if (ButtonStartStopSmall) ButtonStartStopSmall->onClick.SetListener(pressed);
    // Ignored while a text input is active, so that typing an F does not start or stop gathering.
    if (useKeyF && Input::Of(world()).KeyDown(Key::F) && !UIUtils::AnyInputActive(world())) pressed();

    if (panelGatheringExt && panelGatheringExt->activeSelf()) {
        if (now() >= messageDisplayTimeEnd) SetText(textInfoInGatheringPanel, "");
        RefreshDropRows(player, place);
    }

    const Ref<Object> bar = sliderGatheringBar ? Ref<Object>{&sliderGatheringBar->object()} : Ref<Object>{};
    if (gathering.gatheringState != GatheringState::InProgress) {
        SetCaption(ButtonStartStop, "开始");
        SetCaption(ButtonStartStopSmall, "开始");
        ShowObject(bar, false);
        return;
    }
    SetCaption(ButtonStartStop, "停止");
    SetCaption(ButtonStartStopSmall, "停止");
    const double left = gathering.gatheringTimeEnd - now();
    // The time is up but the state still says in progress, so the answer is pending; bar and text
    // keep their last values until the state changes.
    if (left <= 0) return;
    ShowObject(bar, true);
    // The speed bonus shortens the attempt: a time of 5 with a bonus of 1 gives 4, and with 1 left
    // the bar stands at (4 - 1) / 4 = 0.75.
    float total = place.gatheringTime - gathering.GatheringSpeedBonus();
    if (total < 0) total = 0.1f;
    SetValue(sliderGatheringBar, static_cast<float>((total - left) / total));
    SetText(textGatheringProgress, FixedText(static_cast<float>(left), 1) + "s");
}

void UIGathering::RefreshDropRows(Player& player, const GatheringPlace& place) {
    if (!contentGatheringItems) return;
    // A crop shows the one row of the stage it stands at, as the crop's authored rows list them.
    const auto* crop = dynamic_cast<const PlantPlace*>(&place);
    const int rows = static_cast<int>(place.items.size());
    // The growth stage doubles as the row index. With 4 rows, stage 2 gives first = 2 and one row
    // shown, while stage 4 is out of range and shows none. Places that are not crops show all rows
    // from 0.
    const bool cropRow = crop && crop->growthState >= 0 && crop->growthState < rows;
    const int first = cropRow ? crop->growthState.value() : 0;
    const int shown = crop ? (cropRow ? 1 : 0) : rows;
    // Has to precede the loop, which indexes the children up to the number shown.
    UIUtils::BalanceSlots(itemSlot, shown, *contentGatheringItems);
    for (int i = 0; i < shown; ++i) {
        const gatheringItems& row = place.items[static_cast<size_t>(first) + static_cast<size_t>(i)];
        auto* slot = contentGatheringItems->children()[static_cast<size_t>(i)]->Get<UniversalSlot>();
        if (!slot || !row.item) continue;
        const int32_t amount = crop ? place.alreadyGatheringTimes.value() : row.amount;
        UIItemSlotLook::Draw(*slot, ItemSlot(Item(*row.item), amount), player);
        // Set after Draw, which was handed the same slot, so that the overlay shows for an amount
        // of 1 too and carries the text below.
        ShowObject(Ref<Object>{slot->amountOverlay}, true);
        // With a sum the text is the row's part of it, such as "3/10" for an amount of 3 and a sum
        // of 10; with a sum of zero it is the place's times counter.
        SetText(slot->amountText, place.sum != 0 ? std::to_string(row.amount) + "/" + std::to_string(place.sum)
                                                 : std::to_string(place.alreadyGatheringTimes.value()));
        // Drop rows are for display only, so a click on one does nothing.
        if (slot->button) slot->button->onClick.RemoveListeners();
        // Comes last, so that whatever answers to the "Update_" prefix receives a finished row and
        // can still change it.
        Utils::InvokeMany(*this, "Update_", *slot, *row.item);
    }
}

void UIGathering::RefreshFishing(Player& player, PlayerGathering& gathering, const GatheringPlace& place) {
    const Ref<Player> sender{&player};
    if (ButtonFish)
        ButtonFish->onClick.SetListener([this, sender] {
            if (sender) ButtonFishPressed(*sender);
        });

    // Points into the bag and is meant for this call only. An index outside the bag, as when no
    // bait is set, gives null.
    const ItemSlot* bait = player.inventory && player.inventory->slots.Has(gathering.stoshIndices)
                               ? &player.inventory->slots[gathering.stoshIndices]
                               : nullptr;
    if (bait && bait->amount >= 1) {
        SetIcon(stoshImage, &bait->item.data().image);
        // A single bait shows no number; the overlay appears from 2 upwards.
        ShowObject(stoshOverlay, bait->amount > 1);
        SetText(stoshAmountText, std::to_string(bait->amount));
    } else {
        SetIcon(stoshImage, nullptr);
        ShowObject(stoshOverlay, false);
    }

    const Ref<Object> handle =
        sliderFish && sliderFish->handleRect ? Ref<Object>{&sliderFish->handleRect->object()} : Ref<Object>{};
    if (gathering.gatheringState == GatheringState::InProgress) {
        // Until the bite the button is locked, the handle hidden and the slider held at 0, so
        // there is nothing to reel in yet.
        const bool bitten = now() >= gathering.fishTimeEnd;
        SetInteractable(ButtonFish, bitten);
        SetCaption(ButtonFish, bitten ? "收杆" : "等待上钩");
        ShowObject(handle, bitten);
        // The absolute sine swings the slider between 0 and 1. A phase of about 0.52 puts it at
        // 0.5, the middle, where the reel earns the full chance. ButtonFishPressed reads the very
        // value set here.
        const double phase = world().time().elapsed + static_cast<double>(randomFishTime);
        SetValue(sliderFish, bitten ? static_cast<float>(std::abs(std::sin(phase))) : 0.0f);
        return;
    }
    SetCaption(ButtonFish, "开始");
    // The bait pointer is tested before it is dereferenced. Casting also needs a bag that allows
    // operations and bait that suits this place.
    SetInteractable(ButtonFish, player.inventory && player.inventory->InventoryOperationsAllowed() && bait &&
                                    IsBaitFor(*bait, place));
    ShowObject(handle, false);
    SetValue(sliderFish, 0);
}

// ---- the server's answers

void UIGathering::Listen(PlayerGathering& gathering) {
    // Remembered so that Update's comparison fails from the next frame on and the listeners below
    // are added once.
    _listened = &gathering;
    gathering.onGatheringCancel.AddListener(*this, &UIGathering::OnCancel);
    gathering.onGatheringFailedSpecialTool.AddListener(*this, &UIGathering::OnFailedSpecialTool);
    gathering.onGatheringFailedLevel.AddListener(*this, &UIGathering::OnFailedLevel);
    gathering.onGatheringFailedInventoryFull.AddListener(*this, &UIGathering::OnFailedInventoryFull);
    gathering.onGatheringFailed.AddListener(*this, &UIGathering::OnFailed);
    gathering.onGatheringSuccess.AddListener(*this, &UIGathering::OnSuccess);
}

// An empty clip is silent. Otherwise the sound goes either to the window's own audio source or to
// the "PlaySoundUI_" hooks, never to both.
void UIGathering::Play(const AudioClip& clip) {
    if (!clip) return;
    if (soundSystem == SoundsSystem::viaIndividualSounds) {
        if (audioSource) audioSource->PlayOneShot(clip);
        return;
    }
    Utils::InvokeMany(*this, "PlaySoundUI_", clip);
}

void UIGathering::ShowInfo(const Ref<Text>& label, const std::string& text, Color color) {
    if (!label) return;
    label->text = text;
    label->color = color;
    // Both labels share this one end time, so a newer message extends an older one. Shown at 100
    // with a display time of 2, a message ends at 102.
    messageDisplayTimeEnd = now() + messageDisplayTime;
}

// Writes to both panels, so the text is there whichever one is open. The sound plays even when
// panel messages are switched off.
void UIGathering::ShowFailure(const std::string& gatheringText, const std::string& fishingText) {
    Play(soundFailed);
    if (!usePanelGatheringForInfo) return;
    ShowInfo(textInfoInGatheringPanel, gatheringText, failedColor);
    ShowInfo(textInfoInFishingPanel, fishingText, failedColor);
}

// Called after a success or a plain failure only. A cancel, a missing tool, too low a level or a
// full bag ends the automatic run, as the cause would still stand at the next attempt.
void UIGathering::RestartAfterAnswer() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!autoContinueGathering || !player || !player->gathering) return;
    const GatheringPlace* place = player->gathering->place();
    // The reel needs the player's hand for every cast.
    if (place && !IsFishing(*place)) player->gathering->CmdGatheringStart();
}

// Plays no sound and writes to the gathering panel only.
void UIGathering::OnCancel() {
    if (usePanelGatheringForInfo) ShowInfo(textInfoInGatheringPanel, "停止", failedColor);
}

void UIGathering::OnFailedSpecialTool(const std::string& tool) {
    ShowFailure("需要专用工具: " + tool, "需要专用工具: " + tool);
}

void UIGathering::OnFailedLevel() {
    // The two panels get different wording here, because one names the gathering level and the
    // other the fishing level.
    ShowFailure("采集等级或角色等级太低", "钓鱼等级或角色等级太低");
}

void UIGathering::OnFailedInventoryFull() {
    ShowFailure("背包已满", "背包已满");
}

void UIGathering::OnFailed() {
    ShowFailure("失败", "失败");
    RestartAfterAnswer();
}

void UIGathering::OnSuccess(const std::string& itemName, int32_t amount) {
    Play(soundSuccessfully);
    const Ref<Player> player = Player::localPlayer(world());
    const GatheringPlace* place = player && player->gathering ? player->gathering->place() : nullptr;
    if (textGatheringItem) {
        // If the claim is already gone, the place is null and the message goes to the gathering
        // panel.
        const bool fishing = place && IsFishing(*place);
        ShowInfo(fishing ? textInfoInFishingPanel : textInfoInGatheringPanel,
                 "获得: " + itemName + "×" + std::to_string(amount), successColor);
    }
    // Looks the place up afresh, so nothing starts when the claim has ended.
    RestartAfterAnswer();
}

}  // namespace qinglan
