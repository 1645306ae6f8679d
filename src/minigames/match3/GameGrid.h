// The match-3 board: a rectangle of pieces that fills from the top. The player swaps two neighbours; a straight run of
// three or more of one colour clears, four leave a line piece and five a rainbow. Bubbles are obstacles that burst
// when a piece beside them clears, and each such burst is a small prize claimed from the server.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "minigames/match3/Pieces.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan::Match3 {

namespace Levels {
class Level;
}

struct PieceTemplate {
    PieceType type = PieceType::Empty;
    Prefab<GamePiece> prefab;

    void Describe(Fields& f);
};

struct PiecePosition {
    PieceType type = PieceType::Normal;
    int x = 0;
    int y = 0;

    void Describe(Fields& f);
};

class GameGrid : public Component {
public:
    static constexpr float cellSpacing = 1.25f;
    static constexpr int bubbleOdds = 21;  // one new piece in so many is a Bubble

    int xDim = 8;
    int yDim = 8;
    float fillTime = 0.1f;
    std::vector<PieceTemplate> pieceTemplates;
    std::vector<PiecePosition> initialPieces;
    // Hears of every committed swap and every cleared piece; the board plays on without one.
    Ref<Levels::Level> level;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Awake() override;
    void Start() override;

    bool IsFilling() const { return _fillsRunning > 0; }
    // While a swap's own clears run: the level counts that swap's move only once they are done.
    bool IsResolvingSwap() const { return _resolvingSwap; }
    bool IsGameOver() const { return _gameOver; }
    GamePiece* PieceAt(int x, int y) const;

    GamePiece& SpawnNewPiece(int x, int y, PieceType type);
    Vec2 GetWorldPosition(int x, int y) const;
    static bool IsAdjacent(const GamePiece& a, const GamePiece& b);

    void PressPiece(GamePiece& piece) { _pressedPiece = &piece; }
    void EnterPiece(GamePiece& piece) { _enteredPiece = &piece; }
    void ReleasePiece();
    void SwapPieces(GamePiece& a, GamePiece& b);

    std::optional<std::vector<GamePiece*>> GetMatch(const GamePiece& piece, int newX, int newY) const;
    bool ClearAllValidMatches();
    bool ClearPiece(int x, int y);
    void ClearRow(int row);
    void ClearColumn(int column);
    void ClearColor(ColorType color);
    void ClearObstacles(int x, int y);

    void Fill();
    bool FillStep();
    void GameOver() { _gameOver = true; }
    std::vector<GamePiece*> GetPiecesOfType(PieceType type) const;

private:
    bool _resolvingSwap = false;
    bool Inside(int x, int y) const { return x >= 0 && x < xDim && y >= 0 && y < yDim; }
    bool HasColor(int x, int y, ColorType color) const;
    bool IsEmptyAt(int x, int y) const;
    bool OnBoard(const GamePiece& piece) const;
    void Store(GamePiece& piece, int x, int y);
    void DestroyAt(int x, int y);
    bool Slide(GamePiece& piece, int x, int column, int y);
    PieceType SpecialFor(size_t matchSize);
    void Report(GamePiece& cleared);
    Routine FillRoutine();

    std::map<PieceType, Prefab<GamePiece>> _pieceTemplateByType;
    std::vector<std::vector<Ref<GamePiece>>> _pieces;  // [x][y]
    bool _inverse = false;
    Ref<GamePiece> _pressedPiece;
    Ref<GamePiece> _enteredPiece;
    bool _gameOver = false;
    int _fillsRunning = 0;
};

}  // namespace qinglan::Match3
