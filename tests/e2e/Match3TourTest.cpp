// A player in the village opens the match-3 levels from the shortcut bar, plays the move level with the mouse and a
// finger at the pieces where they are drawn, and goes back to the village, which waited as it was.
#include <gtest/gtest.h>

#include "minigames/match3/GameGrid.h"
#include "minigames/match3/Level.h"
#include "minigames/match3/Screens.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

using Match3::GameGrid;

// Helpers that find a playable exchange on the live board and turn cells or widget paths into
// something the mouse and finger can aim at.
class Match3Tour : public Tour {
protected:
    // Adjacent cells whose exchange lines up three of a colour, read off the board as drawn.
    static std::optional<std::array<int, 4>> ASwapThatMatches(const GameGrid& grid) {
        // Answers -1 outside the grid, so the run counting below stops at the edges without bounds
        // checks of its own.
        const auto colour = [&](const std::vector<std::vector<int>>& cells, int x, int y) {
            return x < 0 || y < 0 || x >= grid.xDim || y >= grid.yDim
                       ? -1
                       : cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
        };
        // A copy of the colours as plain numbers, indexed [x][y], so that exchanges can be tried
        // without touching the live grid.
        std::vector<std::vector<int>> cells(static_cast<size_t>(grid.xDim),
                                            std::vector<int>(static_cast<size_t>(grid.yDim)));
        for (int x = 0; x < grid.xDim; ++x) {
            for (int y = 0; y < grid.yDim; ++y) {
                // Needs a piece in every cell, as nothing here checks for null. The test waits for
                // IsFilling to end before each search.
                const Match3::GamePiece& piece = *grid.PieceAt(x, y);
                // Uncoloured and special pieces become -1, which never makes a run. The colour
                // component is asked for only once the piece is known to be coloured.
                cells[static_cast<size_t>(x)][static_cast<size_t>(y)] =
                    piece.IsColored() && piece.Type() == Match3::PieceType::Normal
                        ? static_cast<int>(piece.ColorComponent()->Color())
                        : -1;
            }
        }
        // Counts the cell itself, then outwards both ways along each axis. With 1 1 4 1 in a row,
        // exchanging the last two gives 1 1 1 4: from the third cell there is nothing to the right
        // and two to the left, so the length is 3.
        const auto runAt = [&](const std::vector<std::vector<int>>& c, int x, int y) {
            const int own = colour(c, x, y);
            // Without this return, a cell of -1 would equal the -1 beyond the edge and the
            // counting loops would not stop there.
            if (own < 0) return false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
                int length = 1;
                for (int k = 1; colour(c, x + k * dx, y + k * dy) == own; ++k) ++length;
                for (int k = 1; colour(c, x - k * dx, y - k * dy) == own; ++k) ++length;
                if (length >= 3) return true;
            }
            return false;
        };
        for (int x = 0; x < grid.xDim; ++x) {
            for (int y = 0; y < grid.yDim; ++y) {
                // Two directions are enough: an exchange to the left or towards lower y is the
                // same pair, met from its other cell.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
                    if (x + dx >= grid.xDim || y + dy >= grid.yDim) continue;
                    auto swapped = cells;
                    std::swap(swapped[static_cast<size_t>(x)][static_cast<size_t>(y)],
                              swapped[static_cast<size_t>(x + dx)][static_cast<size_t>(y + dy)]);
                    // Either of the two moved pieces may complete the run, so both ends are
                    // tested. The result is the start cell's x and y, then the neighbour's.
                    if (runAt(swapped, x, y) || runAt(swapped, x + dx, y + dy)) return std::array{x, y, x + dx, y + dy};
                }
            }
        }
        return std::nullopt;
    }

    // Uses the piece's actual position and whichever camera is main now, so it must be asked while
    // the level is on screen and the board is still.
    static Vec2 OnScreen(Screenful& screen, const GameGrid& grid, int x, int y) {
        return Camera::main(screen.peer)->WorldToScreen(grid.PieceAt(x, y)->object().position());
    }

    // The path is relative to a canvas named "Screen". The search goes on past such a canvas if it
    // lacks the path, and throws at the end, so callers can use the result unchecked.
    static Object& InScene(Screenful& screen, std::string_view path) {
        for (CanvasScaler* canvas : screen.peer.FindAll<CanvasScaler>()) {
            if (canvas->object().name != "Screen") continue;
            if (Object* found = canvas->object().Find(path)) return *found;
        }
        throw std::logic_error("no " + std::string{path} + " on the match-3 screen");
    }
};

TEST_F(Match3Tour, AMoveLevelIsPlayedByMouseAndFingerAndTheVillageWaits) {
    Screenful& host = Open(hostData.path(), "match3");
    HostAs(host, "mira_3");
    EnterAs(host, "消消乐");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    // Place, camera and player are kept to be compared after the return: the village must come
    // back with the same objects, not fresh ones.
    const Vec2 standing = me->position();
    const Ref<Camera> village = Camera::main(host.peer);

    Click(host, "Hud/Shortcuts/Bar/Match3");
    Frames(3);
    ASSERT_EQ(host.peer.loadedSceneName(), "LevelSelect");
    EXPECT_FALSE(host.Shown("Hud"));
    host.ShootEverySize("levels");

    ClickAt(host, host.CentreOf(InScene(host, "Window/Levels/Moves")));
    Frames(3);
    ASSERT_EQ(host.peer.loadedSceneName(), "Match3Moves");
    // Belongs to the level's scene, so it is used only until the level is left.
    GameGrid& grid = *host.peer.FindAll<GameGrid>().at(0);
    ASSERT_TRUE(RunUntil([&] { return !grid.IsFilling(); }, 10));
    EXPECT_EQ(InScene(host, "Hud/Panel/Remaining").Get<Text>()->text, "20");
    host.ShootEverySize("board");

    // With the mouse: press a piece, drag it onto its neighbour, let go.
    std::optional<std::array<int, 4>> swap = ASwapThatMatches(grid);
    ASSERT_TRUE(swap);
    Drag(host, OnScreen(host, grid, (*swap)[0], (*swap)[1]), OnScreen(host, grid, (*swap)[2], (*swap)[3]));
    // The move is counted at once, while the score is read only after the board has settled.
    EXPECT_EQ(InScene(host, "Hud/Panel/Remaining").Get<Text>()->text, "19");
    Frames(4);
    host.Shoot("match");
    ASSERT_TRUE(RunUntil([&] { return !grid.IsFilling(); }, 10));
    EXPECT_NE(InScene(host, "Hud/Panel/Score").Get<Text>()->text, "0");

    // With a finger: the same gesture.
    swap = ASwapThatMatches(grid);
    ASSERT_TRUE(swap);
    const Vec2 from = OnScreen(host, grid, (*swap)[0], (*swap)[1]);
    const Vec2 to = OnScreen(host, grid, (*swap)[2], (*swap)[3]);
    host.input().BeginTouch(1, from);
    Frames();
    // Six equal steps with a frame after each, so the drag is seen as movement; step 3 is halfway
    // and step 6 lands exactly on the target. The cast keeps the division from giving 0 for steps
    // 1 to 5.
    for (int step = 1; step <= 6; ++step) {
        host.input().MoveTouch(1, from + (to - from) * (static_cast<float>(step) / 6));
        Frames();
    }
    host.input().EndTouch(1);
    Frames(2);
    EXPECT_EQ(InScene(host, "Hud/Panel/Remaining").Get<Text>()->text, "18");
    ASSERT_TRUE(RunUntil([&] { return !grid.IsFilling(); }, 10));
    host.Shoot("touch");

    // The last move of a shortened level: it is won, the stars count in once the board is still.
    Match3::Levels::LevelMoves& level = *host.peer.FindAll<Match3::Levels::LevelMoves>().at(0);
    // Two moves are already spent, so a limit of 3 leaves one. A target of 0 is met by any score,
    // and a single point reaches the first star.
    level.numMoves = 3;
    level.targetScore = 0;
    level.score1Star = 1;
    swap = ASwapThatMatches(grid);
    ASSERT_TRUE(swap);
    Drag(host, OnScreen(host, grid, (*swap)[0], (*swap)[1]), OnScreen(host, grid, (*swap)[2], (*swap)[3]));
    ASSERT_TRUE(RunUntil([&] { return InScene(host, "GameOver/Screen").isActive(); }, 10));
    Frames(10);
    host.Shoot("end");
    // Leaves time for the stars to count in before the score text is expected to be enabled.
    Run(3);
    EXPECT_TRUE(InScene(host, "GameOver/Screen/Window/ScorePart/Score").Get<Text>()->enabled());
    host.Shoot("won");

    ClickAt(host, host.CentreOf(InScene(host, "GameOver/Screen/Window/Done")));
    Frames(3);
    ASSERT_EQ(host.peer.loadedSceneName(), "LevelSelect");
    // The star belongs to the level just won; the timer level, not yet played, must show none.
    EXPECT_TRUE(InScene(host, "Window/Levels/Moves/star1").activeSelf());
    EXPECT_FALSE(InScene(host, "Window/Levels/Timer/star1").activeSelf());

    // Into the timer level and straight back out through its own button, then home to the village.
    ClickAt(host, host.CentreOf(InScene(host, "Window/Levels/Timer")));
    Frames(3);
    ASSERT_EQ(host.peer.loadedSceneName(), "Match3Timer");
    ClickAt(host, host.CentreOf(InScene(host, "Hud/Panel/Back")));
    Frames(3);
    ASSERT_EQ(host.peer.loadedSceneName(), "LevelSelect");
    ClickAt(host, host.CentreOf(InScene(host, "Window/Leave")));
    Frames(3);
    EXPECT_EQ(host.peer.loadedSceneName(), "");
    EXPECT_TRUE(host.Shown("Hud"));
    EXPECT_EQ(Camera::main(host.peer), village);
    EXPECT_EQ(Player::localPlayer(host.peer), me);
    EXPECT_EQ(me->position(), standing);
    host.Shoot("village");
}

}  // namespace
}  // namespace qinglan
