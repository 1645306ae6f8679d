// The chess marathon's board and its rules, apart from their drawing, so that a test can play a fixed position. The
// player's horse runs down a board seven cells wide that scrolls up as it advances, while pieces of Chinese chess
// come in at the bottom; the horse is lost once it stands on a cell that a piece attacks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qinglan {

class Random;

enum class ChessType : int32_t { 空 = 0, 兵 = 1, 相 = 2, 马 = 3, 车 = 4, 士 = 5, 炮 = 6 };

// The character the piece is known by; none for an empty cell.
std::string_view GlyphOf(ChessType type);

class ChessMarathon {
public:
    static constexpr int columns = 7;
    static constexpr int rows = 14;
    static constexpr int cells = columns * rows;
    static constexpr int startIndex = 3 * columns + 3;
    // The horse keeps to the top rows; a move below `homeRow` scrolls the board so that it stands there again.
    static constexpr int homeRow = 3;
    static constexpr int lowestRow = 5;

    std::array<ChessType, cells> map{};  // cell (row, column) at row * columns + column; row 0 on top
    std::array<bool, cells> movable{};  // where the horse may go next
    int32_t distance = 0;  // rows advanced in this game
    int32_t playerIndex = startIndex;
    bool lost = false;

    static constexpr int IndexOf(int row, int column) { return row * columns + column; }

    // A fresh game: an empty board, the horse in the middle of its home row, nothing advanced.
    void StartGame();

    // The horse jumps onto a cell that it may move to; then a new piece comes in. Returns whether the game is lost.
    bool Move(int index, Random& random);

    // A loss when any piece attacks the cell; otherwise the horse's next moves are worked out.
    bool CheckDangerous(int index);
    bool IsAttacked(int index) const;

    void CheckCanMove();

private:
    bool Attacks(int row, int column, int targetRow, int targetColumn) const;
    bool ChariotReaches(int row, int column, int targetRow, int targetColumn) const;
    bool IsEmpty(int row, int column) const { return map[static_cast<size_t>(IndexOf(row, column))] == ChessType::空; }
    void ScrollUp(int rowsAdvanced);
    void RandomChess(Random& random);
};

}  // namespace qinglan
