// The shipped gathering window on a shore with the village pond's fishing spot and a small ore vein: the client draws
// it from its own player's claim and answers, the reel turns the float's place into a catch chance, and automatic
// mode mines on by itself but never casts by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "platform/base/Text.h"
#include "platform/view/Audio.h"
#include "platform/view/AudioSource.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/UiFixture.h"
#include "ui/UniversalSlot.h"
#include "ui/gathering/UIGathering.h"

namespace qinglan {
namespace {

// Built once and shared by the tests of this file as constant content; what they change lives in
// each test's own Stage. The vein's item amounts, 3 and 1, add up to its sum of 4, which is why
// the drop tiles must read "3/4" and "1/4".
std::shared_ptr<const Content> ShoreContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Shore
NetworkManager: { visRange: 30 }
UIItemRarity:
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Screen:
    base: ScreenCanvas
    children:
      Gathering: { base: Gathering }
---
name: Vein
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.9 }
GatheringPlace:
  resource: ore
  gatheringTime: 3
  items: [{ item: 鲫鱼, amount: 3 }, { item: 鲤鱼, amount: 1 }]
  sum: 4
children:
  Area: { CircleCollider: { isTrigger: true, radius: 1.5 }, GatheringCollider2D: { place: .. } }
)");
    return content;
}

// The one-shots the client plays.
class Speaker : public AudioOutput {
public:
    // Paths in the order they were played and never cleared. GoogleTest makes a new fixture for
    // each test, so every list starts empty and can be compared whole, which also shows that no
    // other one-shot sounded.
    std::vector<std::string> played;

    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void PlayOneShot(const AudioClip& clip, float, MixerGroup) override { played.push_back(clip.path()); }
    void SetGroupVolume(MixerGroup, float) override {}
};

// The members are initialised in the order they stand, and that order matters: Enter() needs the
// stage, and the client joins with the object Enter() made. ann, spot and vein are the server's
// objects; own() and window() give the client's side.
class GatheringPanel : public testing::Test {
protected:
    Stage stage{ShoreContent(), "Shore"};
    GatheringPlace& spot = stage.Spawn<GatheringPlace>("FishingSpot", {1, 0});
    GatheringPlace& vein = stage.Spawn<GatheringPlace>("Vein", {-6, 0});
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();

    // Runs while the fixture's members are still being initialised, so it may use the stage but
    // not client or speaker, which come later. The bag and worn slots are added here because the
    // tests then set them by index.
    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {0, 0});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        AddWornSlots(player);
        return player;
    }

    void SetUp() override {
        // The vein needs a count above zero to be worked. The last test sets this same count to 0
        // and expects the window to close.
        vein.alreadyGatheringTimes = 3;
        // The output is swapped before a test opens the window, so the opening sound is the first
        // entry in the list.
        Audio::Of(client).output = speaker;
        stage.Settle();
    }

    // The client's copy of Ann's gathering. It follows ann.gathering on the server only after the
    // stage has run, so the tests settle before comparing the two.
    PlayerGathering& own() const { return *client.See(*ann.gathering); }
    UIGathering& window() const { return *client.FindAll<UIGathering>().front(); }
    static std::string Caption(const Ref<Button>& button) { return button->object().GetInChildren<Text>()->text; }
    void Give(int index, std::string_view name, int amount) {
        ann.inventory->slots.Set(index, ItemSlot{Item{*stage.server.content().Find<ScriptableItem>(name)}, amount});
    }
    // The player steps up to the place, which claims it, and touches it.
    UIGathering& OpenAt(GatheringPlace& place) {
        // For the vein, 1.4 to the side is inside the trigger of radius 1.5 and outside the solid
        // circle of radius 0.9, so she is near enough to claim it without standing in it.
        ann.movement->Warp(place.position() + Vec2{1.4f, 0});
        stage.Settle();
        // This must be an EXPECT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_EQ(own().place(), client.See(place)) << "standing by it claims it";
        window().OpenForLocalPlayer();
        stage.Frames(2);
        return window();
    }
};

TEST(GatheringReel, TheChanceIsFullNearTheMiddleAndFallsEvenlyToNoneAtTheEnds) {
    struct Case {
        double slider;
        float chance;
    };
    // The cases fit a flat top from 0.4 to 0.6 and a straight line down to each end, that is, the
    // distance to the nearer end divided by 0.4 and capped at 1. So 0.35 gives 0.35 / 0.4 = 0.875,
    // and 0.8 gives 0.2 / 0.4 = 0.5.
    for (const Case& c :
         std::vector<Case>{{0.5, 1}, {0.4, 1}, {0.6, 1}, {0.35, 0.875f}, {0.8, 0.5f}, {0.2, 0.5f}, {0, 0}, {1, 0}}) {
        EXPECT_NEAR(UIGathering::ReelChance(c.slider), c.chance, 1e-6) << c.slider;
    }
}

TEST_F(GatheringPanel, ACastWaitsForTheBiteAndTheReelSendsWhereTheFloatStands) {
    ann.equipment->slots.Set(0, ItemSlot{Item{*stage.server.content().Find<ScriptableItem>("竹鱼竿")}, 1});
    Give(0, "红虫饵", 3);  // the river's bait: no use at the pond
    Give(1, "蚯蚓饵", 3);
    UIGathering& gathering = OpenAt(spot);
    ASSERT_TRUE(gathering.panelFish->activeSelf());
    EXPECT_FALSE(gathering.panelGatheringExt->activeSelf());
    EXPECT_EQ(Caption(gathering.ButtonFish), "开始");
    // With a rod worn but no bait chosen the cast is still barred; the button comes free further
    // down, once a bait is accepted.
    EXPECT_FALSE(gathering.ButtonFish->interactable);

    // The message carries the bag index first. Index 0 holds the river's bait, so the server
    // refuses it and stoshIndices stays at -1, meaning none is chosen; index 1 is then accepted.
    client.See(ann)->object().Send("OnDragAndDrop_InventorySlot_StoshSlot", std::array<int32_t, 2>{0, 0});
    stage.Settle();
    EXPECT_EQ(ann.gathering->stoshIndices, -1);
    client.See(ann)->object().Send("OnDragAndDrop_InventorySlot_StoshSlot", std::array<int32_t, 2>{1, 0});
    stage.Settle();
    EXPECT_EQ(ann.gathering->stoshIndices, 1);
    EXPECT_TRUE(gathering.ButtonFish->interactable);
    EXPECT_TRUE(gathering.stoshOverlay->activeSelf());
    EXPECT_EQ(gathering.stoshAmountText->text, "3");

    stage.server.draws->values = {0};  // the quickest bite
    gathering.ButtonFish->onClick.Invoke();
    stage.Frames(3);
    EXPECT_EQ(Caption(gathering.ButtonFish), "等待上钩");
    EXPECT_FALSE(gathering.ButtonFish->interactable);
    EXPECT_EQ(gathering.sliderFish->value(), 0);
    // The bait is spent by the cast and not by the catch: 3 has become 2 while the float is still
    // waiting.
    EXPECT_EQ(gathering.stoshAmountText->text, "2");

    stage.Run(1.2);
    EXPECT_EQ(Caption(gathering.ButtonFish), "收杆");
    EXPECT_TRUE(gathering.ButtonFish->interactable);
    const float shown = gathering.sliderFish->value();
    // The float swings as the absolute value of a sine, so it stays between 0 and 1. No frame runs
    // between reading the slider and reading the clock, otherwise the two would belong to
    // different moments.
    const double expected = std::abs(std::sin(client.time().elapsed + gathering.randomFishTime));
    EXPECT_NEAR(shown, expected, 1e-4);

    // The float's place decides the chance the server rolls against.
    stage.server.draws->values = {UIGathering::ReelChance(shown) - 0.001f};
    // The draws are set only now because the roll depends on where the float stopped: a value
    // 0.001 under the chance still counts as a catch.
    stage.server.draws->integers = {0, 99};
    gathering.ButtonFish->onClick.Invoke();
    stage.Settle();
    // Compared exactly, not nearly: the server must hold the very chance that the displayed
    // position gives.
    EXPECT_EQ(ann.gathering->gatheringFishChance, UIGathering::ReelChance(shown));
    EXPECT_EQ(gathering.textInfoInFishingPanel->text, "获得: 鲫鱼×1");
    EXPECT_EQ(gathering.textInfoInFishingPanel->color, gathering.successColor);
    EXPECT_EQ(speaker->played, (std::vector<std::string>{"sound/gather-open.wav", "sound/gather-success.wav"}));
    // Automatic mode leaves the next cast to the player's hand.
    stage.Run(0.5);
    EXPECT_EQ(own().gatheringState, GatheringState::None);
    EXPECT_EQ(Caption(gathering.ButtonFish), "开始");
    ScreenShooter{client, {1280, 720}}.Take("fishing-panel");
}

TEST_F(GatheringPanel, AtAVeinTheBarCountsDownAndAFailureStartsTheNextAttempt) {
    UIGathering& gathering = OpenAt(vein);
    ASSERT_TRUE(gathering.panelGatheringExt->activeSelf());
    EXPECT_FALSE(gathering.panelFish->activeSelf());
    const std::vector<Object*> drops = gathering.contentGatheringItems->children();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->Get<UniversalSlot>()->amountText->text, "3/4");
    EXPECT_EQ(drops[1]->Get<UniversalSlot>()->amountText->text, "1/4");

    gathering.ButtonStartStop->onClick.Invoke();
    stage.Run(0.3);
    EXPECT_EQ(Caption(gathering.ButtonStartStop), "停止");
    ASSERT_TRUE(gathering.sliderGatheringBar->object().activeSelf());
    // The end time comes from the server's component and the present from the client's clock. With
    // 2.7 seconds left the text reads "2.7s" and the bar stands at (3 - 2.7) / 3 = 0.1, so the
    // text counts down while the bar fills.
    const double left = ann.gathering->gatheringTimeEnd - client.now();
    EXPECT_EQ(gathering.textGatheringProgress->text, FixedText(static_cast<float>(left), 1) + "s");
    EXPECT_NEAR(gathering.sliderGatheringBar->value(), (3 - left) / 3, 0.02);
    ScreenShooter{client, {1280, 720}}.Take("gathering-panel");

    // The draws and the chance change while the attempt is already running, since the roll is
    // expected when its time is up. A draw of 0.99 is above the chance of 0.5, so the attempt
    // fails.
    stage.server.draws->values = {0.99f, 0.99f};
    stage.server.draws->steadyValue.reset();
    vein.gatheringChance = 0.5f;
    // Together with the 0.3 seconds above this makes 3.3, just past the vein's 3 seconds: the
    // first attempt has ended and the next has barely begun.
    stage.Run(3);
    EXPECT_EQ(gathering.textInfoInGatheringPanel->text, "失败");
    EXPECT_EQ(gathering.textInfoInGatheringPanel->color, gathering.failedColor);
    EXPECT_EQ(gathering.textInfoInFishingPanel->text, "失败");
    EXPECT_EQ(speaker->played, (std::vector<std::string>{"sound/gather-open.wav", "sound/gather-failed.wav"}));
    EXPECT_EQ(own().gatheringState, GatheringState::InProgress);  // started again by itself
    EXPECT_EQ(ann.state(), EntityState::gathering);

    // The failure's text goes after its two seconds.
    stage.Run(2.2);
    // About 5.5 seconds have passed since the start. The first failure's text has run out, and the
    // second attempt, due to end after 6, has not yet written its own.
    EXPECT_EQ(gathering.textInfoInGatheringPanel->text, "");
}

TEST_F(GatheringPanel, ACancelFromTheServerBringsTheButtonBackAndAUsedUpPlaceClosesTheWindow) {
    UIGathering& gathering = OpenAt(vein);
    gathering.ButtonStartStop->onClick.Invoke();
    stage.Run(0.3);
    ASSERT_EQ(Caption(gathering.ButtonStartStop), "停止");

    // A stun ends the attempt on the server, which tells the client so.
    ann.gathering->TargetGatheringCancel();
    stage.Settle();
    EXPECT_EQ(Caption(gathering.ButtonStartStop), "开始");
    EXPECT_FALSE(gathering.sliderGatheringBar->object().activeSelf());
    EXPECT_EQ(gathering.textInfoInGatheringPanel->text, "停止");
    EXPECT_EQ(gathering.textInfoInGatheringPanel->color, gathering.failedColor);

    // The refusals are sent directly, so the vein needs no tool or level requirement of its own.
    // The tool's name goes into the text as it was given.
    ann.gathering->TargetGatheringFailed_SpecialTool("Pickaxe");
    stage.Settle();
    EXPECT_EQ(gathering.textInfoInGatheringPanel->text, "需要专用工具: Pickaxe");
    // One message fills both panels, each with its own wording, whichever of them is open.
    ann.gathering->TargetGatheringFailed_GatheringLevel();
    stage.Settle();
    EXPECT_EQ(gathering.textInfoInGatheringPanel->text, "采集等级或角色等级太低");
    EXPECT_EQ(gathering.textInfoInFishingPanel->text, "钓鱼等级或角色等级太低");

    vein.alreadyGatheringTimes = 0;
    stage.Settle();
    EXPECT_FALSE(gathering.panelGatheringExt->activeSelf());
    EXPECT_FALSE(gathering.touchButton->object().activeSelf());
}

}  // namespace
}  // namespace qinglan
