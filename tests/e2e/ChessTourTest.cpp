// From the village, a player plays the chess marathon and answers a presence check, only through the mouse at the
// places where the widgets are drawn.
#include <gtest/gtest.h>

#include "minigames/chess/UIChessMarathon.h"
#include "net/database/Database.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class ChessTour : public Tour {
protected:
    Screenful& host = Open(hostData.path(), "chess");
    Ref<Player> me;

    void SetUp() override {
        HostAs(host, "walter_1");
        EnterAs(host, "青岚侠");
        me = Player::localPlayer(host.peer);
        ASSERT_TRUE(me);
    }

    std::string Cell(int index) { return "Windows/ChessMarathon/Window/Board/" + std::to_string(index); }
    Object& CellObject(int index) {
        return *host.Ui("Windows/ChessMarathon/Window/Board").children().at(static_cast<size_t>(index));
    }

    // Within the screen, whole.
    bool OnScreen(std::string_view path) {
        const Bounds box = host.Ui<RectTransform>(path).screenRect();
        const Vec2 screen = Screen::Of(host.peer).size;
        return box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.x && box.max.y <= screen.y;
    }
};

TEST_F(ChessTour, TheHorseIsCaughtByAChariotAndTheGameStartsAgain) {
    Click(host, "Hud/Shortcuts/Bar/Chess");
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/ChessMarathon/Window"));
    UIChessMarathon& marathon = host.Ui<UIChessMarathon>("Windows/ChessMarathon");
    EXPECT_EQ(host.TextAt("Windows/ChessMarathon/Window/Side/Distance"), "前进 0 行");
    host.ShootEverySize("board");

    // A chariot has come in at the foot of the middle file.
    marathon.game.map[static_cast<size_t>(ChessMarathon::IndexOf(13, 3))] = ChessType::车;
    // A finger plays as well as the mouse.
    Tap(host, 0, host.CentreOf(CellObject(ChessMarathon::IndexOf(5, 2))));
    Frames(2);
    EXPECT_EQ(marathon.game.playerIndex, ChessMarathon::IndexOf(3, 2));
    EXPECT_EQ(host.TextAt("Windows/ChessMarathon/Window/Side/Distance"), "前进 2 行");
    EXPECT_FALSE(host.Shown("Windows/ChessMarathon/Window/Side/Loss"));
    host.Shoot("advanced");

    // Back onto the chariot's file, with nothing between: caught.
    ClickAt(host, host.CentreOf(CellObject(ChessMarathon::IndexOf(5, 3))));
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/ChessMarathon/Window/Side/Loss"));
    EXPECT_EQ(host.TextAt("Windows/ChessMarathon/Window/Side/Loss/Text"), "马被吃掉了，共前进 4 行");
    EXPECT_EQ(host.peer.logged.Take("失败"), 1);
    host.Shoot("loss");

    // A caught horse moves no more.
    ClickAt(host, host.CentreOf(CellObject(ChessMarathon::IndexOf(4, 1))));
    EXPECT_EQ(marathon.game.playerIndex, ChessMarathon::IndexOf(3, 3));

    Click(host, "Windows/ChessMarathon/Window/Side/Loss/Restart");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/ChessMarathon/Window/Side/Loss"));
    EXPECT_EQ(host.TextAt("Windows/ChessMarathon/Window/Side/Distance"), "前进 0 行");
    EXPECT_EQ(marathon.game.playerIndex, ChessMarathon::startIndex);
    host.Shoot("again");

    Click(host, "Windows/ChessMarathon/Window/Close");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/ChessMarathon/Window"));
}

TEST_F(ChessTour, APresenceCheckIsPassedAndAlwaysShowsWithinTheScreen) {
    const std::string window = "Overlay/LieDetector/Window";
    me->TargetOpenLieDetector();
    Frames(3);
    ASSERT_TRUE(host.Shown(window));
    host.Shoot("presence");
    Click(host, window + "/Verify");
    Frames(2);
    EXPECT_FALSE(host.Shown(window));

    // However often it shows, its offset comes from its home, and it stays where it can be pressed.
    for (int showing = 0; showing < 30; ++showing) {
        me->TargetOpenLieDetector();
        Frames(2);
        ASSERT_TRUE(OnScreen(window)) << "showing " << showing;
        Click(host, window + "/Verify");
    }
    Run(61);
    EXPECT_EQ(me->LieDetectorCount, 0);
    EXPECT_FALSE(host.peer.isQuitting());
}

TEST_F(ChessTour, TheEleventhFailedCheckClosesTheGameAndBansTheAccount) {
    me->LieDetectorCount = 10;
    me->TargetOpenLieDetector();
    Frames(3);
    Click(host, "Overlay/LieDetector/Window/Leave");
    ASSERT_TRUE(RunUntil([&] { return host.peer.isQuitting(); }, 4));
    EXPECT_EQ(me->LieDetectorCount, 11);

    Database& database = *Database::singleton(host.peer);
    database.CharacterSave(*me, false);
    EXPECT_TRUE(database.LoadAccount("walter_1")->banned);
}

}  // namespace
}  // namespace qinglan
