// The daily-reward window: a button per day of the month, the chosen day's items and, on the day itself, its gold
// and coins, and the claim. It opens on its button, or by itself when the server says that a day was just done.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Sound.h"
#include "ui/SoundsSystem.h"

namespace qinglan {

class AudioSource;
class Button;
class DailyRewards;
class Image;
class Player;
class Text;
class UniversalSlot;

class UIDaySlot : public Component {
public:
    Ref<Text> textDay;
    Ref<Button> button;
    Ref<Image> imageBorder;
    Ref<Object> imageGet;

    void Describe(Fields& f) override;
};

class UIDailyRewards : public Component {
public:
    Ref<Object> panel;
    Ref<DailyRewards> rewards;  // the world's table when not set
    Prefab<UIDaySlot> daySlot;
    Ref<Object> dayContent;
    Prefab<UniversalSlot> rewardSlot;
    Ref<Object> rewardContent;
    Ref<Text> textDaysValue;
    Ref<Text> textGoldValue;
    Ref<Text> textCoinsValue;
    Ref<Text> textInfo;
    Ref<Button> claimButton;
    Color colorSelect{1, 0.8f, 0.3f, 1};
    Color colorAvailable{0.4f, 0.8f, 0.4f, 1};
    Color colorNonSelect{1, 1, 1, 0.4f};
    SoundsSystem soundSystem = SoundsSystem::viaIndividualSounds;
    Ref<AudioSource> audioSource;
    AudioClip soundOpenPanel;
    AudioClip soundButtonClick;

    int32_t selectedDay = -1;

    void Describe(Fields& f) override;
    void Update() override;

    bool IsShown() const { return panel && panel->activeSelf(); }
    // Opens at today, or the month's last day where the list is shorter.
    void Show();
    void AutoOpenRewardPanel(int32_t day);
    void Hide();

private:
    const DailyRewards* Table() const;
    void Refresh(Player& player);
    void RefreshDays(Player& player);
    void RefreshReward(Player& player);
    void Play(const AudioClip& clip);

    std::string _notice;
};

}  // namespace qinglan
