/*
 * Plays a horse against pieces that scroll towards it. Move accepts only a cell marked in movable,
 * scrolls the map when the horse lands below homeRow, tests the horse's cell for attackers and
 * last lets a new piece in. Attacks come from the Leap tables, or for 车 from a walk along its
 * line, while CheckCanMove reads the horse's own table. After a loss movable is empty and Move
 * changes nothing until StartGame.
 */
#include "minigames/chess/ChessMarathon.h"

#include <algorithm>
#include <span>

#include "platform/base/Random.h"

namespace qinglan {
namespace {

// One jump of a piece: where it lands, the cell that must be empty for it (when it can be hobbled), and the rows it
// may jump from. The pieces guard their own half of the board only, so their reach depends on the row.
struct Leap {
    int rows;
    int columns;
    bool hobbled;
    int blockRows;
    int blockColumns;
    int fromRow;
    int toRow;
};

// The last row, 13, as the end of a leap's range sets no limit on where it may start.
constexpr int anyRow = ChessMarathon::rows - 1;

// The horse the player moves: it may never leave the top of the board.
constexpr std::array horseMoves{
    Leap{2, -1, true, 1, 0, 0, anyRow},   Leap{2, 1, true, 1, 0, 0, anyRow},    Leap{1, -2, true, 0, -1, 0, anyRow},
    Leap{1, 2, true, 0, 1, 0, anyRow},    Leap{-1, -2, true, 0, -1, 1, anyRow}, Leap{-1, 2, true, 0, 1, 1, anyRow},
    Leap{-2, -1, true, -1, 0, 2, anyRow}, Leap{-2, 1, true, -1, 0, 2, anyRow},
};

constexpr std::array soldierReach{Leap{-1, 0, false, 0, 0, 1, 4}};
constexpr std::array advisorReach{
    Leap{1, -1, false, 0, 0, 0, 2},
    Leap{1, 1, false, 0, 0, 0, 2},
    Leap{-1, -1, false, 0, 0, 1, 4},
    Leap{-1, 1, false, 0, 0, 1, 4},
};
constexpr std::array elephantReach{
    Leap{2, -2, true, 1, -1, 0, 1},
    Leap{2, 2, true, 1, 1, 0, 1},
    Leap{-2, -2, true, -1, -1, 2, 5},
    Leap{-2, 2, true, -1, 1, 2, 5},
};
// The first row of each range is at least the number of rows the leap climbs, so a leap of two
// rows up starts at row 2 or lower.
constexpr std::array horseReach{
    Leap{2, -1, true, 1, 0, 0, 1},   Leap{2, 1, true, 1, 0, 0, 1},    Leap{1, -2, true, 0, -1, 0, 2},
    Leap{1, 2, true, 0, 1, 0, 2},    Leap{-1, -2, true, 0, -1, 1, 4}, Leap{-1, 2, true, 0, 1, 1, 4},
    Leap{-2, -1, true, -1, 0, 2, 5}, Leap{-2, 1, true, -1, 0, 2, 5},
};

// A 炮 gets no leaps, as an empty cell does: it blocks other pieces but attacks nothing. Attacks
// deals with 车 before asking here.
std::span<const Leap> ReachOf(ChessType type) {
    switch (type) {
        case ChessType::兵: return soldierReach;
        case ChessType::士: return advisorReach;
        case ChessType::相: return elephantReach;
        case ChessType::马: return horseReach;
        default: return {};
    }
}

bool OnBoard(int row, int column) {
    return row >= 0 && row < ChessMarathon::rows && column >= 0 && column < ChessMarathon::columns;
}

}  // namespace

std::string_view GlyphOf(ChessType type) {
    switch (type) {
        case ChessType::兵: return "兵";
        case ChessType::相: return "相";
        case ChessType::马: return "马";
        case ChessType::车: return "车";
        case ChessType::士: return "士";
        case ChessType::炮: return "炮";
        case ChessType::空: break;
    }
    return "";
}

void ChessMarathon::StartGame() {
    map.fill(ChessType::空);
    distance = 0;
    playerIndex = startIndex;
    lost = false;
    CheckCanMove();
}

bool ChessMarathon::Move(int index, Random& random) {
    // A refused index changes nothing and returns the present state, so false means "not lost"
    // rather than "moved".
    if (lost || index < 0 || index >= cells || !movable[static_cast<size_t>(index)]) return lost;
    movable.fill(false);

    const int row = index / columns;
    if (row > homeRow) {
        // A leap from row 3 to row 5 advances 2: the horse is put back on row 3 in its new column
        // and the map moves up two rows, so the pieces keep their places relative to it.
        const int advanced = row - homeRow;
        playerIndex = IndexOf(homeRow, index % columns);
        distance += advanced;
        ScrollUp(advanced);
    } else {
        // A move that ends on row 3 or above neither scrolls nor changes distance.
        playerIndex = index;
    }

    // Tested after the scroll, because playerIndex refers to the scrolled map, and before the new
    // piece enters, so that a 车 arriving at the bottom cannot take the horse within the same move.
    CheckDangerous(playerIndex);
    RandomChess(random);
    return lost;
}

void ChessMarathon::ScrollUp(int rowsAdvanced) {
    const auto shift = static_cast<ptrdiff_t>(rowsAdvanced) * columns;
    // Two rows make a shift of 14: cells 14 to 97 move to 0 to 83, the top two rows drop out, and
    // the last 14 cells are emptied.
    std::move(map.begin() + shift, map.end(), map.begin());
    std::fill(map.end() - shift, map.end(), ChessType::空);
}

// Pieces come in on the bottom row, in any column, so that every file of the board sees traffic.
void ChessMarathon::RandomChess(Random& random) {
    // Draws 1 to 6, so 空 never comes up.
    const auto type = static_cast<ChessType>(random.Range(1, 7));
    const int column = random.Range(0, columns);
    // Without a scroll the cell may still hold a piece, which the new one replaces.
    map[static_cast<size_t>(IndexOf(rows - 1, column))] = type;
}

bool ChessMarathon::CheckDangerous(int index) {
    if (IsAttacked(index)) {
        lost = true;
        movable.fill(false);
        return true;
    }
    CheckCanMove();
    return false;
}

bool ChessMarathon::IsAttacked(int index) const {
    const int targetRow = index / columns;
    const int targetColumn = index % columns;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (Attacks(row, column, targetRow, targetColumn)) return true;
        }
    }
    return false;
}

bool ChessMarathon::Attacks(int row, int column, int targetRow, int targetColumn) const {
    const ChessType type = map[static_cast<size_t>(IndexOf(row, column))];
    if (type == ChessType::车) return ChariotReaches(row, column, targetRow, targetColumn);
    // The landing cell is compared before the blocking cell is read. Once the target matches, the
    // blocking cell lies within the board and its index is valid.
    return std::ranges::any_of(ReachOf(type), [&](const Leap& leap) {
        return row >= leap.fromRow && row <= leap.toRow && row + leap.rows == targetRow &&
               column + leap.columns == targetColumn &&
               (!leap.hobbled || IsEmpty(row + leap.blockRows, column + leap.blockColumns));
    });
}

// Outwards from the chariot along its row or column, up to and including the first cell that holds a piece.
bool ChessMarathon::ChariotReaches(int row, int column, int targetRow, int targetColumn) const {
    if (row != targetRow && column != targetColumn) return false;
    // The horse may land on a piece, which stays in the map beneath it. Without this line a 车
    // there would count as attacking its own cell.
    if (row == targetRow && column == targetColumn) return false;
    const int stepRow = (targetRow > row) - (targetRow < row);
    const int stepColumn = (targetColumn > column) - (targetColumn < column);
    // The walk needs no edge test, since the target lies ahead on the same line. A 车 on row 8
    // reaches row 3 only if rows 7 to 4 are empty.
    for (int r = row + stepRow, c = column + stepColumn;; r += stepRow, c += stepColumn) {
        if (r == targetRow && c == targetColumn) return true;
        if (!IsEmpty(r, c)) return false;
    }
}

void ChessMarathon::CheckCanMove() {
    movable.fill(false);
    const int row = playerIndex / columns;
    const int column = playerIndex % columns;
    for (const Leap& move : horseMoves) {
        const int toRow = row + move.rows;
        const int toColumn = column + move.columns;
        if (row < move.fromRow || !OnBoard(toRow, toColumn)) continue;
        // Read only after the landing cell is known to be on the board, which puts this one there
        // too. From row 3, column 3, a piece on row 4 blocks both leaps to row 5.
        if (!IsEmpty(row + move.blockRows, column + move.blockColumns)) continue;
        // A landing cell that holds a piece is offered as well.
        movable[static_cast<size_t>(IndexOf(toRow, toColumn))] = true;
    }
}

}  // namespace qinglan
