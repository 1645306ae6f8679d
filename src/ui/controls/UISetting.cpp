/*
 * Carries the player's settings between the widgets, this machine's preferences and the objects
 * that obey them. Start loads the stored values, and from then on each widget's listener applies a
 * change and stores it in the same step, so there is no separate confirmation. The two switches
 * live in a service of the World, where other code reads them without needing the window.
 * MusicControler does the same for two volume sliders and the audio mixer.
 */
#include "ui/controls/UISetting.h"

#include <cmath>

#include "core/entity/Player.h"
#include "items/PlayerLooting.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Audio.h"
#include "platform/view/AudioSource.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Toggle.h"
#include "ui/controls/PlayerSkillbar.h"

namespace qinglan {

namespace {

// One instance belongs to each World; these defaults hold until UISetting::Start has read the
// preferences.
struct ClientSwitches {
    bool autoAttack = true;
    bool lootInfo = true;
};

// A stored 0 turns a switch off; no key leaves it on.
bool StoredSwitch(const Preferences& preferences, const std::string& key) {
    return !(preferences.HasKey(key) && preferences.GetInt(key) == 0);
}

}  // namespace

void UISetting::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("SaveShortcutKeys", SaveShortcutKeys);
    f.value("AutoAttackToggle", AutoAttackToggle);
    f.value("LootInfoToggle", LootInfoToggle);
    f.value("helpButton", helpButton);
    f.value("help1Panel", help1Panel);
    f.value("help2Panel", help2Panel);
    f.value("interaction", interaction);
    f.value("recover", recover);
    f.value("changePositionButton", changePositionButton);
    f.value("canvasScalerToggle", canvasScalerToggle);
    f.value("defultReferenceResolution", defultReferenceResolution);
    f.value("bigReferenceResolution", bigReferenceResolution);
    f.listener("ChangePosition", &UISetting::ChangePosition);
}

// Returns a reference into the World's service, so Start and the save methods assign through it
// and AutoAttack sees the new value at its next call.
bool& UISetting::autoAttack(World& world) {
    return world.Service<ClientSwitches>().autoAttack;
}

bool& UISetting::lootInfo(World& world) {
    return world.Service<ClientSwitches>().lootInfo;
}

void UISetting::Start() {
    const Preferences& preferences = Preferences::Of(world());
    autoAttack(world()) = StoredSwitch(preferences, "AutoAttack");
    lootInfo(world()) = StoredSwitch(preferences, "LootInfo");
    // Only a stored 1 changes the canvases. With any other value, or no key, they keep the
    // resolution they already have; defultReferenceResolution is applied only when the toggle is
    // switched back.
    if (preferences.HasKey("CanvasSize") && preferences.GetInt("CanvasSize") == 1) {
        SetReferenceResolution(bigReferenceResolution);
        if (canvasScalerToggle) canvasScalerToggle->SetIsOnWithoutNotify(true);
    }
    // Toggles are set without notifying, and before their listeners are bound, so loading a value
    // does not count as a change by the player and is not written back.
    if (AutoAttackToggle) AutoAttackToggle->SetIsOnWithoutNotify(autoAttack(world()));
    if (LootInfoToggle) LootInfoToggle->SetIsOnWithoutNotify(lootInfo(world()));

    if (AutoAttackToggle) AutoAttackToggle->onValueChanged.SetListener([this](bool) { SaveAutoAttackState(); });
    if (LootInfoToggle) LootInfoToggle->onValueChanged.SetListener([this](bool) { SaveLootInfoState(); });
    if (canvasScalerToggle) canvasScalerToggle->onValueChanged.SetListener([this](bool) { SaveCanvasSizeState(); });
    if (helpButton) {
        helpButton->onClick.SetListener([this] {
            if (help1Panel) help1Panel->SetActive(true);
            if (help2Panel) help2Panel->SetActive(true);
        });
    }
    if (changePositionButton) changePositionButton->onClick.SetListener([this] { ChangePosition(); });
}

void UISetting::LateUpdate() {
    // The looting rule asks the local player's own component whether to report in the chat.
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    // Copied on every late update rather than once, because the local player may appear after
    // Start and the switch may change at any time.
    if (auto* looting = player->object().Get<PlayerLooting>()) looting->lootInfo = lootInfo(world());
}

void UISetting::Refresh(Player& player) {
    if (!SaveShortcutKeys) return;
    const Ref<PlayerSkillbar> bar{player.object().Get<PlayerSkillbar>()};
    // The click holds its own Ref to the bar and tests it when pressed, since the press comes
    // later than this refresh.
    SaveShortcutKeys->onClick.SetListener([bar] {
        if (bar) bar->Save();
    });
}

void UISetting::SaveAutoAttackState() {
    // With no toggle wired this reads as off, and off is then both applied and stored. The other
    // two save methods treat a missing toggle the same way.
    const bool on = AutoAttackToggle && AutoAttackToggle->isOn();
    autoAttack(world()) = on;
    Preferences::Of(world()).SetInt("AutoAttack", on ? 1 : 0);
}

void UISetting::SaveLootInfoState() {
    const bool on = LootInfoToggle && LootInfoToggle->isOn();
    lootInfo(world()) = on;
    Preferences::Of(world()).SetInt("LootInfo", on ? 1 : 0);
}

void UISetting::SaveCanvasSizeState() {
    const bool big = canvasScalerToggle && canvasScalerToggle->isOn();
    // A smaller reference resolution gives a larger interface: with the default fields, 1120 units
    // across the screen instead of 1280 draw everything about 1.14 times as big. Both sizes are
    // 16:9, so the proportions stay.
    SetReferenceResolution(big ? bigReferenceResolution : defultReferenceResolution);
    Preferences::Of(world()).SetInt("CanvasSize", big ? 1 : 0);
}

void UISetting::ChangePosition() {
    // Only the placement is exchanged, so each button keeps its own size, and a second press puts
    // both back. Anchors and pivot must move along with the position, which is measured relative
    // to them.
    if (interaction && recover) {
        std::swap(interaction->anchorMin, recover->anchorMin);
        std::swap(interaction->anchorMax, recover->anchorMax);
        std::swap(interaction->pivot, recover->pivot);
        std::swap(interaction->anchoredPosition, recover->anchoredPosition);
    }
    // Written for the record only: the buttons take their places from the layout at every start.
    Preferences& preferences = Preferences::Of(world());
    // Flips between 1 and 0, with any value other than 1 turning into 1. It is written even when
    // one of the two transforms is not wired.
    preferences.SetInt("ChangePosition", preferences.GetInt("ChangePosition") == 1 ? 0 : 1);
}

void UISetting::SetReferenceResolution(Vec2 resolution) {
    for (CanvasScaler* canvas : CanvasScaler::All(world())) {
        // World-space canvases are skipped, as they are sized in the scene and not fitted to the
        // screen.
        if (!canvas->worldSpace) canvas->referenceResolution = resolution;
    }
}

void MusicControler::Describe(Fields& f) {
    f.value("BGM", BGM);
    f.value("musicSlider", musicSlider);
    f.value("effectSlider", effectSlider);
}

float MusicControler::Decibels(float sliderValue) {
    // The square root makes the decibels rise fast at the low end: 0 gives -80, 1600 gives 40 - 80
    // = -40, and 6400 gives 0. The value must not be negative, or the result is not a number.
    return std::sqrt(sliderValue) - 80;
}

void MusicControler::Start() {
    // Listeners are bound before the stored values are set, so a value that moves a slider passes
    // through SetMusicVolume or SetEffectVolume like a change by hand.
    if (musicSlider) musicSlider->onValueChanged.SetListener([this](float value) { SetMusicVolume(value); });
    if (effectSlider) effectSlider->onValueChanged.SetListener([this](float value) { SetEffectVolume(value); });
    const Preferences& preferences = Preferences::Of(world());
    if (musicSlider && preferences.HasKey("Music")) musicSlider->SetValue(preferences.GetFloat("Music"));
    if (effectSlider && preferences.HasKey("Effect")) effectSlider->SetValue(preferences.GetFloat("Effect"));
    // A stored value equal to the slider's own changes nothing, so the mixer is set to what the sliders show.
    Audio& audio = Audio::Of(world());
    if (musicSlider) audio.SetFloat(MixerGroup::Music, Decibels(musicSlider->value()));
    if (effectSlider) audio.SetFloat(MixerGroup::Effect, Decibels(effectSlider->value()));
    // Played last, so the music starts with the mixer already at the player's volume.
    if (BGM) BGM->Play();
}

void MusicControler::SetMusicVolume(float value) {
    Audio::Of(world()).SetFloat(MixerGroup::Music, Decibels(value));
    Preferences::Of(world()).SetFloat("Music", value + 0.0001f);
}

void MusicControler::SetEffectVolume(float value) {
    Audio::Of(world()).SetFloat(MixerGroup::Effect, Decibels(value));
    Preferences::Of(world()).SetFloat("Effect", value + 0.0001f);
}

}  // namespace qinglan
