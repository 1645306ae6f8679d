/*
 * Runs a match-3 board whose cells each hold a piece, with an Empty piece standing for a hole. A
 * swap stands only if it makes a match or involves a Rainbow. Its clears leave holes, and
 * FillRoutine then drops pieces row by row and clears the matches this makes until none is left.
 * Store records which piece a cell holds, while Init and Move tell the piece where it is, so code
 * that moves a piece must do both.
 */
#include "minigames/match3/GameGrid.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/match3/Level.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

namespace qinglan::Match3 {

void PieceTemplate::Describe(Fields& f) {
    f.value("type", type);
    f.value("prefab", prefab);
}

void PiecePosition::Describe(Fields& f) {
    f.value("type", type);
    f.value("x", x);
    f.value("y", y);
}

void GameGrid::Describe(Fields& f) {
    f.value("xDim", xDim);
    f.value("yDim", yDim);
    f.value("fillTime", fillTime);
    f.value("pieceTemplates", pieceTemplates);
    f.value("initialPieces", initialPieces);
    f.optionalLink("level", level);
}

void GameGrid::OnValidate(Validation& check) {
    if (xDim < 1 || yDim < 2) check.Fail(fmt::format("the board is {} by {}, expected at least 1 by 2", xDim, yDim));
    // FillStep and the clears spawn these three kinds, and SpawnNewPiece throws for a kind that
    // has no template.
    for (const PieceType needed : {PieceType::Empty, PieceType::Normal, PieceType::Bubble}) {
        if (std::ranges::find(pieceTemplates, needed, &PieceTemplate::type) == pieceTemplates.end()) {
            check.Fail(fmt::format("'pieceTemplates' has no {} piece, expected one", NameOf(needed)));
        }
    }
}

void GameGrid::Awake() {
    // The first row of a kind wins.
    for (const PieceTemplate& row : pieceTemplates) _pieceTemplateByType.try_emplace(row.type, row.prefab);

    // Indexed by column first, then by row, with row 0 at the top.
    _pieces.assign(static_cast<size_t>(xDim), std::vector<Ref<GamePiece>>(static_cast<size_t>(yDim)));
    for (const PiecePosition& placed : initialPieces) {
        if (Inside(placed.x, placed.y)) SpawnNewPiece(placed.x, placed.y, placed.type);
    }
    // From here on every cell holds a piece. FillStep, ClearColor and others rely on this and use
    // PieceAt on inner cells without a null test.
    for (int x = 0; x < xDim; ++x) {
        for (int y = 0; y < yDim; ++y) {
            if (!PieceAt(x, y)) SpawnNewPiece(x, y, PieceType::Empty);
        }
    }
}

void GameGrid::Start() {
    Fill();
}

// Null outside the board lets callers ask for neighbours past the edge without checking first.
GamePiece* GameGrid::PieceAt(int x, int y) const {
    return Inside(x, y) ? _pieces[static_cast<size_t>(x)][static_cast<size_t>(y)].get() : nullptr;
}

// Takes over the cell without removing the piece that was there. Callers have destroyed it, moved
// it elsewhere or started its clearing beforehand.
GamePiece& GameGrid::SpawnNewPiece(int x, int y, PieceType type) {
    const auto found = _pieceTemplateByType.find(type);
    if (found == _pieceTemplateByType.end()) {
        throw std::invalid_argument(fmt::format("the board has no template for {} pieces", NameOf(type)));
    }
    GamePiece& piece = world().Instantiate(found->second, &object());
    piece.object().SetPosition(GetWorldPosition(x, y));
    Store(piece, x, y);
    piece.Init(x, y, *this, type);
    return piece;
}

Vec2 GameGrid::GetWorldPosition(int x, int y) const {
    // Centres the board on this object: with eight columns, column 0 lies 3.5 spacings to the left
    // and column 7 lies 3.5 to the right. Rows count downwards, so y is subtracted.
    const float halfWidth = static_cast<float>(xDim) / 2;
    const float halfHeight = static_cast<float>(yDim) / 2;
    return position() + Vec2{(static_cast<float>(x) + 0.5f - halfWidth) * cellSpacing,
                             (halfHeight - static_cast<float>(y) - 0.5f) * cellSpacing};
}

bool GameGrid::IsAdjacent(const GamePiece& a, const GamePiece& b) {
    return (a.X() == b.X() && std::abs(a.Y() - b.Y()) == 1) || (a.Y() == b.Y() && std::abs(a.X() - b.X()) == 1);
}

void GameGrid::ReleasePiece() {
    if (_pressedPiece && _enteredPiece && IsAdjacent(*_pressedPiece, *_enteredPiece)) {
        SwapPieces(*_pressedPiece, *_enteredPiece);
    }
}

void GameGrid::SwapPieces(GamePiece& a, GamePiece& b) {
    // A piece already bursting, or still the cell's former owner, is no longer the board's to move.
    if (_gameOver || !a.IsMovable() || !b.IsMovable() || !OnBoard(a) || !OnBoard(b) || &a == &b) return;

    const int ax = a.X();
    const int ay = a.Y();
    const int bx = b.X();
    const int by = b.Y();
    // Both cells are exchanged before the test, because GetMatch reads the neighbours from the
    // board. The pieces still carry their old coordinates, which is why the new ones are passed
    // along.
    Store(a, bx, by);
    Store(b, ax, ay);

    const bool stands =
        GetMatch(a, bx, by) || GetMatch(b, ax, ay) || a.Type() == PieceType::Rainbow || b.Type() == PieceType::Rainbow;
    if (!stands) {
        // Putting the cells back is enough to undo the swap, since neither piece has been told to
        // move yet.
        Store(a, ax, ay);
        Store(b, bx, by);
        return;
    }

    a.MovableComponent()->Move(bx, by, fillTime);
    b.MovableComponent()->Move(ax, ay, fillTime);
    _resolvingSwap = true;

    if (a.Type() == PieceType::Rainbow && a.IsClearable() && b.IsColored()) {
        // The rainbow must have its partner's colour before ClearPiece starts its clearing:
        // swapped with a red piece, it is given red.
        if (auto* rainbow = dynamic_cast<ClearColorPiece*>(a.ClearableComponent())) {
            rainbow->Color = b.ColorComponent()->Color();
        }
        ClearPiece(a.X(), a.Y());
    }
    if (b.Type() == PieceType::Rainbow && b.IsClearable() && a.IsColored()) {
        if (auto* rainbow = dynamic_cast<ClearColorPiece*>(b.ClearableComponent())) {
            rainbow->Color = a.ColorComponent()->Color();
        }
        ClearPiece(b.X(), b.Y());
    }

    ClearAllValidMatches();

    // A line piece does not make a swap stand by itself. Once the swap stands, though, it is
    // cleared even when it was not part of the match.
    if (a.Type() == PieceType::RowClear || a.Type() == PieceType::ColumnClear) ClearPiece(a.X(), a.Y());
    if (b.Type() == PieceType::RowClear || b.Type() == PieceType::ColumnClear) ClearPiece(b.X(), b.Y());
    _resolvingSwap = false;

    // Kept until now because the clears above use the pair to choose the kind and place of a
    // special piece. Reset before Fill, so that matches made by falling pieces are not credited to
    // this swap.
    _pressedPiece = nullptr;
    _enteredPiece = nullptr;
    Fill();
    // A refused swap has returned above and does not count as a move.
    if (level) level->OnMove();
}

// Judges the piece as if it stood on the given cell, whatever its own coordinates say. The result
// starts with the piece itself, and is nullopt for an uncoloured piece or a run shorter than
// three.
std::optional<std::vector<GamePiece*>> GameGrid::GetMatch(const GamePiece& piece, int newX, int newY) const {
    if (!piece.IsColored()) return std::nullopt;
    const ColorType color = piece.ColorComponent()->Color();
    struct Cell {
        int x;
        int y;
    };

    // Runs one way from a cell, up to the edge or the first piece of another colour.
    const auto scan = [&](Cell from, int dx, int dy, std::vector<Cell>& into) {
        for (Cell at{from.x + dx, from.y + dy}; HasColor(at.x, at.y, color); at = {at.x + dx, at.y + dy}) {
            into.push_back(at);
        }
    };
    // A run of three or more is a match; two more of the colour across one of its pieces make it an L or a T.
    const auto run = [&](int dx, int dy) -> std::optional<std::vector<GamePiece*>> {
        // The first entry is the cell under test, and both scans start from it, so the line holds
        // it once, followed by its neighbours on either side.
        std::vector<Cell> line{{newX, newY}};
        scan(line.front(), -dx, -dy, line);
        scan(line.front(), dx, dy, line);
        if (line.size() < 3) return std::nullopt;

        std::vector<Cell> across;
        // The crossing run leaves out the member itself, so two cells make an arm. The first
        // member with an arm ends the search: a row of three with two cells below one end gives
        // five pieces.
        for (const Cell member : line) {
            across.clear();
            scan(member, -dy, -dx, across);
            scan(member, dy, dx, across);
            if (across.size() >= 2) break;
        }
        // Tested again because the loop may also end without a find, with one stray cell left from
        // the last member.
        if (across.size() >= 2) line.insert(line.end(), across.begin(), across.end());

        std::vector<GamePiece*> match{const_cast<GamePiece*>(&piece)};
        for (auto cell = std::next(line.begin()); cell != line.end(); ++cell)
            match.push_back(PieceAt(cell->x, cell->y));
        return match;
    };

    // A column is tried only when no row matches; a row match has already picked up a crossing arm
    // in its own search.
    if (auto horizontal = run(1, 0)) return horizontal;
    return run(0, 1);
}

// Returns whether any piece was cleared, which is what keeps FillRoutine going for another round.
bool GameGrid::ClearAllValidMatches() {
    bool cleared = false;
    for (int y = 0; y < yDim; ++y) {
        for (int x = 0; x < xDim; ++x) {
            GamePiece* piece = PieceAt(x, y);
            if (!piece->IsClearable()) continue;
            const std::optional<std::vector<GamePiece*>> match = GetMatch(*piece, x, y);
            if (!match) continue;

            const PieceType special = SpecialFor(match->size());
            // A special piece appears on a random member's cell, unless a piece of the player's
            // swap is cleared with the match; then it appears where that piece stood.
            const GamePiece* pick = (*match)[static_cast<size_t>(random().Range(0, static_cast<int>(match->size())))];
            int specialX = pick->X();
            int specialY = pick->Y();
            // The colour is read before the members are cleared, for use on the special piece made
            // afterwards.
            const bool firstColored = match->front()->IsColored();
            const ColorType firstColor = firstColored ? match->front()->ColorComponent()->Color() : ColorType::Any;

            for (GamePiece* member : *match) {
                const int memberX = member->X();
                const int memberY = member->Y();
                if (!ClearPiece(memberX, memberY)) continue;
                cleared = true;
                if (member == _pressedPiece.get() || member == _enteredPiece.get()) {
                    specialX = memberX;
                    specialY = memberY;
                }
            }

            // Count stands for "no special piece", as for a match of three.
            if (special == PieceType::Count) continue;
            // Clearing has left an Empty piece here, which must go before the special one takes
            // its cell.
            DestroyAt(specialX, specialY);
            GamePiece& made = SpawnNewPiece(specialX, specialY, special);
            if (!made.IsColored()) continue;
            if (special == PieceType::Rainbow) {
                made.ColorComponent()->SetColor(ColorType::Any);
            } else if (firstColored) {
                made.ColorComponent()->SetColor(firstColor);
            }
        }
    }
    return cleared;
}

PieceType GameGrid::SpecialFor(size_t matchSize) {
    // Five or more pieces, in a line or with an arm, make a Rainbow; exactly four make a row or
    // column clearer.
    if (matchSize >= 5) return PieceType::Rainbow;
    if (matchSize != 4) return PieceType::Count;
    if (!_pressedPiece || !_enteredPiece)
        return random().Range(0, 2) == 0 ? PieceType::RowClear : PieceType::ColumnClear;
    // A piece pushed along a row lines up a row; one pushed along a column, a column.
    return _pressedPiece->Y() == _enteredPiece->Y() ? PieceType::RowClear : PieceType::ColumnClear;
}

// Returns false, with nothing changed, when the cell is off the board or its piece cannot be
// cleared or is already being cleared. The last test keeps clears that cross each other from
// handling one piece twice.
bool GameGrid::ClearPiece(int x, int y) {
    GamePiece* piece = PieceAt(x, y);
    if (!piece || !piece->IsClearable() || piece->ClearableComponent()->IsBeingCleared()) return false;
    piece->ClearableComponent()->Clear();
    // The cell becomes a hole at once, without waiting for the piece to finish clearing.
    SpawnNewPiece(x, y, PieceType::Empty);
    ClearObstacles(x, y);
    Report(*piece);
    return true;
}

void GameGrid::ClearRow(int row) {
    for (int x = 0; x < xDim; ++x) ClearPiece(x, row);
}

void GameGrid::ClearColumn(int column) {
    for (int y = 0; y < yDim; ++y) ClearPiece(column, y);
}

void GameGrid::ClearColor(ColorType color) {
    for (int x = 0; x < xDim; ++x) {
        for (int y = 0; y < yDim; ++y) {
            const GamePiece* piece = PieceAt(x, y);
            // Any takes every piece that can be cleared, coloured or not.
            if (color == ColorType::Any || (piece->IsColored() && piece->ColorComponent()->Color() == color)) {
                ClearPiece(x, y);
            }
        }
    }
}

// Clears the bubbles on the four sides of a cleared cell and claims a prize for each. They are
// cleared here rather than through ClearPiece, so a bubble does not set off the bubbles next to
// it.
void GameGrid::ClearObstacles(int x, int y) {
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        GamePiece* bubble = PieceAt(nx, ny);
        if (!bubble || bubble->Type() != PieceType::Bubble || !bubble->IsClearable() ||
            bubble->ClearableComponent()->IsBeingCleared()) {
            continue;
        }
        if (const Ref<Player>& player = Player::localPlayer(world())) {
            if (auto* prizes = player->object().Get<PlayerBattleShip>()) prizes->CmdAddAward_Plinkett();
        }
        bubble->ClearableComponent()->Clear();
        SpawnNewPiece(nx, ny, PieceType::Empty);
        Report(*bubble);
    }
}

void GameGrid::Fill() {
    StartRoutine(FillRoutine());
}

Routine GameGrid::FillRoutine() {
    // A count rather than a flag, because a swap made while one routine is waiting starts another
    // beside it.
    ++_fillsRunning;
    do {
        co_await Wait{fillTime};
        while (FillStep()) {
            // Changing sides after each step keeps diagonal slides from always favouring the same
            // direction.
            _inverse = !_inverse;
            co_await Wait{fillTime};
        }
    } while (ClearAllValidMatches());
    --_fillsRunning;
}

// Moves each piece by one row at most and returns false once nothing can fall and the top row has
// no hole.
bool GameGrid::FillStep() {
    bool moved = false;
    // Going from the bottom up lets a whole column drop together: with a hole on row 5, the piece
    // on row 4 falls into it, and the one on row 3 then falls into row 4. A piece that has moved
    // is not met again in this pass.
    for (int y = yDim - 2; y >= 0; --y) {
        for (int column = 0; column < xDim; ++column) {
            const int x = _inverse ? xDim - 1 - column : column;
            GamePiece* piece = PieceAt(x, y);
            if (!piece->IsMovable()) continue;

            if (IsEmptyAt(x, y + 1)) {
                // The Empty piece below is destroyed while the cell still refers to it; after
                // Store it could no longer be found here.
                DestroyAt(x, y + 1);
                piece->MovableComponent()->Move(x, y + 1, fillTime);
                Store(*piece, x, y + 1);
                SpawnNewPiece(x, y, PieceType::Empty);
                moved = true;
                continue;
            }
            // Reached only when the cell straight below is taken. The left side is tried first, or
            // the right when _inverse is set.
            for (int diagonal : {-1, 1}) {
                if (_inverse) diagonal = -diagonal;
                if (Slide(*piece, x, x + diagonal, y)) {
                    moved = true;
                    break;
                }
            }
        }
    }

    // Runs after the falls, so top cells vacated in this same step are refilled at once.
    for (int x = 0; x < xDim; ++x) {
        if (!IsEmptyAt(x, 0)) continue;
        const bool bubble = random().Range(0, bubbleOdds) == 0;
        const PieceType type = bubble ? PieceType::Bubble : PieceType::Normal;
        DestroyAt(x, 0);
        GamePiece& piece = SpawnNewPiece(x, 0, type);
        // The board already counts the piece as being on row 0, but it is shown and set up one row
        // above, so that Move brings it in from outside.
        piece.object().SetPosition(GetWorldPosition(x, -1));
        piece.Init(x, -1, *this, type);
        piece.MovableComponent()->Move(x, 0, fillTime);
        if (!bubble) {
            ColorPiece& color = *piece.ColorComponent();
            color.SetColor(static_cast<ColorType>(random().Range(0, color.NumColors())));
        }
        moved = true;
    }
    return moved;
}

// A hole beside and below is filled from this column only when nothing in its own column will fall into it.
bool GameGrid::Slide(GamePiece& piece, int x, int column, int y) {
    // Also false for a column past either edge, so the loop below meets only cells on the board.
    if (!IsEmptyAt(column, y + 1)) return false;
    // Looks up the neighbouring column for the first piece that is not Empty. If it can move, it
    // will fall into the hole itself; if it cannot, it shuts the hole off from above and the slide
    // goes ahead. Nothing but holes up to the top means that new pieces will drop in.
    for (int above = y; above >= 0; --above) {
        const GamePiece* over = PieceAt(column, above);
        if (over->IsMovable()) return false;
        if (over->Type() != PieceType::Empty) {
            DestroyAt(column, y + 1);
            piece.MovableComponent()->Move(column, y + 1, fillTime);
            Store(piece, column, y + 1);
            SpawnNewPiece(x, y, PieceType::Empty);
            return true;
        }
    }
    return false;
}

// Goes column by column, from the top down. The plain pointers are a snapshot, so clearing pieces
// while walking the list can leave entries that are no longer on the board.
std::vector<GamePiece*> GameGrid::GetPiecesOfType(PieceType type) const {
    std::vector<GamePiece*> found;
    for (int x = 0; x < xDim; ++x) {
        for (int y = 0; y < yDim; ++y) {
            if (GamePiece* piece = PieceAt(x, y); piece->Type() == type) found.push_back(piece);
        }
    }
    return found;
}

bool GameGrid::HasColor(int x, int y, ColorType color) const {
    const GamePiece* piece = PieceAt(x, y);
    return piece && piece->IsColored() && piece->ColorComponent()->Color() == color;
}

bool GameGrid::IsEmptyAt(int x, int y) const {
    const GamePiece* piece = PieceAt(x, y);
    return piece && piece->Type() == PieceType::Empty;
}

// The cell must still refer to this very piece, since a cleared piece keeps its coordinates after
// an Empty one has taken its cell.
bool GameGrid::OnBoard(const GamePiece& piece) const {
    return PieceAt(piece.X(), piece.Y()) == &piece &&
           !(piece.IsClearable() && piece.ClearableComponent()->IsBeingCleared());
}

// Changes only the cell: the piece keeps its own coordinates, and the former occupant is not
// destroyed.
void GameGrid::Store(GamePiece& piece, int x, int y) {
    _pieces[static_cast<size_t>(x)][static_cast<size_t>(y)] = &piece;
}

// The cell is not given a new piece here, so each caller follows up with Store or SpawnNewPiece.
void GameGrid::DestroyAt(int x, int y) {
    if (GamePiece* piece = PieceAt(x, y)) piece->object().Destroy();
}

void GameGrid::Report(GamePiece& cleared) {
    if (level) level->OnPieceCleared(cleared);
}

}  // namespace qinglan::Match3
