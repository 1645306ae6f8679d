/*
 * Keeps a match-3 level's score and decides when the level ends. Cleared pieces add their points
 * through OnPieceCleared; the move-based kinds judge the result in OnMove, the timed kind in
 * Update. Their verdicts meet in End, which tells the board that the game is over and starts a
 * routine that shows the result once filling stops. Awake links board and display to the level,
 * and Start puts the opening figures on the display.
 */
#include "minigames/match3/Level.h"

#include <utility>

#include "minigames/match3/GameGrid.h"
#include "minigames/match3/Screens.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan::Match3::Levels {

void Level::Describe(Fields& f) {
    f.link("gameGrid", gameGrid);
    f.link("hud", hud);
    f.value("score1Star", score1Star);
    f.value("score2Star", score2Star);
    f.value("score3Star", score3Star);
    f.value("currentScore", currentScore);
}

// The board and the display report to the level that they belong to.
void Level::Awake() {
    gameGrid->level = this;
    hud->level = this;
}

void Level::Start() {
    hud->SetScore(currentScore);
}

void Level::GameWin() {
    End(true);
}

void Level::GameLose() {
    End(false);
}

void Level::End(bool won) {
    // exchange sets the flag and returns its old value, so the first verdict passes and later ones
    // stop here. Otherwise a second could overwrite _didWin during the wait and start another end
    // screen.
    if (std::exchange(_ended, true)) return;
    gameGrid->GameOver();
    // Must be set before the routine starts, as it picks the screen by this flag.
    _didWin = won;
    StartRoutine(WaitForGridFill());
}

void Level::OnPieceCleared(const GamePiece& piece) {
    currentScore += piece.score;
    hud->SetScore(currentScore);
}

// The end screen waits for the board to settle, so the last cascade is seen and counted.
Routine Level::WaitForGridFill() {
    while (gameGrid->IsFilling()) co_await NextFrame();
    if (_didWin) {
        hud->OnGameWin(currentScore);
    } else {
        hud->OnGameLose();
    }
}

void LevelTimer::Describe(Fields& f) {
    Level::Describe(f);
    f.value("timeInSeconds", timeInSeconds);
    f.value("targetScore", targetScore);
}

void LevelTimer::Start() {
    type = LevelType::Timer;
    hud->SetLevelType(type);
    Level::Start();
    hud->SetTarget(targetScore);
    hud->SetRemaining(Hud::Clock(timeInSeconds / 60, timeInSeconds % 60));
}

void LevelTimer::Update() {
    _timer += deltaTime();
    const float remaining = static_cast<float>(timeInSeconds) - _timer;
    // Both parts are cut down and held at zero: 95.5 seconds left shows 1 and 35, and a frame that
    // overshoots to -0.02 shows 0 and 0.
    hud->SetRemaining(
        Hud::Clock(Truncate(std::max(remaining / 60, 0.0f)), Truncate(std::max(std::fmod(remaining, 60.0f), 0.0f))));
    if (remaining > 0 || HasEnded()) return;
    if (currentScore >= targetScore) {
        GameWin();
    } else {
        GameLose();
    }
}

void LevelMoves::Describe(Fields& f) {
    Level::Describe(f);
    f.value("numMoves", numMoves);
    f.value("targetScore", targetScore);
}

void LevelMoves::Start() {
    type = LevelType::Moves;
    hud->SetLevelType(type);
    Level::Start();
    hud->SetTarget(targetScore);
    hud->SetRemaining(numMoves);
}

void LevelMoves::OnMove() {
    ++_movesUsed;
    hud->SetRemaining(numMoves - _movesUsed);
    // Reaching the target early does not end the level: with 10 moves, the score is judged on the
    // tenth.
    if (_movesUsed != numMoves) return;
    if (currentScore >= targetScore) {
        GameWin();
    } else {
        GameLose();
    }
}

void LevelObstacles::Describe(Fields& f) {
    Level::Describe(f);
    f.value("numMoves", numMoves);
    f.value("obstacleTypes", obstacleTypes);
}

void LevelObstacles::Start() {
    type = LevelType::Obstacle;
    for (const PieceType obstacle : obstacleTypes) {
        _numObstaclesLeft += static_cast<int>(gameGrid->GetPiecesOfType(obstacle).size());
    }
    hud->SetLevelType(type);
    Level::Start();
    hud->SetTarget(_numObstaclesLeft);
    hud->SetRemaining(numMoves);
}

void LevelObstacles::OnMove() {
    ++_movesUsed;
    hud->SetRemaining(numMoves - _movesUsed);
    if (std::exchange(_clearedBySwap, false)) {
        WinWithMovesLeft();
        return;
    }
    if (_movesUsed == numMoves && _numObstaclesLeft > 0) GameLose();
}

// Each move left is worth a full clear's points.
void LevelObstacles::WinWithMovesLeft() {
    // With 10 moves and 7 used this adds 3000. It comes before GameWin so that the end screen gets
    // the full score.
    currentScore += (numMoves - _movesUsed) * ScorePerPieceCleared;
    hud->SetScore(currentScore);
    GameWin();
}

void LevelObstacles::OnPieceCleared(const GamePiece& piece) {
    Level::OnPieceCleared(piece);
    for (const PieceType obstacle : obstacleTypes) {
        if (obstacle != piece.Type() || _numObstaclesLeft <= 0) continue;
        --_numObstaclesLeft;
        hud->SetTarget(_numObstaclesLeft);
        // After a loss the falling board may still burst the last obstacle; stopping here keeps
        // the bonus for spare moves out of the score.
        if (_numObstaclesLeft > 0 || HasEnded()) continue;
        // Cleared by the swap itself: the win waits for that swap's move to be counted, so the move that won does
        // not pay as one left over.
        if (gameGrid->IsResolvingSwap()) {
            _clearedBySwap = true;
        } else {
            WinWithMovesLeft();
        }
    }
}

}  // namespace qinglan::Match3::Levels
