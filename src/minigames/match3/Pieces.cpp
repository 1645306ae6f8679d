/*
 * Gives pieces their behaviour: they pass pointer events to the grid, glide between cells, show a
 * colour and burst when cleared. GamePiece holds the cell and the links to its optional parts, and
 * the parts reach the grid through it. Init supplies that grid, and pointer events do nothing
 * before it. Special pieces start their own burst, then ask the grid to clear a line or a colour.
 */
#include "minigames/match3/Pieces.h"

#include <algorithm>

#include "minigames/match3/GameGrid.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/Animator.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan::Match3 {
namespace {

constexpr std::string_view moveRoutine = "Move";
constexpr float pressedScale = 1.12f;  // a held piece stands out under the finger

}  // namespace

void GamePiece::Describe(Fields& f) {
    f.value("score", score);
}

// A part the object lacks leaves a null link, which is what IsMovable, IsColored and IsClearable
// test.
void GamePiece::Awake() {
    _movable = object().Get<MovablePiece>();
    _color = object().Get<ColorPiece>();
    _clearable = object().Get<ClearablePiece>();
}

void GamePiece::OnPointerDown() {
    if (!_gameGrid) return;
    object().SetLocalScale({pressedScale, pressedScale});
    _gameGrid->PressPiece(*this);
}

void GamePiece::OnPointerEnter() {
    if (_gameGrid) _gameGrid->EnterPiece(*this);
}

void GamePiece::OnPointerUp() {
    if (!_gameGrid) return;
    object().SetLocalScale({1, 1});
    _gameGrid->ReleasePiece();
}

void GamePiece::SetX(int x) {
    if (IsMovable()) _x = x;
}

void GamePiece::SetY(int y) {
    if (IsMovable()) _y = y;
}

// Writes the cell directly, not through SetX and SetY, so that a piece that cannot move gets its
// place too.
void GamePiece::Init(int x, int y, GameGrid& grid, PieceType type) {
    _x = x;
    _y = y;
    _gameGrid = &grid;
    _type = type;
}

void MovablePiece::Awake() {
    _piece = object().Get<GamePiece>();
}

void MovablePiece::Move(int newX, int newY, float time) {
    // Stops the glide still running under this name; two at once would both set the position each
    // frame.
    CancelInvoke(moveRoutine);
    _piece->SetX(newX);
    _piece->SetY(newY);
    StartRoutine(Glide(object().position(), _piece->GameGridRef()->GetWorldPosition(newX, newY), time), moveRoutine);
}

Routine MovablePiece::Glide(Vec2 from, Vec2 to, float time) {
    float elapsed = 0;
    while (elapsed <= time) {
        // With a time of 0.1, an elapsed 0.05 puts the piece halfway. A time of zero counts as
        // fully there, which avoids dividing by zero.
        object().SetPosition(from + (to - from) * std::clamp(time > 0 ? elapsed / time : 1.0f, 0.0f, 1.0f));
        co_await NextFrame();
        elapsed += deltaTime();
    }
    // The last step in the loop may fall short, say at 0.09 of 0.1, so this lands the piece
    // exactly on its cell.
    object().SetPosition(to);
}

void ColorSprite::Describe(Fields& f) {
    f.value("color", color);
    f.value("sprite", sprite);
}

void ColorPiece::Describe(Fields& f) {
    f.value("colorSprites", colorSprites);
    f.optionalLink("sprite", sprite);
}

void ColorPiece::Awake() {
    if (!sprite) sprite = object().Get<SpriteRenderer>();
}

void ColorPiece::SetColor(ColorType color) {
    _color = color;
    // The first row of a colour wins, as the table is read top down.
    const auto row = std::ranges::find(colorSprites, color, &ColorSprite::color);
    // A colour without a row is still stored, but the picture stays as it was.
    if (row != colorSprites.end() && sprite) sprite->sprite = row->sprite;
}

void ClearablePiece::Describe(Fields& f) {
    f.value("clearAnimation", clearAnimation);
}

void ClearablePiece::Awake() {
    _piece = object().Get<GamePiece>();
}

void ClearablePiece::Clear() {
    _isBeingCleared = true;
    // The burst stays in the scene a moment, no longer on the board: the pointer must find the piece that takes
    // its cell.
    if (auto* collider = object().Get<Collider>()) collider->SetEnabled(false);
    StartRoutine(Burst());
}

Routine ClearablePiece::Burst() {
    auto* animator = object().Get<Animator>();
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(clearAnimation);
        // The object must outlive its animation; without an animator there is no wait and it is
        // destroyed at once.
        co_await Wait{animator->ClipLength(clearAnimation)};
    }
    object().Destroy();
}

void ClearLinePiece::Describe(Fields& f) {
    ClearablePiece::Describe(f);
    f.value("isRow", isRow);
}

void ClearLinePiece::Clear() {
    // Runs first so that this piece is already marked as being cleared when the grid sweeps the
    // line it stands in. A row piece at column 3, row 5 then asks for row 5, a column piece there
    // for column 3.
    ClearablePiece::Clear();
    GameGrid& grid = *piece().GameGridRef();
    if (isRow) {
        grid.ClearRow(piece().Y());
    } else {
        grid.ClearColumn(piece().X());
    }
}

void ClearColorPiece::Describe(Fields& f) {
    ClearablePiece::Describe(f);
    f.value("Color", Color);
}

void ClearColorPiece::Clear() {
    ClearablePiece::Clear();
    // Color is read only now, so a caller that wants a certain colour has to set it before
    // clearing; otherwise it is Any.
    piece().GameGridRef()->ClearColor(Color);
}

}  // namespace qinglan::Match3
