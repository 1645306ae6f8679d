// The client's gathering window: a small and an extended gathering panel (the place's drop rows, the attempt's bar
// and the time left) and the fishing panel with its bait slot and the reel. A panel opens when the player touches
// the place it has claimed, or from the touch button, and stays while the claim lasts. The server's answers show as
// short coloured texts with sounds; at ore veins and crops an automatic mode starts the next attempt by itself.
#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Sound.h"
#include "ui/SoundsSystem.h"

namespace qinglan {

class AudioSource;
class Button;
class GatheringPlace;
class Image;
class Player;
class PlayerGathering;
class Slider;
class Text;
class UniversalSlot;

class UIGathering : public Component {
public:
    bool useKeyF = true;
    bool autoContinueGathering = false;
    SoundsSystem soundSystem = SoundsSystem::viaIndividualSounds;
    Ref<AudioSource> audioSource;
    AudioClip soundPanelOpen;
    AudioClip soundSuccessfully;
    AudioClip soundFailed;
    bool usePanelGatheringForInfo = true;
    bool textGatheringItem = true;
    float messageDisplayTime = 2;
    double messageDisplayTimeEnd = 0;
    Color successColor{0, 1, 0, 1};
    Color failedColor{1, 0, 0, 1};
    Ref<Text> textInfoInGatheringPanel;
    Ref<Text> textInfoInFishingPanel;
    Ref<Object> panelGatheringSmall;
    Ref<Button> ButtonStartStopSmall;
    Ref<Object> panelGatheringExt;
    Ref<Object> contentGatheringItems;
    Prefab<UniversalSlot> itemSlot;  // one drop row
    Ref<Button> ButtonStartStop;
    Ref<Slider> sliderGatheringBar;
    Ref<Text> textGatheringProgress;
    Ref<Object> panelFish;
    Ref<Slider> sliderFish;
    Ref<Button> ButtonFish;
    Ref<Image> stoshImage;
    Ref<Object> stoshOverlay;
    Ref<Text> stoshAmountText;
    Ref<Button> touchButton;  // the touch control: shown while a place is claimed, it opens the panel
    float randomFishTime = 0;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIGathering* singleton(World& world);

    void Open(Player& player);
    // The touch control's way in: the window of the local player's claimed place.
    void OpenForLocalPlayer();
    void ButtonStartStopPressed(Player& player);
    void ButtonFishPressed(Player& player);

    // The catch chance that the reel earns where the slider stands: full within a tenth of the middle, falling
    // evenly to none at either end.
    static float ReelChance(double sliderValue);

private:
    void Listen(PlayerGathering& gathering);
    void RefreshGathering(Player& player, PlayerGathering& gathering, const GatheringPlace& place);
    void RefreshDropRows(Player& player, const GatheringPlace& place);
    void RefreshFishing(Player& player, PlayerGathering& gathering, const GatheringPlace& place);
    void RefreshTouchButton(const PlayerGathering* gathering, const GatheringPlace* place);

    void Play(const AudioClip& clip);
    void ShowInfo(const Ref<Text>& label, const std::string& text, Color color);
    void ShowFailure(const std::string& gatheringText, const std::string& fishingText);
    void RestartAfterAnswer();

    void OnCancel();
    void OnFailedSpecialTool(const std::string& tool);
    void OnFailedLevel();
    void OnFailedInventoryFull();
    void OnFailed();
    void OnSuccess(const std::string& itemName, int32_t amount);

    Ref<PlayerGathering> _listened;
};

}  // namespace qinglan
