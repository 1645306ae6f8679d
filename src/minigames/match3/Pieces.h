// The pieces of the match-3 board. A piece is an object whose few optional parts say what it can do: a movable piece
// falls and swaps, a coloured one matches, a clearable one can be cleared, and the two special kinds clear a line or
// every piece of a colour as they go.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/view/PointerListener.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class SpriteRenderer;

namespace Match3 {

class GameGrid;
class MovablePiece;
class ColorPiece;
class ClearablePiece;

enum class PieceType : int32_t { Empty, Normal, Bubble, RowClear, ColumnClear, Rainbow, Count };

constexpr auto NamesOf(PieceType) {
    using enum PieceType;
    return std::array{Named{Empty, "Empty"},       Named{Normal, "Normal"},           Named{Bubble, "Bubble"},
                      Named{RowClear, "RowClear"}, Named{ColumnClear, "ColumnClear"}, Named{Rainbow, "Rainbow"},
                      Named{Count, "Count"}};
}

enum class ColorType : int32_t { Yellow, Purple, Red, Blue, Green, Pink, Any, Count };

constexpr auto NamesOf(ColorType) {
    using enum ColorType;
    return std::array{Named{Yellow, "Yellow"}, Named{Purple, "Purple"}, Named{Red, "Red"}, Named{Blue, "Blue"},
                      Named{Green, "Green"},   Named{Pink, "Pink"},     Named{Any, "Any"}, Named{Count, "Count"}};
}

class GamePiece : public Component, public PointerListener {
public:
    int score = 0;  // what clearing it is worth to the level

    void Describe(Fields& f) override;
    void Awake() override;

    // The pointer works the board through its pieces: press one, drag onto a neighbour, let go.
    void OnPointerDown() override;
    void OnPointerEnter() override;
    void OnPointerUp() override;

    int X() const { return _x; }
    int Y() const { return _y; }
    void SetX(int x);  // only a movable piece changes its cell
    void SetY(int y);
    PieceType Type() const { return _type; }
    GameGrid* GameGridRef() const { return _gameGrid.get(); }
    MovablePiece* MovableComponent() const { return _movable.get(); }
    ColorPiece* ColorComponent() const { return _color.get(); }
    ClearablePiece* ClearableComponent() const { return _clearable.get(); }

    bool IsMovable() const { return _movable != nullptr; }
    bool IsColored() const { return _color != nullptr; }
    bool IsClearable() const { return _clearable != nullptr; }

    void Init(int x, int y, GameGrid& grid, PieceType type);

private:
    int _x = 0;
    int _y = 0;  // -1 while a new piece enters from above the board
    PieceType _type = PieceType::Empty;
    Ref<GameGrid> _gameGrid;
    Ref<MovablePiece> _movable;
    Ref<ColorPiece> _color;
    Ref<ClearablePiece> _clearable;
};

class MovablePiece : public Component {
public:
    void Awake() override;

    // Takes the new cell at once and glides there; a new move replaces the one under way.
    void Move(int newX, int newY, float time);

private:
    Routine Glide(Vec2 from, Vec2 to, float time);

    Ref<GamePiece> _piece;
};

struct ColorSprite {
    ColorType color = ColorType::Yellow;
    Sprite sprite;

    void Describe(Fields& f);
};

class ColorPiece : public Component {
public:
    std::vector<ColorSprite> colorSprites;
    Ref<SpriteRenderer> sprite;

    void Describe(Fields& f) override;
    void Awake() override;

    ColorType Color() const { return _color; }
    void SetColor(ColorType color);
    int NumColors() const { return static_cast<int>(colorSprites.size()); }

private:
    ColorType _color = ColorType::Yellow;
};

class ClearablePiece : public Component {
public:
    std::string clearAnimation;  // the animator state that plays while the piece bursts

    void Describe(Fields& f) override;
    void Awake() override;

    bool IsBeingCleared() const { return _isBeingCleared; }
    virtual void Clear();

protected:
    GamePiece& piece() const { return *_piece; }

private:
    Routine Burst();

    Ref<GamePiece> _piece;
    bool _isBeingCleared = false;
};

class ClearLinePiece : public ClearablePiece {
public:
    bool isRow = true;

    void Describe(Fields& f) override;
    void Clear() override;
};

class ClearColorPiece : public ClearablePiece {
public:
    ColorType Color = ColorType::Any;

    void Describe(Fields& f) override;
    void Clear() override;
};

}  // namespace Match3
}  // namespace qinglan
