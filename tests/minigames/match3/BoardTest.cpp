#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "minigames/match3/Match3Fixture.h"

namespace qinglan::match3test {
namespace {

using testing::ElementsAre;
using Rows = std::vector<std::string>;

class Match3Board : public testing::Test {
protected:
    TestWorld world{BoardContent()};

    // Laid before its first frame, so that the board's own first fill finds it full.
    GameGrid& Board(const Rows& rows, std::string_view name = "Match3Board") {
        GameGrid& grid = world.Make<GameGrid>(name);
        Lay(grid, rows);
        return grid;
    }

    // The press, the drag onto the neighbour and the release, as the pointer reports them.
    static void Drag(GameGrid& grid, int x, int y, int toX, int toY) {
        grid.PieceAt(x, y)->OnPointerDown();
        grid.PieceAt(toX, toY)->OnPointerEnter();
        grid.PieceAt(x, y)->OnPointerUp();
    }
};

TEST_F(Match3Board, ASwapStandsOnlyWhenItMakesARun) {
    GameGrid& grid = Board({"YPYBR", "BRPRB", "RBRBP", "PYBYR", "BRYRB"});
    const Rows before = Picture(grid);

    Drag(grid, 0, 0, 0, 1);  // no run either way
    Drag(grid, 1, 0, 1, 1);
    Drag(grid, 0, 0, 2, 0);  // not neighbours
    Drag(grid, 4, 4, 4, 4);  // pressed and let go
    EXPECT_EQ(Picture(grid), before);

    // The red goes down between two reds; the blue takes its place.
    Drag(grid, 1, 2, 1, 1);
    EXPECT_THAT(Picture(grid), ElementsAre("YPYBR", "BBPRB", "...BP", "PYBYR", "BRYRB"));
}

TEST_F(Match3Board, NoSwapOnceTheGameIsOverOrWithAPieceThatHasLeftTheBoard) {
    GameGrid& grid = Board({"YPYBR", "BRPRB", "RBRBP", "PYBYR", "BRYRB"});
    const Rows before = Picture(grid);

    grid.GameOver();
    grid.SwapPieces(*grid.PieceAt(1, 2), *grid.PieceAt(1, 1));
    EXPECT_EQ(Picture(grid), before);

    GameGrid& other = Board({"YPYBR", "BRPRB", "RBRBP", "PYBYR", "BRYRB"});
    GamePiece& bursting = *other.PieceAt(1, 2);
    other.ClearPiece(1, 2);
    other.SwapPieces(bursting, *other.PieceAt(1, 1));
    EXPECT_EQ(Letter(*other.PieceAt(1, 1)), 'R');
    EXPECT_EQ(Letter(*other.PieceAt(1, 2)), '.');
}

TEST_F(Match3Board, FourInARowLeaveALinePieceAlongTheSwapWhereTheSwappedPieceCameToRest) {
    struct Case {
        Rows board;
        int x, y, toX, toY;
        Rows after;
    };
    const std::vector<Case> cases{
        // The yellow pushed up into the top row lines up four across: a swap along a column, so a column piece.
        {{"YYPYB", "RBYRP", "BRPBR", "PBRPB", "RPBRP"}, 2, 1, 2, 0, {"..|.B", "RBPRP", "BRPBR", "PBRPB", "RPBRP"}},
        // The red pushed left into the first column lines up four down it: a swap along a row, so a row piece.
        {{"RYPBY", "RPBYP", "BRPBY", "RBYPB", "PYBYP"}, 1, 2, 0, 2, {".YPBY", ".PBYP", "-BPBY", ".BYPB", "PYBYP"}},
    };
    for (const Case& c : cases) {
        GameGrid& grid = Board(c.board);
        Drag(grid, c.x, c.y, c.toX, c.toY);
        EXPECT_EQ(Picture(grid), c.after) << c.board[0];
    }
}

TEST_F(Match3Board, ARunOfThreeWithTwoMoreAcrossItIsOneMatchOfFiveAndLeavesARainbow) {
    GameGrid& grid = Board({"PBYRP", "BRYBR", "RYPYB", "PBYRP", "BPRBR"});
    // The yellow rises into the middle row: three across, two above the one that moved.
    Drag(grid, 2, 3, 2, 2);
    EXPECT_THAT(Picture(grid), ElementsAre("PB.RP", "BR.BR", "R.*.B", "PBPRP", "BPRBR"));
    EXPECT_EQ(grid.PieceAt(2, 2)->ColorComponent()->Color(), ColorType::Any);
}

TEST_F(Match3Board, ARainbowSwappedWithAColourClearsThatColourWithoutARun) {
    GameGrid& grid = Board({"YPBRY", "BRYBR", "RYPYB", "PBYRP", "BPRBR"});
    grid.PieceAt(0, 0)->object().Destroy();
    grid.SpawnNewPiece(0, 0, PieceType::Rainbow).ColorComponent()->SetColor(ColorType::Any);

    Drag(grid, 0, 0, 1, 0);  // with the purple
    EXPECT_THAT(Picture(grid), ElementsAre("..BRY", "BRYBR", "RY.YB", ".BYR.", "B.RBR"));
}

TEST_F(Match3Board, TwoRainbowsMadeByMatchesClearEveryPiece) {
    GameGrid& grid = Board({"YPBRY", "BRYBR", "RYPYB", "PBYRP", "BPRBR"});
    for (const int x : {0, 1}) {
        grid.PieceAt(x, 0)->object().Destroy();
        grid.SpawnNewPiece(x, 0, PieceType::Rainbow).ColorComponent()->SetColor(ColorType::Any);
    }
    Drag(grid, 0, 0, 1, 0);
    EXPECT_THAT(Picture(grid), ElementsAre(".....", ".....", ".....", ".....", "....."));
}

TEST_F(Match3Board, ALinePieceInAStandingSwapFiresAfterTheMatches) {
    GameGrid& grid = Board({"YPBRY", "BRYBR", "RYPYB", "PPBRP", "BYRBR"});
    grid.PieceAt(2, 3)->object().Destroy();
    grid.SpawnNewPiece(2, 3, PieceType::RowClear).ColorComponent()->SetColor(ColorType::Blue);

    // The purple it changes places with makes the run; then the line piece clears the row it came to.
    Drag(grid, 2, 3, 2, 2);
    EXPECT_THAT(Picture(grid), ElementsAre("YPBRY", "BRYBR", ".....", "...RP", "BYRBR"));
}

TEST_F(Match3Board, EachBubbleBesideAClearedPieceBurstsButNotTheOnesBeyondIt) {
    GameGrid& grid = Board({"oYBYP", "ooYRB", "RPRBR", "PBRPB", "RPBRP"});
    Drag(grid, 2, 1, 2, 0);
    EXPECT_THAT(Picture(grid), ElementsAre("....P", "o.BRB", "RPRBR", "PBRPB", "RPBRP"));

    // A line clears the bubbles in its way as pieces; those beside it burst as beside any cleared piece.
    GameGrid& lined = Board({"YPYBR", "oooRB", "RPYBR", "PBRPB", "oPBRP"});
    lined.PieceAt(0, 3)->object().Destroy();
    lined.SpawnNewPiece(0, 3, PieceType::ColumnClear).ColorComponent()->SetColor(ColorType::Purple);
    lined.ClearPiece(0, 3);
    EXPECT_THAT(Picture(lined), ElementsAre(".PYBR", ".ooRB", ".PYBR", ".BRPB", ".PBRP"));
}

TEST_F(Match3Board, PiecesFallStraightDownAndSlideUnderAFixedPieceFromBeside) {
    GameGrid& grid = Board({"YP.BR", "B#.RB", "R.Y.P", "PBRYR", "BRYRB"}, "StoneBoard");
    world.draws->integers = {1, 2, 1, 2, 1, 2};  // three new pieces, no bubble among them, all red

    EXPECT_TRUE(grid.FillStep());
    // Bottom up, left to right: the blue slides under the stone, the red and the yellow fall. The purple waits:
    // the hole beside it is open to the top, which fills it. New reds enter the empty top cells.
    EXPECT_THAT(Picture(grid), ElementsAre("RPRRR", "Y#.BB", "RBYRP", "PBRYR", "BRYRB"));
}

TEST_F(Match3Board, EveryOtherFillStepScansRightToLeftAndTriesTheRightDiagonalFirst) {
    GameGrid& grid = Board({"#.##P", ".#.PY", "YRBYP", "PYRBY", "RBYPB"}, "StoneBoard");
    world.draws->integers = {1, 1, 1, 2, 1, 3};  // a purple, a red and a blue enter, in that order

    // The purple enters in the first step; in the second, reversed, it slides right under the stone; in the third
    // the red that followed it slides left.
    world.Run(2);
    EXPECT_FALSE(grid.IsFilling());
    EXPECT_THAT(Picture(grid), ElementsAre("#B##P", "R#PPY", "YRBYP", "PYRBY", "RBYPB"));
}

TEST_F(Match3Board, ANewTopPieceIsABubbleOneTimeInTwentyOne) {
    GameGrid& grid = Board({".....", "YPRBY", "PRBYP", "RBYPR", "BYPRB"});
    world.draws->integers = {0, 20, 3, 1, 0, 0, 7, 2};
    grid.FillStep();
    EXPECT_EQ(Picture(grid)[0], "oBYoR");
    EXPECT_EQ(grid.PieceAt(0, 0)->object().position(), grid.GetWorldPosition(0, -1));

    world.Run(1);
    EXPECT_EQ(grid.PieceAt(0, 0)->object().position(), grid.GetWorldPosition(0, 0));
}

}  // namespace
}  // namespace qinglan::match3test
