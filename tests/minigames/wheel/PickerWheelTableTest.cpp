// The prize wheel's table as rules: the running sums of the chances, the weighted draw, the angles of the pieces and
// where the disc comes to rest.
#include <gtest/gtest.h>

#include <cmath>

#include "items/ItemTypes.h"
#include "minigames/MinigameTypes.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

TypeRegistry WheelTypes() {
    TypeRegistry types;
    AddItemTypes(types);
    AddMinigameTypes(types);
    return types;
}

std::string Wheel(const std::vector<float>& chances) {
    std::string yaml =
        "{ name: Ticket, kind: PickerWheelItem }\n---\n{ name: Prize, kind: ResourceItem }\n---\n"
        "name: Wheel\nPickerWheelTable:\n  pickerItem: Ticket\n  wheelPieces:\n";
    for (const float chance : chances) {
        yaml += "    - { itemSlot: { item: Prize, amount: 1 }, Chance: " + std::to_string(chance) + " }\n";
    }
    return yaml;
}

struct WheelWorld {
    explicit WheelWorld(const std::vector<float>& chances)
        : world(ContentOf(WheelTypes(), Wheel(chances))), table(*world.Make("Wheel").Get<PickerWheelTable>()) {}

    TestWorld world;
    PickerWheelTable& table;
};

TEST(PickerWheelTable, APieceOfNoChanceNeverComesUpAndTheDrawFollowsTheRunningSums) {
    WheelWorld wheel({1, 0, 3});
    const PickerWheelTable& table = wheel.table;
    EXPECT_EQ(table.accumulatedWeight, 4);
    EXPECT_EQ(table.wheelPieces[1]._weight, 1);
    EXPECT_EQ(table.nonZeroChancesIndices, (std::vector<int>{0, 2}));
    struct Case {
        float value;
        int piece;
    };
    // The draw is the value times 4: up to 1 is the first piece; the empty second is skipped.
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0}, Case{0.2501f, 2}, Case{0.999f, 2}}) {
        wheel.world.draws->values = {c.value};
        EXPECT_EQ(table.GetRandomPieceIndex(*wheel.world.draws), c.piece) << c.value;
    }
    EXPECT_FALSE(table.CanWin(1));
    EXPECT_TRUE(table.CanWin(2));
    EXPECT_FALSE(table.CanWin(3));
    EXPECT_FALSE(table.CanWin(-1));
}

TEST(PickerWheelTable, AllChancesZeroIsLoggedAndEveryDrawIsTheFirstPiece) {
    WheelWorld wheel({0, 0, 0});
    EXPECT_EQ(wheel.world.logged.Take("You can't set all pieces chance to zero"), 1);
    wheel.world.draws->values = {0.7f};
    EXPECT_EQ(wheel.table.DrawPiece(*wheel.world.draws), 0);
    // With nothing to win, any piece on the table may be claimed.
    EXPECT_TRUE(wheel.table.CanWin(2));
}

TEST(PickerWheelTable, TheDiscStopsInsideTheDrawnPieceAwayFromItsEdges) {
    WheelWorld eight({1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(eight.table.pieceAngle(), 45);
    EXPECT_EQ(eight.table.halfPieceAngleWithPaddings(), 16.875f);
    for (const int piece : {0, 3, 7}) {
        for (const float value : {0.0f, 0.5f, 0.999f}) {
            eight.world.draws->values = {value};
            const float stop = eight.table.StopAngle(*eight.world.draws, piece);
            // Turned by the stop angle, the piece's centre stands under the pointer within the padding.
            const float off = std::remainder(stop + piece * 45.0f, 360.0f);
            EXPECT_LE(std::abs(off), 16.875f + 1e-3f) << piece << " " << value;
        }
    }
    // Seven pieces do not divide the circle: the whole-number share leaves a gap.
    EXPECT_EQ(WheelWorld({1, 1, 1, 1, 1, 1, 1}).table.pieceAngle(), 51);
}

TEST(PickerWheelTable, ATableOutsideTwoToTwelvePiecesOrWithoutPrizesStopsTheStart) {
    const TypeRegistry types = WheelTypes();
    EXPECT_TRUE(ProblemsOf(types, Wheel({1, 1})).empty());
    EXPECT_FALSE(ProblemsOf(types, Wheel({1})).empty());
    EXPECT_FALSE(ProblemsOf(types, Wheel(std::vector<float>(13, 1))).empty());
    EXPECT_FALSE(ProblemsOf(types, Wheel({1, -1})).empty());
}

}  // namespace
}  // namespace qinglan
