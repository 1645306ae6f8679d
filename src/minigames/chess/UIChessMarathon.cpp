/*
 * Shows a ChessMarathon and passes clicks on its cells to it. A ChessMarathonSlot takes its index
 * from its place among its siblings and hands it to UIChessMarathon::Move, which leaves the rules
 * to the game. Update redraws the whole board from the game's state while the panel is active, so
 * neither a move nor a new game has to draw anything itself.
 */
#include "minigames/chess/UIChessMarathon.h"

#include <fmt/format.h>

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {
namespace {

constexpr Color opaque{1, 1, 1, 1};
constexpr Color clear{1, 1, 1, 0};

}  // namespace

void ChessMarathonSlot::Describe(Fields& f) {
    f.value("button", button);
    f.value("image", image);
    f.value("glyph", glyph);
    f.value("hint", hint);
    f.listener("Move", &ChessMarathonSlot::Move);
}

void ChessMarathonSlot::Move() {
    // The cells must keep their order under the board: a child put in before them would shift
    // every index after it.
    if (UIChessMarathon* marathon = UIChessMarathon::singleton(world())) marathon->Move(object().siblingIndex());
}

void UIChessMarathon::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("board", board);
    f.value("cellPrefab", cellPrefab);
    f.value("playerChessSprite", playerChessSprite);
    f.value("ChessSprite", ChessSprite);
    f.value("pieceGlyphColor", pieceGlyphColor);
    f.value("playerGlyphColor", playerGlyphColor);
    f.value("distanceText", distanceText);
    f.value("lossPanel", lossPanel);
    f.value("lossText", lossText);
    f.listener("StartGame", &UIChessMarathon::StartGame);
    f.listener("Toggle", &UIChessMarathon::Toggle);
}

void UIChessMarathon::Awake() {
    ClaimSingleton(*this);
    // Tops up whatever children the board already has until there is one for each of the 98 cells.
    if (board && cellPrefab) {
        while (board->children().size() < ChessMarathon::cells) world().Instantiate(cellPrefab, board.get());
    }
    StartGame();
}

void UIChessMarathon::OnDestroy() {
    ReleaseSingleton(*this);
}

UIChessMarathon* UIChessMarathon::singleton(World& world) {
    return world.Singleton<UIChessMarathon>().get();
}

void UIChessMarathon::StartGame() {
    game.StartGame();
}

void UIChessMarathon::Toggle() {
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // On opening, this object becomes the last of its siblings, at index 3 among four; closing
    // leaves the order alone.
    if (const Object* parent = object().parent(); parent && panel->activeSelf()) {
        object().SetSiblingIndex(static_cast<int>(parent->children().size()) - 1);
    }
}

void UIChessMarathon::Move(int index) {
    // The loss is tested first because the game's Move returns true for a game already lost, and
    // each later click would then report the loss again.
    if (game.lost || !game.Move(index, random())) return;
    Fail();
}

void UIChessMarathon::Fail() {
    log().Info("失败");
}

// The board is a game of the world: it closes with the character that plays it.
void UIChessMarathon::Update() {
    if (!panel || !panel->activeSelf()) return;
    // Only the panel closes; the game keeps its position until StartGame.
    if (!Player::localPlayer(world())) {
        panel->SetActive(false);
        return;
    }
    Draw();
}

void UIChessMarathon::Draw() {
    if (board) {
        const std::vector<Object*>& cells = board->children();
        // Children past the 98th have no cell in the map and are left undrawn.
        for (size_t index = 0; index < cells.size() && index < ChessMarathon::cells; ++index) {
            if (ChessMarathonSlot* slot = cells[index]->Get<ChessMarathonSlot>())
                DrawCell(*slot, static_cast<int>(index));
        }
    }
    if (distanceText) distanceText->text = fmt::format("前进 {} 行", game.distance);
    if (lossPanel && lossPanel->activeSelf() != game.lost) lossPanel->SetActive(game.lost);
    if (lossText) lossText->text = fmt::format("马被吃掉了，共前进 {} 行", game.distance);
}

void UIChessMarathon::DrawCell(ChessMarathonSlot& slot, int index) {
    const auto at = static_cast<size_t>(index);
    slot.type = game.map[at];
    // The map does not hold the horse, so its cell is known by index alone, and the horse is drawn
    // in place of any piece beneath it.
    const bool isPlayer = index == game.playerIndex;
    const auto typeIndex = static_cast<size_t>(slot.type);

    if (slot.image) {
        if (isPlayer) {
            slot.image->sprite = playerChessSprite;
            slot.image->color = opaque;
        } else if (slot.type != ChessType::空 && typeIndex < ChessSprite.size()) {
            slot.image->sprite = ChessSprite[typeIndex];
            slot.image->color = opaque;
        } else {
            // The old sprite stays but alpha 0 hides it. A piece whose type has no sprite ends
            // here too and shows by its glyph alone.
            slot.image->color = clear;
        }
    }
    if (slot.glyph) {
        // An empty cell gets an empty text, which wipes the character of a piece that has moved
        // on.
        slot.glyph->text = std::string{GlyphOf(isPlayer ? ChessType::马 : slot.type)};
        slot.glyph->color = isPlayer ? playerGlyphColor : pieceGlyphColor;
    }
    // After a loss no cell is movable, so every button goes dead until a new game.
    if (slot.button) slot.button->interactable = game.movable[at];
    if (slot.hint) slot.hint->color = game.movable[at] ? opaque : clear;
}

}  // namespace qinglan
