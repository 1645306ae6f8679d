// Small boards for the match-3 stories: pieces without pictures, a fixed stone to fall around, and one level of each
// kind with a display of plain texts. Boards are drawn as rows of letters, top row first.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/MinigameTypes.h"
#include "minigames/match3/GameGrid.h"
#include "minigames/match3/Screens.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/TestWorld.h"

namespace qinglan::match3test {

using namespace Match3;

// The pieces and a board of five by five; a Bubble that never moves is a stone.
inline const std::string boardTemplates = R"(
name: PieceEmpty
Match3::GamePiece:
---
name: PieceNormal
Match3::GamePiece: { score: 10 }
Match3::MovablePiece:
Match3::ColorPiece: { colorSprites: [{ color: Yellow }, { color: Purple }, { color: Red }, { color: Blue }] }
Match3::ClearablePiece:
---
name: PieceBubble
Match3::GamePiece: { score: 5 }
Match3::MovablePiece:
Match3::ClearablePiece:
---
# A Bubble that never moves: what holes must fall around.
name: PieceStone
Match3::GamePiece:
Match3::ClearablePiece:
---
name: PieceRowClear
base: PieceNormal
without: [Match3::ClearablePiece]
Match3::ClearLinePiece: { isRow: true }
---
name: PieceColumnClear
base: PieceNormal
without: [Match3::ClearablePiece]
Match3::ClearLinePiece: { isRow: false }
---
name: PieceRainbow
Match3::GamePiece: { score: 30 }
Match3::MovablePiece:
Match3::ColorPiece:
Match3::ClearColorPiece:
---
name: Match3Board
Match3::GameGrid:
  xDim: 5
  yDim: 5
  fillTime: 0.1
  pieceTemplates:
    - { type: Empty, prefab: PieceEmpty }
    - { type: Normal, prefab: PieceNormal }
    - { type: Bubble, prefab: PieceBubble }
    - { type: Bubble, prefab: PieceStone }
    - { type: RowClear, prefab: PieceRowClear }
    - { type: ColumnClear, prefab: PieceColumnClear }
    - { type: Rainbow, prefab: PieceRainbow }
)";

// Builds the content for boards and level scenes by adding further templates to boardTemplates,
// which the prize test extends in its own way. Match3Board lists two prefabs for Bubble and the
// first one counts, so its bubbles move; StoneBoard replaces the list to make them stones, and has
// no line pieces or rainbow. Each level scene extends Play with a Rules child beside Board, Hud
// and End, which is why its paths begin with "../" and why the tests reach the scene through the
// level's parent. Changing a threshold, target or number of moves here changes the sums worked out
// in the level tests.
inline std::shared_ptr<const Content> BoardContent() {
    TypeRegistry types;
    types.Add<Image, Text, Button>();
    AddMinigameTypes(types);
    return ContentOf(types, boardTemplates + R"(---
name: StoneBoard
base: Match3Board
Match3::GameGrid: { pieceTemplates: [{ type: Empty, prefab: PieceEmpty }, { type: Normal, prefab: PieceNormal },
                                     { type: Bubble, prefab: PieceStone }] }
---
name: Play
children:
  Board: { base: Match3Board, Match3::GameGrid: { xDim: 3, yDim: 3 } }
  Hud:
    Match3::Hud:
      gameOver: ../End
      remainingText: Remaining
      remainingSubText: RemainingCaption
      targetText: Target
      targetSubtext: TargetCaption
      scoreText: Score
      stars: [None, One, Two, Three]
    children:
      Remaining: { Text: }
      RemainingCaption: { Text: }
      Target: { Text: }
      TargetCaption: { Text: }
      Score: { Text: }
      None: { Image: }
      One: { Image: }
      Two: { Image: }
      Three: { Image: }
  End:
    Match3::GameOver:
      { screenParent: Screen, scoreParent: Screen/ScorePart, loseText: Screen/Lose, scoreText: Screen/ScorePart/Score,
        stars: [Screen/ScorePart/None, Screen/ScorePart/One, Screen/ScorePart/Two, Screen/ScorePart/Three] }
    children:
      Screen:
        children:
          Lose: { Text: }
          ScorePart:
            children: { Score: { Text: }, None: { Image: }, One: { Image: }, Two: { Image: }, Three: { Image: } }
---
name: MovesLevel
base: Play
children:
  Rules:
    Match3::Levels::LevelMoves:
      { gameGrid: ../Board, hud: ../Hud, score1Star: 30, score2Star: 60, score3Star: 90, numMoves: 2, targetScore: 30 }
---
name: TimerLevel
base: Play
children:
  Rules:
    Match3::Levels::LevelTimer:
      { gameGrid: ../Board, hud: ../Hud, score1Star: 30, score2Star: 60, score3Star: 90, timeInSeconds: 125,
        targetScore: 60 }
---
name: BubblesLevel
base: Play
children:
  Board: { Match3::GameGrid: { initialPieces: [{ type: Bubble, x: 0, y: 2 }, { type: Bubble, x: 2, y: 2 }] } }
  Rules:
    Match3::Levels::LevelObstacles:
      { gameGrid: ../Board, hud: ../Hud, score1Star: 10, score2Star: 1000, score3Star: 3000, numMoves: 5,
        obstacleTypes: [Bubble] }
---
name: LevelSelect
Match3::LevelSelect:
  buttons: [{ button: Moves, key: MovesLevel }, { button: Timer, key: TimerLevel }]
children:
  Moves: { Button: , children: { star1: {}, star2: {}, star3: {} } }
  Timer: { Button: , children: { star1: {}, star2: {}, star3: {} } }
)");
}

// A letter for each cell: Y P R B for pieces of those colours, o a Bubble, # a stone, . empty; the line pieces
// show as - and |, a rainbow as *.
inline char Letter(const GamePiece& piece) {
    // Types with a sign of their own are answered before the colour is read, since bubbles and
    // empty cells have no colour component and a rainbow's colour may be Any, which has no letter.
    // Line pieces therefore show their direction but not their colour.
    switch (piece.Type()) {
        case PieceType::Empty: return '.';
        // A stone has the type Bubble as well; only the absence of a MovablePiece tells the two
        // apart.
        case PieceType::Bubble: return piece.IsMovable() ? 'o' : '#';
        case PieceType::RowClear: return '-';
        case PieceType::ColumnClear: return '|';
        case PieceType::Rainbow: return '*';
        default: break;
    }
    // The letters follow the numeric order of ColorType, so that Red, with the value 2, gives 'R'.
    // Lay has the same string and uses it the other way round; the two must stay alike, or a board
    // would not read back as it was laid.
    constexpr std::string_view colours = "YPRB";
    return colours[static_cast<size_t>(piece.ColorComponent()->Color())];
}

inline std::vector<std::string> Picture(const GameGrid& grid) {
    std::vector<std::string> rows;
    for (int y = 0; y < grid.yDim; ++y) {
        std::string row;
        // An empty cell holds a piece of type Empty, not a null pointer, so each cell can be read
        // without a check. In the result the row comes first: the piece at x 3, y 1 is rows[1][3].
        for (int x = 0; x < grid.xDim; ++x) row += Letter(*grid.PieceAt(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Lays a board over what is there, as the level designer would see it.
inline void Lay(GameGrid& grid, const std::vector<std::string>& rows) {
    constexpr std::string_view colours = "YPRB";
    for (int y = 0; y < grid.yDim; ++y) {
        for (int x = 0; x < grid.xDim; ++x) {
            // The drawing needs at least yDim rows of xDim letters, as the indexes are not
            // checked; anything beyond that is ignored.
            const char letter = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // The old piece has to go first, because SpawnNewPiece puts a new one in the cell and
            // the old object would stay in the scene. Destroying it this way is not a clear: the
            // tests use the same step to swap in a special piece without a burst.
            grid.PieceAt(x, y)->object().Destroy();
            if (letter == '.') {
                grid.SpawnNewPiece(x, y, PieceType::Empty);
            } else if (letter == 'o' || letter == '#') {
                // Both letters ask for the same type, and the board's templates decide what
                // appears: a bubble on Match3Board, a stone on StoneBoard. A '#' laid on
                // Match3Board would be pictured as 'o'.
                grid.SpawnNewPiece(x, y, PieceType::Bubble);
            } else {
                // Whatever is left must be one of Y, P, R or B, since find has no valid position
                // for another letter. The signs '-', '|' and '*' can be read from a Picture but
                // not laid; tests put such pieces in afterwards with SpawnNewPiece and SetColor.
                // Runs in the drawing are not matched here, so a board can be laid in any state.
                grid.SpawnNewPiece(x, y, PieceType::Normal)
                    .ColorComponent()
                    ->SetColor(static_cast<ColorType>(colours.find(letter)));
            }
        }
    }
}

}  // namespace qinglan::match3test
