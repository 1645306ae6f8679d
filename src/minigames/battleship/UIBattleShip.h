// The battle-ship window: the board of ten by ten cells, the shots, hits, hit rate and ship cells left, a button that
// starts a game, and the win panel that claims the prize and deals a new board. The game is the client's alone; the
// server hears only the claim. Opening the window starts nothing, and closing it keeps the game as it stands.
#pragma once

#include <vector>

#include "minigames/battleship/BattleShipBoard.h"
#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Button;
class Image;
class Text;
class UIBattleShip;

// One cell of the board; its button fires at it.
class BattleShipSlot : public Component {
public:
    Ref<Image> image;
    Ref<Button> button;
    Ref<UIBattleShip> owner;
    int index = 0;

    void Describe(Fields& f) override;

    void Fire();
};

class UIBattleShip : public Component {
public:
    Ref<Object> panel;
    Ref<Object> panelWin;
    Ref<Object> grid;  // the cells are made under it, row by row
    Prefab<> cellPrefab;
    Ref<Text> textCount;
    Ref<Text> textHit;
    Ref<Text> textHitRate;
    Ref<Text> textRemain;
    Ref<Text> textPrize;  // on the win panel: what the shots earned
    Color emptyColor{0.85f, 0.9f, 0.95f, 1};
    Color hitColor{0.8f, 0.3f, 0.25f, 1};
    Color missColor{0.45f, 0.55f, 0.65f, 1};

    BattleShipBoard board;
    std::vector<Ref<BattleShipSlot>> map;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIBattleShip* singleton(World& world);

    void Show();
    void Hide();
    void StartGame();
    // The win panel's button: claims the tier that the shots earned, if any, and deals a new board.
    void WinGame();
    void Fire(int index);

private:
    void Refresh();
};

}  // namespace qinglan
