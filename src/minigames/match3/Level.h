// A match-3 level: the board's score, the stars it earns, and the rule that ends the game. Three kinds: against the
// clock, against a move limit, and bursting every obstacle within a move limit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/match3/Pieces.h"

namespace qinglan::Match3 {

class GameGrid;
class Hud;

enum class LevelType : int32_t { Timer, Obstacle, Moves };

constexpr auto NamesOf(LevelType) {
    using enum LevelType;
    return std::array{Named{Timer, "Timer"}, Named{Obstacle, "Obstacle"}, Named{Moves, "Moves"}};
}

// Its own namespace keeps it apart from the character's level.
namespace Levels {

class Level : public Component {
public:
    Ref<GameGrid> gameGrid;
    Ref<Hud> hud;
    int score1Star = 1000;
    int score2Star = 2000;
    int score3Star = 3000;
    int currentScore = 0;

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;

    LevelType Type() const { return type; }
    bool DidWin() const { return _didWin; }
    bool HasEnded() const { return _ended; }

    // A level ends once: whatever the board still clears afterwards adds to the score but decides nothing.
    virtual void GameWin();
    virtual void GameLose();
    // A committed swap: the player's move, not the object's.
    virtual void OnMove() {}  // NOLINT(bugprone-virtual-near-miss)
    virtual void OnPieceCleared(const GamePiece& piece);

protected:
    LevelType type = LevelType::Moves;

private:
    void End(bool won);
    Routine WaitForGridFill();

    bool _didWin = false;
    bool _ended = false;
};

class LevelTimer : public Level {
public:
    int timeInSeconds = 60;
    int targetScore = 1000;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    float _timer = 0;
};

class LevelMoves : public Level {
public:
    int numMoves = 10;
    int targetScore = 1000;

    void Describe(Fields& f) override;
    void Start() override;
    void OnMove() override;

private:
    int _movesUsed = 0;
};

class LevelObstacles : public Level {
public:
    static constexpr int ScorePerPieceCleared = 1000;  // for each move left when the last obstacle bursts

    int numMoves = 10;
    std::vector<PieceType> obstacleTypes;

    void Describe(Fields& f) override;
    void Start() override;
    void OnMove() override;
    void OnPieceCleared(const GamePiece& piece) override;

private:
    int _movesUsed = 0;
    int _numObstaclesLeft = 0;
    bool _clearedBySwap = false;

    void WinWithMovesLeft();
};

}  // namespace Levels
}  // namespace qinglan::Match3
