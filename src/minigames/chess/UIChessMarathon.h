// The chess marathon's window: the board of 14 by 7 cells, each a button that moves the horse there, the rows run so
// far and, once a piece has caught the horse, the loss with a button that starts again. The game runs on the client
// alone; nothing of it reaches the server.
#pragma once

#include <vector>

#include "minigames/chess/ChessMarathon.h"
#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Button;
class Image;
class Text;

// One cell of the board; its place among its siblings is its index, and its button is bound to Move in content.
class ChessMarathonSlot : public Component {
public:
    ChessType type = ChessType::空;
    Ref<Button> button;
    Ref<Image> image;
    Ref<Text> glyph;  // the piece's character, over its disc
    Ref<Image> hint;  // marks a cell the horse may jump to

    void Describe(Fields& f) override;

    void Move();
};

class UIChessMarathon : public Component {
public:
    Ref<Object> panel;  // the window: shown while it is active
    Ref<Object> board;  // child i is cell i
    Prefab<ChessMarathonSlot> cellPrefab;  // the board is filled with these
    Sprite playerChessSprite;
    std::vector<Sprite> ChessSprite;  // indexed by the piece's type
    Color pieceGlyphColor{0.1f, 0.1f, 0.1f, 1};
    Color playerGlyphColor{0.8f, 0.1f, 0.1f, 1};
    Ref<Text> distanceText;
    Ref<Object> lossPanel;
    Ref<Text> lossText;

    ChessMarathon game;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIChessMarathon* singleton(World& world);

    void StartGame();
    void Toggle();
    void Move(int index);
    void Fail();

private:
    void Draw();
    void DrawCell(ChessMarathonSlot& slot, int index);
};

}  // namespace qinglan
