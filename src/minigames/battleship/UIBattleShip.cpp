/*
 * Shows one BattleShipBoard as a grid of buttons and turns clicks into shots. Awake builds the
 * cells and ties each button, through its slot, to UIBattleShip::Fire, which changes the board and
 * draws nothing. Update then copies the board into texts, colours and buttons while the panel is
 * active. WinGame ends a won game by sending its tier to PlayerBattleShip, and deals again.
 */
#include "minigames/battleship/UIBattleShip.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "core/entity/Player.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {
namespace {

// Refresh calls this on every update, so the label is written only when its text differs.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void ShowObject(const Ref<Object>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void BattleShipSlot::Describe(Fields& f) {
    f.value("image", image);
    f.value("button", button);
}

void BattleShipSlot::Fire() {
    if (owner) owner->Fire(index);
}

void UIBattleShip::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("panelWin", panelWin);
    f.value("grid", grid);
    f.value("cellPrefab", cellPrefab);
    f.value("textCount", textCount);
    f.value("textHit", textHit);
    f.value("textHitRate", textHitRate);
    f.value("textRemain", textRemain);
    f.value("textPrize", textPrize);
    f.value("emptyColor", emptyColor);
    f.value("hitColor", hitColor);
    f.value("missColor", missColor);
    f.listener("StartGame", &UIBattleShip::StartGame);
    f.listener("WinGame", &UIBattleShip::WinGame);
    f.listener("Hide", &UIBattleShip::Hide);
}

void UIBattleShip::Awake() {
    ClaimSingleton(*this);
    if (!grid) return;
    for (int i = 0; i < BattleShipBoard::size * BattleShipBoard::size; ++i) {
        Object& cell = world().Instantiate(cellPrefab, grid.get());
        auto* slot = cell.Get<BattleShipSlot>();
        if (!slot) continue;
        slot->owner = this;
        // The slot carries its own board index, because map leaves out cells without a slot
        // component and its positions may then not match the board's.
        slot->index = i;
        if (Button* button = slot->button.get()) {
            const Ref<BattleShipSlot> fired{slot};
            button->onClick.SetListener([fired] {
                if (fired) fired->Fire();
            });
        }
        map.emplace_back(slot);
    }
}

void UIBattleShip::OnDestroy() {
    ReleaseSingleton(*this);
}

UIBattleShip* UIBattleShip::singleton(World& world) {
    return world.Singleton<UIBattleShip>().get();
}

void UIBattleShip::Show() {
    ShowObject(panel, true);
}

void UIBattleShip::Hide() {
    ShowObject(panel, false);
}

void UIBattleShip::StartGame() {
    board.StartGame(world().random());
}

void UIBattleShip::Fire(int index) {
    // Before the first StartGame the board holds no ships and is not won either, so the ship count
    // is what refuses the shot. After a win, further shots would raise count and could lower the
    // tier.
    if (board.ShipCells() == 0 || board.IsWon()) return;
    board.Fire(index);
}

void UIBattleShip::WinGame() {
    ShowObject(panelWin, false);
    board.Recount();
    const Ref<Player> player = Player::localPlayer(world());
    // Without a win, or with one in more than 75 shots, no claim is sent, yet a new board is still
    // dealt.
    if (board.IsWon() && player) {
        if (const std::optional<int> tier = BattleShipBoard::Tier(board.count)) {
            if (auto* claims = player->object().Get<PlayerBattleShip>()) claims->CmdAddAward_BattleShip(*tier);
        }
    }
    // Comes last, since dealing sets count and hit back to 0 and the claim above needs them.
    StartGame();
}

void UIBattleShip::Update() {
    // Losing the local player hides the window but leaves the board as it stands.
    if (!Player::localPlayer(world())) return Hide();
    if (!panel || !panel->activeSelf()) return;
    Refresh();
}

void UIBattleShip::Refresh() {
    SetText(textCount, std::to_string(board.count));
    SetText(textHit, std::to_string(board.hit));
    SetText(textHitRate, board.HitRate());
    SetText(textRemain, std::to_string(BattleShipBoard::shipCells - board.hit));
    ShowObject(panelWin, board.IsWon());
    if (board.IsWon()) {
        // Tier 4 is the first prize, tier 0 the fifth.
        constexpr std::array<const char*, 5> places{"五", "四", "三", "二", "一"};
        const std::optional<int> tier = BattleShipBoard::Tier(board.count);
        // Tier returns 0 to 4, which fits the five places: 58 shots give tier 3, shown as "二".
        SetText(textPrize,
                tier ? fmt::format("{}炮全部击沉，可领{}等奖", board.count, places.at(static_cast<size_t>(*tier)))
                     : fmt::format("{}炮全部击沉，超过{}炮没有奖励", board.count, BattleShipBoard::maxShots));
    }
    // A board without ships has not been dealt yet, so its buttons stay off.
    const bool playing = board.ShipCells() > 0 && !board.IsWon();
    for (const Ref<BattleShipSlot>& slot : map) {
        if (!slot) continue;
        const BattleShipCell& cell = board.cells[static_cast<size_t>(slot->index)];
        if (Image* image = slot->image.get())
            image->color = !cell.fire ? emptyColor : cell.empty ? missColor : hitColor;
        if (Button* button = slot->button.get()) button->interactable = playing && !cell.fire;
    }
}

}  // namespace qinglan
