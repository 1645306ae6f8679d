// The battle-ship board on fixed seeds and hand-laid fleets: where ships may go, what a shot counts, and what a win
// in so many shots earns.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "minigames/battleship/BattleShipBoard.h"
#include "platform/base/Random.h"

namespace qinglan {
namespace {

constexpr int size = BattleShipBoard::size;

// The ships of a board as the lengths of its groups of edge-joined ship cells.
std::multiset<int> Fleet(const BattleShipBoard& board) {
    std::multiset<int> lengths;
    std::set<int> seen;
    for (int start = 0; start < size * size; ++start) {
        if (board.cells[start].empty || seen.contains(start)) continue;
        int length = 0;
        std::vector<int> open{start};
        seen.insert(start);
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            ++length;
            const int r = at / size;
            const int c = at % size;
            for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int nr = r + dr;
                const int nc = c + dc;
                const int next = nr * size + nc;
                if (nr < 0 || nr >= size || nc < 0 || nc >= size || board.cells[next].empty) continue;
                if (seen.insert(next).second) open.push_back(next);
            }
        }
        lengths.insert(length);
    }
    return lengths;
}

bool TouchAtACorner(const BattleShipBoard& board) {
    for (int r = 0; r + 1 < size; ++r) {
        for (int c = 0; c + 1 < size; ++c) {
            const bool a = !board.cells[r * size + c].empty;
            const bool b = !board.cells[r * size + c + 1].empty;
            const bool d = !board.cells[(r + 1) * size + c].empty;
            const bool e = !board.cells[(r + 1) * size + c + 1].empty;
            // Diagonal neighbours with both other cells of the square free belong to two different ships.
            if ((a && e && !b && !d) || (b && d && !a && !e)) return true;
        }
    }
    return false;
}

TEST(BattleShipBoard, EveryDealtFleetHasItsTenShipsStraightAndApart) {
    const std::multiset<int> wanted{4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random random(seed);
        BattleShipBoard board;
        board.StartGame(random);
        ASSERT_EQ(board.ShipCells(), BattleShipBoard::shipCells) << seed;
        // Groups joined at their edges have the fleet's lengths, and no two groups meet at a corner.
        EXPECT_EQ(Fleet(board), wanted) << seed;
        EXPECT_FALSE(TouchAtACorner(board)) << seed;
        EXPECT_EQ(board.count, 0);
    }
}

TEST(BattleShipBoard, AShipNeedsItsCellsAndTheRingAroundThemFreeAndOnTheBoard) {
    BattleShipBoard board;
    board.cells[4 * size + 4].empty = false;  // one ship cell at row 4, column 4
    struct Case {
        int row, column, length;
        bool horizontal, free;
    };
    for (const Case& c : {
             Case{4, 0, 4, true, false},  // its last cell touches the ship's left edge
             Case{4, 0, 3, true, true},  // one cell of water between
             Case{3, 5, 1, true, false},  // a corner
             Case{2, 4, 1, false, true},  // one row above the ring
             Case{0, 4, 4, false, false},  // reaches down to touch it
             Case{0, 4, 3, false, true}, Case{6, 0, 4, true, true},
             Case{9, 6, 4, true, true},  // the last row, up to the right edge
             Case{6, 9, 4, false, true},  // the last column, down to the bottom
         }) {
        EXPECT_EQ(board.DetectEmpty(c.row * size + c.column, c.length, c.horizontal), c.free)
            << c.row << "," << c.column << " length " << c.length;
    }
}

TEST(BattleShipBoard, ACellTakesOneShotAndTheRateShowsTwoDecimals) {
    BattleShipBoard board;
    EXPECT_EQ(board.HitRate(), "0.00%");
    for (int i = 0; i < 7; ++i) board.cells[i].empty = false;
    for (int i = 0; i < 9; ++i) board.Fire(i);
    EXPECT_EQ(board.Fire(0), BattleShipBoard::Shot::Again);
    EXPECT_EQ(board.Fire(8), BattleShipBoard::Shot::Again);
    EXPECT_EQ(board.count, 9);
    EXPECT_EQ(board.hit, 7);
    EXPECT_EQ(board.HitRate(), "77.78%");

    // The claim counts from the cells, whatever the counters were left at.
    board.count = 1;
    board.hit = 20;
    board.Recount();
    EXPECT_EQ(std::pair(board.count, board.hit), std::pair(9, 7));
}

TEST(BattleShipBoard, FewerShotsEarnABetterTierAndPastSeventyFiveNone) {
    const std::map<int, std::optional<int>> tiers{{20, 4},
                                                  {55, 4},
                                                  {56, 3},
                                                  {60, 3},
                                                  {61, 2},
                                                  {65, 2},
                                                  {66, 1},
                                                  {70, 1},
                                                  {71, 0},
                                                  {75, 0},
                                                  {76, std::nullopt},
                                                  {100, std::nullopt}};
    for (const auto& [shots, tier] : tiers) EXPECT_EQ(BattleShipBoard::Tier(shots), tier) << shots;
}

}  // namespace
}  // namespace qinglan
