/*
 * Drives the presence check through a server and a joined client: the server's player calls
 * TargetOpenLieDetector, the window opens on the client, and a test then presses buttons or lets
 * time pass. The outcome is read at both ends, as the failure count on the server's player and the
 * quitting flag on the client. Stepping the stage moves both sides, while stepping the client
 * alone leaves the server silent, and that difference makes the late-delivery cases.
 */
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "minigames/presence/UILieDetector.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan::entitytest {
namespace {

std::shared_ptr<const Content> PresenceContent() {
    TypeRegistry types = CreatureTypes();
    types.Add<RectTransform, Button, UILieDetector, PlayerLieDetector>();
    return ContentOf(types, R"(
name: Square
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-40, -20], NavSurface: { size: [80, 40] } }
---
name: Sleeper
base: Hero
PlayerLieDetector:
Player: { onOpenLieDetector: [PlayerLieDetector.Open] }
---
name: Check
RectTransform: { size: [1280, 720] }
children:
  Window:
    active: false
    RectTransform: { size: [400, 200] }
    UILieDetector: { kickButton: Leave, verifyButton: Verify }
    children:
      Verify: { RectTransform: { offset: [-100, 60] }, Button: { onClick: ["..:UILieDetector.Verify"] } }
      Leave: { RectTransform: { offset: [100, 60] }, Button: }
---
)" + creatureTemplates);
}

// Ann is asked whether she is there, by the server's call, as when another player rings the bell at her.
class PresenceCheck : public testing::Test {
protected:
    // The order of these members matters, since each is built from those before it: the client
    // joins for ann's object, and the window is found inside the check made on that client.
    Stage stage{PresenceContent(), "Square"};
    Player& ann = stage.server.Make<Player>("Sleeper", {0, 0});
    Peer& client = stage.Join(ann.object());
    Object& check = client.Make("Check");
    Object& window = *check.Find("Window");
    UILieDetector& detector = *window.Get<UILieDetector>();

    // Each test starts with the window open and its minute already running, so the times below
    // count from about here.
    void SetUp() override {
        stage.Settle();
        ann.TargetOpenLieDetector();
        stage.Settle();
        ASSERT_TRUE(window.activeSelf());
    }

    void Press(std::string_view button) { window.Find(button)->Get<Button>()->onClick.Invoke(); }
};

TEST_F(PresenceCheck, AnAnswerWithinTheMinuteSendsNothingAndKeepsTheGame) {
    stage.Run(59);
    Press("Verify");
    // 59 and 5 seconds make 64, past the minute, so a timer that went on after the answer would
    // show up as a failure.
    stage.Run(5);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_EQ(ann.LieDetectorCount, 0);
    EXPECT_FALSE(client.isQuitting());

    // The next showing has a minute of its own, and the wrong button is armed again.
    ann.TargetOpenLieDetector();
    stage.Run(30);
    Press("Leave");
    stage.Settle();
    EXPECT_EQ(ann.LieDetectorCount, 1);
}

TEST_F(PresenceCheck, AMinuteWithoutAnswerCountsOneFailureAndClosesTheGame) {
    stage.Run(59.5);
    EXPECT_EQ(ann.LieDetectorCount, 0);
    EXPECT_FALSE(client.isQuitting());

    // 59.5 seconds and then 1 more put the two readings on either side of the minute.
    stage.Run(1);
    EXPECT_EQ(ann.LieDetectorCount, 1);
    EXPECT_TRUE(client.isQuitting());
    stage.Run(120);
    EXPECT_EQ(ann.LieDetectorCount, 1);
}

TEST_F(PresenceCheck, TheWrongButtonCountsOnceHoweverOftenItIsPressed) {
    Press("Leave");
    Press("Leave");
    Press("Verify");  // too late to take it back
    stage.Settle();
    EXPECT_EQ(ann.LieDetectorCount, 1);
    EXPECT_TRUE(client.isQuitting());
}

TEST_F(PresenceCheck, TheGameStaysOpenUntilTheServerHasTakenTheFailure) {
    Press("Leave");
    client.Run(1);  // the server is busy and reads nothing
    EXPECT_FALSE(client.isQuitting());
    EXPECT_EQ(ann.LieDetectorCount, 0);

    stage.Frames(2);
    EXPECT_EQ(ann.LieDetectorCount, 1);
    EXPECT_TRUE(client.isQuitting());
}

TEST_F(PresenceCheck, AServerThatNeverAnswersDoesNotHoldTheGameOpen) {
    Press("Leave");
    // Only the client is stepped, so no confirmation can come. The two runs end half a second
    // before and half a second after the patience runs out.
    client.Run(UILieDetector::deliveryPatience - 0.5);
    EXPECT_FALSE(client.isQuitting());
    client.Run(1);
    EXPECT_TRUE(client.isQuitting());
}

TEST_F(PresenceCheck, TheButtonsTradePlacesOnAboutHalfOfTheShowings) {
    const auto leftOf = [&](std::string_view button) {
        return window.Find(button)->Get<RectTransform>()->anchoredPosition.x;
    };
    int swapped = 0;
    for (int showing = 0; showing < 40; ++showing) {
        const bool verifyWasLeft = leftOf("Verify") < leftOf("Leave");
        Press("Verify");
        client.Frames();
        ann.TargetOpenLieDetector();
        stage.Frames(3);
        // Each showing is compared with the one before it, not with a fixed layout. With an even
        // chance, 40 showings give about 20 swaps with a deviation near 3.2, so the open bounds 8
        // and 32 lie almost four deviations out.
        if (verifyWasLeft != (leftOf("Verify") < leftOf("Leave"))) ++swapped;
    }
    EXPECT_GT(swapped, 8);
    EXPECT_LT(swapped, 32);
}

}  // namespace
}  // namespace qinglan::entitytest
