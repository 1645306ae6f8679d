/*
 * Deals a fleet onto the board and scores the shots at it. StartGame clears the counters and the
 * cells, then lays the ships one by one, each checked by DetectEmpty before Put marks its cells as
 * taken. Fire keeps count and hit in step with the cells' fire flags, and Recount derives the same
 * two numbers from the cells alone.
 */
#include "minigames/battleship/BattleShipBoard.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Random.h"

namespace qinglan {
namespace {

// Whole placements tried before the board is left as it came out; in practice the first one almost always fits.
constexpr int placements = 100;

}  // namespace

void BattleShipBoard::StartGame(Random& random) {
    ResetCount();
    ResetMap();
    RandomPlaceShip(random);
}

void BattleShipBoard::ResetCount() {
    count = 0;
    hit = 0;
}

void BattleShipBoard::ResetMap() {
    std::ranges::fill(cells, BattleShipCell{});
}

void BattleShipBoard::RandomPlaceShip(Random& random) {
    for (int attempt = 0; attempt < placements; ++attempt) {
        ResetMap();
        bool placed = true;
        // PlaceShip stands first in the && so that it still runs for the remaining lengths after
        // one has failed.
        for (const int length : shipLengths) placed = PlaceShip(random, length) && placed;
        if (placed) return;
    }
}

bool BattleShipBoard::PlaceShip(Random& random, int length) {
    const bool horizontal = random.Range(0, 2) == 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        // The upper bound is exclusive: a ship of four starts at 0 to 6 along its own axis, so its
        // last cell is at most 9.
        const int row = horizontal ? random.Range(0, size) : random.Range(0, size - length + 1);
        const int column = horizontal ? random.Range(0, size - length + 1) : random.Range(0, size);
        const int index = row * size + column;
        if (DetectEmpty(index, length, horizontal)) {
            Put(index, length, horizontal);
            return true;
        }
    }
    // Random tries can miss a spot that exists, so every cell is now tested in order, in the
    // direction already drawn.
    for (int index = 0; index < size * size; ++index) {
        const int row = index / size;
        const int column = index % size;
        // Without this a horizontal three at index 8 would wrap into cell 10, the start of the
        // next row.
        if ((horizontal ? column : row) > size - length) continue;
        if (DetectEmpty(index, length, horizontal)) {
            Put(index, length, horizontal);
            return true;
        }
    }
    return false;
}

void BattleShipBoard::Put(int index, int length, bool horizontal) {
    for (int k = 0; k < length; ++k) {
        const int covered = index + (horizontal ? k : k * size);
        cells[static_cast<size_t>(covered)].empty = false;
    }
}

bool BattleShipBoard::DetectEmpty(int index, int length, bool horizontal) const {
    const int row = index / size;
    const int column = index % size;
    // One past the ship on each axis: a horizontal three from row 0, column 0 scans rows 0 to 1
    // and columns 0 to 3.
    const int lastRow = row + (horizontal ? 1 : length);
    const int lastColumn = column + (horizontal ? length : 1);
    for (int r = std::max(row - 1, 0); r <= std::min(lastRow, size - 1); ++r) {
        for (int c = std::max(column - 1, 0); c <= std::min(lastColumn, size - 1); ++c) {
            const int around = r * size + c;
            if (!cells[static_cast<size_t>(around)].empty) return false;
        }
    }
    return true;
}

BattleShipBoard::Shot BattleShipBoard::Fire(int index) {
    // A refused shot leaves count alone, so only distinct cells weigh on the hit rate and the
    // tier.
    if (index < 0 || index >= size * size) return Shot::Again;
    BattleShipCell& cell = cells[static_cast<size_t>(index)];
    if (cell.fire) return Shot::Again;
    cell.fire = true;
    ++count;
    if (cell.empty) return Shot::Miss;
    ++hit;
    return Shot::Hit;
}

void BattleShipBoard::Recount() {
    count = static_cast<int>(std::ranges::count_if(cells, [](const BattleShipCell& c) { return c.fire; }));
    hit = static_cast<int>(std::ranges::count_if(cells, [](const BattleShipCell& c) { return c.fire && !c.empty; }));
}

int BattleShipBoard::ShipCells() const {
    return static_cast<int>(std::ranges::count_if(cells, [](const BattleShipCell& c) { return !c.empty; }));
}

std::string BattleShipBoard::HitRate() const {
    const double rate = count > 0 ? hit * 100.0 / count : 0.0;
    return fmt::format("{:.2f}%", rate);
}

std::optional<int> BattleShipBoard::Tier(int shots) {
    if (shots < 1 || shots > maxShots) return std::nullopt;
    // Up to 55 shots give 4, 56 to 60 give 3, and 71 to 75 give 0.
    return std::min(14 - (shots - 1) / 5, 4);
}

}  // namespace qinglan
