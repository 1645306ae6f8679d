// The battle-ship game as rules alone: a square board with ten hidden ships (one of four cells, two of three, three
// of two and four of one), shots at cells, and the prize tier that the number of shots earns. Ships never touch, not
// even at a corner, so that every hit tells the player where the next ship cannot be.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qinglan {

class Random;

struct BattleShipCell {
    bool empty = true;  // no ship on it
    bool fire = false;  // fired at
};

class BattleShipBoard {
public:
    static constexpr int size = 10;
    static constexpr std::array<int, 10> shipLengths{4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    static constexpr int shipCells = 20;
    static constexpr int maxShots = 75;  // a win in more earns nothing
    static constexpr int tries = 50;  // random places tried for one ship before the board is scanned

    enum class Shot { Again, Miss, Hit };

    std::vector<BattleShipCell> cells = std::vector<BattleShipCell>(size * size);  // row by row
    int count = 0;  // shots
    int hit = 0;  // shots that hit a ship

    // Clears the board and places a new fleet.
    void StartGame(Random& random);
    void ResetCount();
    void ResetMap();
    // Places every ship; a board where one found no room is placed anew, since without all twenty ship cells the
    // game could never be won.
    void RandomPlaceShip(Random& random);
    // Whether a ship of this length may start on the cell: the cells it covers and all around them are free.
    bool DetectEmpty(int index, int length, bool horizontal) const;

    // A cell already fired at takes no second shot.
    Shot Fire(int index);
    // Counts again from the cells, so that the claim rests on the board itself.
    void Recount();

    int ShipCells() const;
    bool IsWon() const { return hit >= shipCells; }
    // "77.78%": two decimals, and 0.00% before the first shot.
    std::string HitRate() const;

    // The prize tier of a win in this many shots, 4 the best; none past the limit.
    static std::optional<int> Tier(int shots);

private:
    bool PlaceShip(Random& random, int length);
    void Put(int index, int length, bool horizontal);
};

}  // namespace qinglan
