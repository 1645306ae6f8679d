// The settings window: automatic attack, loot reports in the chat, a larger interface, saving the hotbar, the help
// pages, and swapping two touch buttons. Every value is kept in this machine's preferences; the two switches that
// the hotbar, the touch controls and the looting read are this client's own, on until the player turns them off.
#pragma once

#include "platform/base/Geometry.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class CanvasScaler;
class RectTransform;
class Slider;
class AudioSource;
class Toggle;

class UISetting : public UIPanel {
public:
    Ref<Button> SaveShortcutKeys;
    Ref<Toggle> AutoAttackToggle;
    Ref<Toggle> LootInfoToggle;
    Ref<Button> helpButton;
    Ref<Object> help1Panel;
    Ref<Object> help2Panel;
    Ref<RectTransform> interaction;
    Ref<RectTransform> recover;
    Ref<Button> changePositionButton;
    Ref<Toggle> canvasScalerToggle;
    Vec2 defultReferenceResolution{1280, 720};
    Vec2 bigReferenceResolution{1120, 630};

    void Describe(Fields& f) override;
    void Start() override;
    void LateUpdate() override;

    // This client's switches.
    static bool& autoAttack(World& world);
    static bool& lootInfo(World& world);

    void SaveAutoAttackState();
    void SaveLootInfoState();
    void SaveCanvasSizeState();
    void ChangePosition();

protected:
    void Refresh(Player& player) override;

private:
    // The interface scale applies to every canvas on the screen.
    void SetReferenceResolution(Vec2 resolution);
};

// The volumes of the music and of the sound effects, on two sliders, and the background music.
class MusicControler : public Component {
public:
    Ref<AudioSource> BGM;
    Ref<Slider> musicSlider;
    Ref<Slider> effectSlider;

    void Describe(Fields& f) override;
    void Start() override;

    // A slider of 0 to 6400 turns the mixer from -80 to 0 decibels.
    static float Decibels(float sliderValue);

    void SetMusicVolume(float value);
    void SetEffectVolume(float value);
};

}  // namespace qinglan
