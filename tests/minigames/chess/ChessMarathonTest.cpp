/*
 * Plays ChessMarathon without a screen: a horse jumps about a board that scrolls up beneath it,
 * and enemy pieces catch it where they reach. The tests write pieces into map or set playerIndex
 * by hand, then read back movable, distance and lost. After such an edit CheckCanMove has to run
 * before the highlighted jumps fit the board again, while IsAttacked works from the map as it
 * stands. Move takes its random numbers from a list that the test fills beforehand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "minigames/chess/ChessMarathon.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAreArray;

// Cells are numbered row by row from the top, seven to a row: At(3, 3) is 3 * 7 + 3 = 24 and At(5,
// 2) is 37, the bare numbers used further down.
constexpr int At(int row, int column) {
    return ChessMarathon::IndexOf(row, column);
}

// The indexes come out in ascending order, and expected lists must be written that way too,
// because ElementsAreArray compares order as well as content.
std::vector<int> Movable(const ChessMarathon& game) {
    std::vector<int> cells;
    for (int index = 0; index < ChessMarathon::cells; ++index) {
        if (game.movable[static_cast<size_t>(index)]) cells.push_back(index);
    }
    return cells;
}

ChessMarathon Fresh() {
    ChessMarathon game;
    game.StartGame();
    return game;
}

struct Position {
    const char* story;
    std::vector<std::pair<int, ChessType>> pieces;
    // Passed to IsAttacked as an argument; playerIndex stays at 24 even in the cases that ask
    // about another cell.
    int horse;
    bool attacked;
};

// GoogleTest finds this through argument-dependent lookup and prints the sentence in place of the
// struct's raw bytes.
void PrintTo(const Position& position, std::ostream* out) {
    *out << position.story;
}

class ChessAttacks : public testing::TestWithParam<Position> {};

TEST_P(ChessAttacks, APieceCatchesTheHorseOnlyWhereItReaches) {
    ChessMarathon game = Fresh();
    for (const auto& [index, type] : GetParam().pieces) game.map[static_cast<size_t>(index)] = type;
    EXPECT_EQ(game.IsAttacked(GetParam().horse), GetParam().attacked) << GetParam().story;
}

const int home = At(3, 3);
using enum ChessType;

// Rows grow downwards, so a piece's forward is towards row 0. Blocking cells lie next to the
// attacker: the elephant on (5, 1) reaches (3, 3) through (4, 2), the horse on (5, 4) through (4,
// 4), the horse on (4, 1) through (4, 2). The limits differ by piece: soldier and advisor no
// longer reach from row 5, elephant and horse still do from row 5 but not from row 6, and the
// chariot reaches even from row 13.
INSTANTIATE_TEST_SUITE_P(
    Positions, ChessAttacks,
    testing::Values(Position{"an empty board is safe", {}, home, false},
                    Position{"a soldier takes the cell ahead of it", {{At(4, 3), 兵}}, home, true},
                    Position{"a soldier does not take sideways", {{At(3, 4), 兵}}, home, false},
                    Position{"a soldier beyond the fifth row does not reach", {{At(5, 3), 兵}}, At(4, 3), false},
                    Position{"an advisor takes diagonally forward", {{At(4, 2), 士}}, home, true},
                    Position{"an advisor takes diagonally backward from the top", {{At(2, 4), 士}}, home, true},
                    Position{"an advisor beyond the fifth row does not reach", {{At(5, 2), 士}}, At(4, 3), false},
                    Position{"an elephant takes across two diagonals", {{At(5, 1), 相}}, home, true},
                    Position{
                        "an elephant with its eye blocked does not", {{At(5, 1), 相}, {At(4, 2), 炮}}, home, false},
                    Position{"an elephant from the top row reaches down", {{At(1, 1), 相}}, home, true},
                    Position{"an elephant past its half does not reach", {{At(6, 1), 相}}, At(4, 3), false},
                    Position{"a horse two rows below and one beside", {{At(5, 4), 马}}, home, true},
                    Position{"a horse with its leg held does not", {{At(5, 4), 马}, {At(4, 4), 兵}}, home, false},
                    Position{"a horse one row below and two beside", {{At(4, 1), 马}}, home, true},
                    Position{"a horse held at its side does not", {{At(4, 1), 马}, {At(4, 2), 炮}}, home, false},
                    Position{"a horse above jumps down", {{At(1, 2), 马}}, home, true},
                    Position{"a horse too far down does not reach", {{At(6, 2), 马}}, At(4, 3), false},
                    Position{"a chariot along the row", {{At(3, 0), 车}}, home, true},
                    Position{"a chariot behind a piece in the row", {{At(3, 0), 车}, {At(3, 1), 炮}}, home, false},
                    Position{"a chariot from the bottom of the column", {{At(13, 3), 车}}, home, true},
                    Position{"a chariot behind a piece in the column", {{At(13, 3), 车}, {At(8, 3), 兵}}, home, false},
                    Position{"a chariot off the lines", {{At(4, 4), 车}}, home, false},
                    Position{"a cannon never takes", {{At(4, 3), 炮}, {At(3, 4), 炮}}, home, false},
                    Position{"a piece under the horse does not shield it", {{At(3, 0), 车}, {home, 兵}}, home, true}));

TEST(ChessMarathon, TheHorseStartsInTheMiddleWithItsEightJumps) {
    const ChessMarathon game = Fresh();
    EXPECT_EQ(game.playerIndex, 24);
    // Around (3, 3), 9 and 11 lie two rows up, 15 and 19 one row up, 29 and 33 one row down, 37
    // and 39 two rows down.
    EXPECT_THAT(Movable(game), ElementsAreArray({9, 11, 15, 19, 29, 33, 37, 39}));
}

TEST(ChessMarathon, APieceBesideTheHorseHoldsTheJumpsThatPassIt) {
    ChessMarathon game = Fresh();
    game.map[static_cast<size_t>(At(4, 3))] = ChessType::炮;  // below: both long jumps down
    game.map[static_cast<size_t>(At(3, 2))] = ChessType::炮;  // left: both wide jumps to the left
    // The jumps are stored, not worked out on reading, so without this call movable would still
    // show all eight.
    game.CheckCanMove();
    EXPECT_THAT(Movable(game), ElementsAreArray({9, 11, 19, 33}));

    // At the top the horse cannot jump up and off the board.
    game = Fresh();
    game.playerIndex = At(0, 0);
    game.CheckCanMove();
    EXPECT_THAT(Movable(game), ElementsAreArray({At(1, 2), At(2, 1)}));
}

TEST(ChessMarathon, AJumpBelowTheRiverScrollsTheBoardAndBringsANewPiece) {
    TestSurroundings around;
    ChessMarathon game = Fresh();
    game.map[static_cast<size_t>(At(8, 6))] = ChessType::炮;
    game.map[static_cast<size_t>(At(1, 0))] = ChessType::炮;  // scrolled off the top
    // The first number picks the type of the new piece, the second its column in the bottom row,
    // here (13, 5).
    around.draws->integers = {static_cast<int>(ChessType::士), 5};

    // Cell 37 is (5, 2), two rows below row 3, so everything moves up by two: the horse ends on
    // (3, 2) and the cannon goes from (8, 6) to (6, 6).
    EXPECT_FALSE(game.Move(37, *around.draws));
    EXPECT_EQ(game.playerIndex, At(3, 2));
    EXPECT_EQ(game.distance, 2);
    EXPECT_EQ(game.map[static_cast<size_t>(At(6, 6))], ChessType::炮);
    EXPECT_EQ(game.map[static_cast<size_t>(At(8, 6))], ChessType::空);
    // Checking each cell also shows that two scrolled rows bring one new piece, not two, and that
    // the horse itself is not kept in map.
    for (int index = 0; index < ChessMarathon::cells; ++index) {
        const bool expected = index == At(6, 6) || index == At(13, 5);
        EXPECT_EQ(game.map[static_cast<size_t>(index)] != ChessType::空, expected) << index;
    }
    EXPECT_EQ(game.map[static_cast<size_t>(At(13, 5))], ChessType::士);

    // A jump that stays above the river moves the horse alone.
    around.draws->integers = {1, 0};
    EXPECT_FALSE(game.Move(At(1, 3), *around.draws));
    EXPECT_EQ(game.playerIndex, At(1, 3));
    EXPECT_EQ(game.distance, 2);
}

TEST(ChessMarathon, ACaughtHorseFreezesTheBoardUntilANewGameStartsAfresh) {
    TestSurroundings around;
    ChessMarathon game = Fresh();
    around.draws->integers = {1, 0};
    ASSERT_FALSE(game.Move(39, *around.draws));  // down a row and a half: now two in
    // The horse now stands on (3, 4). Its next jump, to (4, 2), scrolls one row, which puts the
    // horse on (3, 2) and this piece on (5, 3): two rows below, one beside, with the cell (4, 3)
    // between them free.
    game.map[static_cast<size_t>(At(6, 3))] = ChessType::马;
    game.CheckCanMove();

    around.draws->integers = {1, 0};
    EXPECT_TRUE(game.Move(At(4, 2), *around.draws));  // scrolls the horse onto the cell the enemy horse guards
    EXPECT_TRUE(game.lost);
    EXPECT_THAT(Movable(game), testing::IsEmpty());
    const int distanceAtLoss = game.distance;
    EXPECT_EQ(distanceAtLoss, 3);

    around.draws->integers = {1, 0};
    // From (3, 2) this has the shape of a proper jump, so it is the lost game that refuses it. The
    // answer stays true.
    EXPECT_TRUE(game.Move(At(5, 1), *around.draws));  // nothing moves any more
    EXPECT_EQ(game.distance, distanceAtLoss);

    game.StartGame();
    EXPECT_FALSE(game.lost);
    EXPECT_EQ(game.distance, 0);
    EXPECT_EQ(game.playerIndex, 24);
    EXPECT_THAT(Movable(game), testing::SizeIs(8));
    EXPECT_EQ(std::ranges::count(game.map, ChessType::空), ChessMarathon::cells);
}

TEST(ChessMarathon, OnlyTheHighlightedCellsTakeAJump) {
    TestSurroundings around;
    ChessMarathon game = Fresh();
    // False means only that the horse is not caught; a refused cell gives it just as a good jump
    // does, hence the check on playerIndex.
    EXPECT_FALSE(game.Move(25, *around.draws));
    EXPECT_EQ(game.playerIndex, 24);
    EXPECT_EQ(std::ranges::count(game.map, ChessType::空), ChessMarathon::cells);
}

}  // namespace
}  // namespace qinglan
