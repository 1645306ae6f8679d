/*
 * Drives the settings panel, the shortcut bar and the pet window through their widgets, then
 * checks captions, stored preferences and the state of the player behind them. The fixtures bind
 * their panels on the client of a shared stage base, and changes made on the player are settled
 * before the client's widgets are read. What happens at a start is tested on a second peer, whose
 * preferences are written before its first frames.
 */
#include <gtest/gtest.h>

#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "items/PlayerLooting.h"
#include "platform/device/Preferences.h"
#include "platform/view/Audio.h"
#include "ui/ControlsStage.h"
#include "ui/UIShowToolTip.h"
#include "ui/controls/UISetting.h"
#include "ui/controls/UIShortcuts.h"
#include "ui/pets/UIPet.h"

namespace qinglan::controlstest {
namespace {

class Settings : public ControlsStage {
protected:
    UISetting& settings = On<UISetting>();
};

TEST_F(Settings, AFirstStartHasBothSwitchesOnAndTheNormalScale) {
    EXPECT_TRUE(UISetting::autoAttack(client));
    EXPECT_TRUE(UISetting::lootInfo(client));
    EXPECT_TRUE(settings.AutoAttackToggle->isOn());
    EXPECT_TRUE(settings.LootInfoToggle->isOn());
    EXPECT_FALSE(settings.canvasScalerToggle->isOn());
    EXPECT_EQ(client.FindAll<CanvasScaler>().front()->referenceResolution, (Vec2{1280, 720}));
}

TEST_F(Settings, SwitchesAreStoredAndComeBackAtTheNextStart) {
    settings.LootInfoToggle->SetIsOn(false);
    settings.canvasScalerToggle->SetIsOn(true);
    stage.Frames();
    const Preferences& stored = Preferences::Of(client);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(stored.GetInt("LootInfo", -1), 0);
    EXPECT_EQ(stored.GetInt("CanvasSize", -1), 1);
    EXPECT_FALSE(Own<PlayerLooting>().lootInfo);  // taken items are no longer told in the chat

    Peer& later = stage.AddPeer();
    // Preferences belong to one peer, so LootInfo is still on here although the first client
    // stored 0. They are written before Frames because the panel takes them up as it starts.
    Preferences::Of(later).SetInt("AutoAttack", 0);
    Preferences::Of(later).SetInt("CanvasSize", 1);
    later.Frames();
    EXPECT_FALSE(UISetting::autoAttack(later));
    EXPECT_TRUE(UISetting::lootInfo(later));
    EXPECT_EQ(later.FindAll<CanvasScaler>().front()->referenceResolution, (Vec2{1120, 630}));
}

TEST_F(Settings, AVolumeSliderSetsTheMixerInDecibelsAndIsRemembered) {
    // The three points lie on sqrt(value) - 80: sqrt(1600) is 40, which gives -40 dB. In the same
    // way the slider's 2500 gives -30 and the stored 100 further down gives -70.
    EXPECT_FLOAT_EQ(MusicControler::Decibels(6400), 0);
    EXPECT_FLOAT_EQ(MusicControler::Decibels(0), -80);
    EXPECT_FLOAT_EQ(MusicControler::Decibels(1600), -40);

    Part<Slider>(settings, "Panel/Music").SetValue(2500);
    EXPECT_FLOAT_EQ(Audio::Of(client).GetFloat(MixerGroup::Music), -30);
    // Floats near 2500 are about 0.00024 apart, so this literal is 2500 itself.
    EXPECT_FLOAT_EQ(Preferences::Of(client).GetFloat("Music"), 2500.0001f);

    Peer& later = stage.AddPeer();
    Preferences::Of(later).SetFloat("Effect", 100);
    later.Frames();
    EXPECT_FLOAT_EQ(Audio::Of(later).GetFloat(MixerGroup::Effect), -70);
}

TEST_F(Settings, TheTwoTouchButtonsTradePlacesAndTheTradeIsOnlyWrittenDown) {
    RectTransform& interact = *settings.interaction;
    RectTransform& potion = *settings.recover;
    const Vec2 interactAt = interact.anchoredPosition;
    const Vec2 potionAt = potion.anchoredPosition;
    settings.ChangePosition();
    EXPECT_EQ(interact.anchoredPosition, potionAt);
    EXPECT_EQ(potion.anchoredPosition, interactAt);
    EXPECT_EQ(Preferences::Of(client).GetInt("ChangePosition", -1), 1);
    settings.ChangePosition();
    EXPECT_EQ(interact.anchoredPosition, interactAt);
    EXPECT_EQ(Preferences::Of(client).GetInt("ChangePosition", -1), 0);

    settings.ChangePosition();
    Peer& later = stage.AddPeer();
    // A stored 1 does not move the buttons of a starting peer: interaction is still where the
    // first client had it before any trade.
    Preferences::Of(later).SetInt("ChangePosition", 1);
    later.Frames();
    EXPECT_EQ(later.FindAll<UISetting>().front()->interaction->anchoredPosition, interactAt);  // back in its place
}

class Shortcuts : public ControlsStage {
protected:
    UIShortcuts& bar = On<UIShortcuts>();
};

TEST_F(Shortcuts, QuitWaitsForTheEndOfCombat) {
    // A combat time 2.3 ahead leaves some waiting time after the settle. The two asserts hold it
    // above 2 and at most 3, the range in which a count rounded up reads 3; running 2.5 more then
    // outlasts it.
    hero.lastCombatTime = hero.now() + 2.3;
    stage.Settle();
    const double left = OwnPlayer().remainingLogoutTime();
    ASSERT_GT(left, 2);
    ASSERT_LE(left, 3);
    EXPECT_EQ(bar.quitButton->object().Get<UIShowToolTip>()->text, "(3) 退出");
    EXPECT_FALSE(bar.quitButton->interactable);

    stage.Run(2.5);
    EXPECT_EQ(bar.quitButton->object().Get<UIShowToolTip>()->text, "退出");
    ASSERT_TRUE(bar.quitButton->interactable);
    bar.quitButton->onClick.Invoke();
    EXPECT_TRUE(bar.quitRestartPanel->activeSelf());

    // With a panel set, the button only opens it; with null it quits at once, which is why this
    // case comes last.
    bar.quitRestartPanel = nullptr;  // beside the simple login panel, nothing asks
    stage.Frames();
    bar.quitButton->onClick.Invoke();
    EXPECT_TRUE(client.isQuitting());
}

TEST_F(Shortcuts, AButtonOpensItsWindowAndClosesItAgain) {
    Object& pets = *bar.pet.window;
    bar.pet.button->onClick.Invoke();
    EXPECT_TRUE(pets.activeSelf());
    bar.pet.button->onClick.Invoke();
    EXPECT_FALSE(pets.activeSelf());
}

class PetWindow : public ControlsStage {
protected:
    UIPet& window = On<UIPet>();
    UIPetStatus& frame = On<UIPetStatus>();
    PlayerPetControl& keeper = *hero.petControl;

    PetWindow() {
        window.Show();
        stage.Settle();
    }
};

TEST_F(PetWindow, ShowsGrowthPerLevelAndTrainsOnlyAboveTheFirstLevel) {
    keeper.petLevel = 3;
    keeper.petHealthGrowth = 12;
    keeper.petATKGrowth = 9;
    keeper.petDefenceGrowth = 6;
    stage.Settle();
    EXPECT_EQ(window.levelText->text, "3");
    // The total has two decimals and the share per level in brackets has three: 9 / 3 = 3.000
    // here, and 12 / 3 = 4.000 for health.
    EXPECT_EQ(window.growthText->text, "9.00(3.000)");
    EXPECT_EQ(window.healthText->text, "12.00(4.000)");
    EXPECT_TRUE(window.TrainingButton->interactable);

    keeper.petLevel = 1;
    stage.Settle();
    EXPECT_FALSE(window.TrainingButton->interactable);
}

TEST_F(PetWindow, SummonThenRecallWithAWaitBetweenAndTheFrameFollows) {
    window.summonButton->onClick.Invoke();
    stage.Settle();
    ASSERT_TRUE(keeper.activePet.value());
    EXPECT_TRUE(frame.IsShown());
    EXPECT_FALSE(window.summonButton->interactable);
    EXPECT_FALSE(window.TrainingButton->interactable);

    // A summon starts a wait during which the button is off. Running 3 outlasts it, and the recall
    // then goes through the same button.
    stage.Run(3);
    ASSERT_TRUE(window.summonButton->interactable);
    window.summonButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(keeper.activePet.value());
    EXPECT_FALSE(frame.IsShown());
}

TEST_F(PetWindow, APetAboveItsOwnersLevelStaysAndStartsNoWait) {
    keeper.petLevel = 5;
    stage.Settle();
    window.summonButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(keeper.activePet.value());
    // A summon that succeeds switches this button off for a while, so finding it on shows that the
    // refused one started no wait.
    EXPECT_TRUE(window.summonButton->interactable);
}

TEST_F(PetWindow, AHealingPetCannotComeAndSaysHowLong) {
    keeper.reviveTimeEnd = hero.now() + 7.6;
    stage.Settle();
    EXPECT_FALSE(window.summonButton->interactable);
    // At most 7.6 is left and the caption says 7, the whole number below, where the quit countdown
    // goes to the one above.
    EXPECT_EQ(window.summonButtonText->text, "治疗中7");
}

TEST_F(PetWindow, GrowthNumbersRoundHalvesUpLikeEveryOtherPanel) {
    // 0.125 is exact in binary and so a true tie at two decimals; rounding half to even would give
    // 0.12. Level 0 in the last case yields a share of 0.000 instead of a division by zero.
    EXPECT_EQ(GrowthText(0.125f, 1), "0.13(0.125)");
    EXPECT_EQ(GrowthText(2.5f, 4), "2.50(0.625)");
    EXPECT_EQ(GrowthText(1.0f, 0), "1.00(0.000)");
}

TEST_F(PetWindow, HidesWithoutALocalPlayer) {
    // Asserted first, so that the false at the end is a real change.
    ASSERT_TRUE(window.IsShown());
    Player::localPlayer(client) = nullptr;
    client.Frames();
    EXPECT_FALSE(window.IsShown());
}

}  // namespace
}  // namespace qinglan::controlstest
