/*
 * Opens whole level scenes and checks how a level is scored, won, lost and saved. The board
 * reports cleared pieces and standing swaps to its level, which updates the Hud, decides the end
 * and leads to the end screen and the stars kept in Preferences under the scene's name. Some tests
 * go through real swaps; others call OnMove and OnPieceCleared themselves, to set the exact score
 * and number of moves. Those that need an exact total first set currentScore to 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "minigames/match3/Match3Fixture.h"

namespace qinglan::match3test {
namespace {

class Match3Levels : public testing::Test {
protected:
    TestWorld world{BoardContent()};

    // The scene comes in at the end of the frame, and starts in the next.
    Object& Open(std::string_view level) {
        world.LoadScene(level);
        world.Frames(2);
        return Current();
    }
    // The level component sits on a direct child of the scene's root, so its parent is the whole
    // scene. After a replay the scene has to be fetched again through this method, since the
    // reference held before belongs to the old one.
    Object& Current() { return *world.FindAll<Levels::Level>().at(0)->object().parent(); }

    static Levels::Level& LevelOf(const Object& scene) { return *scene.GetInChildren<Levels::Level>(); }
    static GameGrid& BoardOf(const Object& scene) { return *scene.GetInChildren<GameGrid>(); }
    static Hud& HudOf(const Object& scene) { return *scene.GetInChildren<Hud>(); }
    static std::string TextAt(const Object& scene, std::string_view path) {
        return scene.Find(path)->Get<Text>()->text;
    }
    // A part can be hidden by switching off its object or only its graphic, so both are checked.
    // Plain containers such as End/Screen have no graphic and count by activity alone. The path
    // must name an existing object.
    static bool Shown(const Object& scene, std::string_view path) {
        const Object* found = scene.Find(path);
        const auto* graphic = found->Get<Graphic>();
        return found->isActive() && (!graphic || graphic->enabled());
    }

    // A piece worth `score`, cleared as the board reports it.
    void Clear(const Object& scene, int score, PieceType type = PieceType::Normal) {
        // The piece is handed straight to the level without being cleared on the board, so no
        // neighbours burst and no run is needed. Its type matters to a level that counts
        // obstacles.
        GamePiece& piece = BoardOf(scene).SpawnNewPiece(0, 0, type);
        piece.score = score;
        LevelOf(scene).OnPieceCleared(piece);
    }

    int Best(std::string_view level) { return BestStars(world, std::string{level}); }
};

TEST_F(Match3Levels, TheBoardReportsEveryClearedPieceAndEveryStandingSwapToItsLevel) {
    Object& scene = Open("MovesLevel");
    world.Run(2);  // the first fill settles
    GameGrid& board = BoardOf(scene);
    Lay(board, {"YPY", "PYB", "RBR"});
    // The first fill may already have scored, so the points are measured as a difference.
    const int before = LevelOf(scene).currentScore;

    // This would make P Y Y over P Y B, at most two alike in a line, so the board takes it back
    // and the level hears of no move.
    board.SwapPieces(*board.PieceAt(0, 0), *board.PieceAt(1, 0));  // no run: no move
    EXPECT_EQ(TextAt(scene, "Hud/Remaining"), "2");
    board.SwapPieces(*board.PieceAt(1, 0), *board.PieceAt(1, 1));  // Y Y Y along the top
    EXPECT_EQ(TextAt(scene, "Hud/Remaining"), "1");
    // Three normal pieces at 10 each. No frame runs after the swap, so the refill cannot add to it
    // yet.
    EXPECT_EQ(LevelOf(scene).currentScore, before + 30);
    EXPECT_EQ(TextAt(scene, "Hud/Score"), std::to_string(before + 30));
}

TEST_F(Match3Levels, StarsFollowTheThresholdsAndAScoreOnOneEarnsIt) {
    Object& scene = Open("MovesLevel");
    Hud& hud = HudOf(scene);
    // The scene's thresholds are 30, 60 and 90; 29 and 59 each fall one point short of the next
    // star.
    for (const auto& [score, stars] : std::vector<std::pair<int, int>>{{29, 0}, {30, 1}, {59, 1}, {60, 2}, {90, 3}}) {
        hud.SetScore(score);
        EXPECT_EQ(hud.StarIndex(), stars) << score;
        for (int i = 0; i < 4; ++i) {
            // The four pictures exclude each other: with two stars Two is shown alone, not One and
            // Two together.
            EXPECT_EQ(Shown(scene, std::vector{"Hud/None", "Hud/One", "Hud/Two", "Hud/Three"}[i]), i == stars);
        }
    }
}

TEST_F(Match3Levels, AMoveLevelIsDecidedOnItsLastMoveAndEndsOnce) {
    Object& won = Open("MovesLevel");
    EXPECT_EQ(TextAt(won, "Hud/RemainingCaption"), "moves remaining");
    EXPECT_EQ(TextAt(won, "Hud/TargetCaption"), "target score");
    EXPECT_EQ(TextAt(won, "Hud/Target"), "30");
    LevelOf(won).currentScore = 0;
    Clear(won, 60);
    // The score of 60 is already past the target of 30, yet the level goes on until the second and
    // last move is used.
    LevelOf(won).OnMove();
    EXPECT_FALSE(LevelOf(won).HasEnded());
    LevelOf(won).OnMove();
    EXPECT_TRUE(LevelOf(won).HasEnded());
    EXPECT_TRUE(BoardOf(won).IsGameOver());

    // The end screen waits for the board to be still, then counts the stars in.
    world.Run(3);
    EXPECT_TRUE(Shown(won, "End/Screen"));
    EXPECT_FALSE(Shown(won, "End/Screen/Lose"));
    EXPECT_TRUE(Shown(won, "End/Screen/ScorePart/Two"));
    EXPECT_FALSE(Shown(won, "End/Screen/ScorePart/One"));
    EXPECT_EQ(TextAt(won, "End/Screen/ScorePart/Score"), std::to_string(LevelOf(won).currentScore));
    EXPECT_EQ(Best("MovesLevel"), 2);

    LevelOf(won).GameLose();  // too late: the level was won
    EXPECT_TRUE(LevelOf(won).DidWin());

    // Replay starts afresh; this time too few points on the last move.
    won.GetInChildren<GameOver>()->OnReplayClicked();
    world.Frames(2);
    Object& lost = Current();
    LevelOf(lost).currentScore = 0;
    LevelOf(lost).OnMove();
    // With 0 points against a target of 30, the last move loses.
    LevelOf(lost).OnMove();
    world.Run(3);
    EXPECT_FALSE(LevelOf(lost).DidWin());
    EXPECT_TRUE(Shown(lost, "End/Screen/Lose"));
    EXPECT_FALSE(lost.Find("End/Screen/ScorePart")->isActive());
    // The lost replay leaves the saved two stars alone.
    EXPECT_EQ(Best("MovesLevel"), 2);
}

TEST_F(Match3Levels, ATimerLevelShowsItsClockAndIsWonWithTheTargetExactlyAtTimeOut) {
    Object& scene = Open("TimerLevel");
    EXPECT_EQ(TextAt(scene, "Hud/RemainingCaption"), "time remaining");
    // The clock starts at 125 seconds, 2:05, and drops fractions: just under 125 reads 2:04.
    EXPECT_EQ(TextAt(scene, "Hud/Remaining"), "2:04");  // a frame has passed
    LevelOf(scene).currentScore = 0;
    // 60 is both the target and the threshold for two stars, so meeting it exactly has to count
    // for each.
    Clear(scene, 60);
    world.Run(125);
    EXPECT_EQ(TextAt(scene, "Hud/Remaining"), "0:00");
    EXPECT_TRUE(LevelOf(scene).DidWin());
    world.Run(3);
    EXPECT_EQ(Best("TimerLevel"), 2);

    // A later, poorer win keeps the better stars; a timer that runs on does not end the level again.
    Preferences::Of(world).SetInt("TimerLevel", 3);
    Object& again = Open("TimerLevel");
    LevelOf(again).currentScore = 0;
    Clear(again, 60);
    // Five seconds more than the level's 125, so the timer passes zero while the level has already
    // ended.
    world.Run(130);
    EXPECT_TRUE(LevelOf(again).DidWin());
    EXPECT_EQ(Best("TimerLevel"), 3);

    Object& short_ = Open("TimerLevel");
    LevelOf(short_).currentScore = 0;
    // One point below the target of 60.
    Clear(short_, 59);
    world.Run(130);
    EXPECT_FALSE(LevelOf(short_).DidWin());
    EXPECT_TRUE(Shown(short_, "End/Screen/Lose"));
}

TEST_F(Match3Levels, AnObstacleLevelIsWonByItsLastBubbleWithAThousandForEachMoveLeft) {
    Object& scene = Open("BubblesLevel");
    EXPECT_EQ(TextAt(scene, "Hud/TargetCaption"), "bubbles remaining");
    EXPECT_EQ(TextAt(scene, "Hud/Target"), "2");
    LevelOf(scene).currentScore = 0;
    LevelOf(scene).OnMove();
    LevelOf(scene).OnMove();
    Clear(scene, 5, PieceType::Bubble);
    EXPECT_EQ(TextAt(scene, "Hud/Target"), "1");
    EXPECT_FALSE(LevelOf(scene).HasEnded());
    Clear(scene, 5, PieceType::Bubble);
    // Two bubbles at 5 points make 10; two of the five moves are used, so three pay 1000 each. The
    // total of 3010 just passes the three-star threshold of 3000.
    EXPECT_EQ(LevelOf(scene).currentScore, 10 + 3 * 1000);
    EXPECT_TRUE(LevelOf(scene).DidWin());
    world.Run(5);
    EXPECT_EQ(Best("BubblesLevel"), 3);

    Object& lost = Open("BubblesLevel");
    Clear(lost, 5, PieceType::Bubble);
    // One of the two bubbles is still left when the fifth move is spent, so the level is lost.
    for (int move = 0; move < 5; ++move) LevelOf(lost).OnMove();
    EXPECT_TRUE(LevelOf(lost).HasEnded());
    EXPECT_FALSE(LevelOf(lost).DidWin());
    Clear(lost, 5, PieceType::Bubble);  // the last bubble, after the end, wins nothing
    EXPECT_FALSE(LevelOf(lost).DidWin());
    world.Run(5);
    EXPECT_EQ(Best("BubblesLevel"), 3);
}

TEST_F(Match3Levels, ASwapThatBurstsTheLastBubbleIsItselfNoMoveLeftOver) {
    Object& scene = Open("BubblesLevel");
    world.Run(2);
    GameGrid& board = BoardOf(scene);
    // These bubbles lie in the same two cells as the scene's own, matching the two that the level
    // counts.
    Lay(board, {"PYB", "YPY", "oRo"});
    const int before = LevelOf(scene).currentScore;
    // Y Y Y across the middle bursts both bubbles below it: one move of five is used, four are left to pay.
    board.SwapPieces(*board.PieceAt(1, 1), *board.PieceAt(1, 0));
    ASSERT_TRUE(LevelOf(scene).DidWin());
    EXPECT_EQ(TextAt(scene, "Hud/Remaining"), "4");
    // The whole gain is 30 for the yellows, 5 for each bubble and 4000 for the moves; dividing by
    // 1000 drops the 40 and leaves the number of moves paid.
    EXPECT_EQ((LevelOf(scene).currentScore - before) / 1000, 4);
}

TEST_F(Match3Levels, TheLevelListShowsTheBestStarsOfEachLevelAndOpensItsScene) {
    Preferences::Of(world).SetInt("MovesLevel", 2);
    world.LoadScene("LevelSelect");
    world.Frames(2);
    const auto shown = [&](std::string_view path) {
        // Here the stars add up, so a best of two lights star1 and star2, unlike the Hud's single
        // picture.
        return world.FindAll<LevelSelect>().at(0)->object().Find(path)->activeSelf();
    };
    EXPECT_TRUE(shown("Moves/star1"));
    EXPECT_TRUE(shown("Moves/star2"));
    EXPECT_FALSE(shown("Moves/star3"));
    EXPECT_FALSE(shown("Timer/star1"));

    // Runs the button's handlers directly, without a pointer; the scene change then needs its two
    // frames as in Open.
    world.FindAll<LevelSelect>().at(0)->object().Find("Timer")->Get<Button>()->onClick.Invoke();
    world.Frames(2);
    EXPECT_EQ(world.loadedSceneName(), "TimerLevel");
    world.FindAll<GameOver>().at(0)->OnDoneClicked();
    world.Frames(2);
    EXPECT_EQ(world.loadedSceneName(), "LevelSelect");
}

}  // namespace
}  // namespace qinglan::match3test
