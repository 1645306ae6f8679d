/*
 * Runs a spin from the ticket check to the announced prize. Spin draws the piece before the disc
 * moves and hands the tween two callbacks: Tick for the sound along the way and Land for the end,
 * which claims the piece. Update then watches the bag each frame and shows the prize once the
 * ticket count has dropped below the one noted at the claim. While _isSpinning is set, a second
 * spin and closing the window are both refused.
 */
#include "minigames/wheel/PickerWheel.h"

#include <cmath>

#include <fmt/format.h>

#include "core/entity/Player.h"
#include "items/Item.h"
#include "items/PlayerInventory.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Tween.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {
namespace {

// Full turns for each second of the spin, so that a longer spin is a faster one too.
constexpr float degreesPerSecond = 720;

}  // namespace

void PickerWheel::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("closeBtn", closeBtn);
    f.value("spinButton", spinButton);
    f.value("wheelCircle", wheelCircle);
    f.value("ticketText", ticketText);
    f.value("resultText", resultText);
    f.value("audioSource", audioSource);
    f.value("tickAudioClip", tickAudioClip);
    f.value("volume", volume);
    f.value("spinDuration", spinDuration);
    f.listener("Show", &PickerWheel::Show);
    f.listener("Remove", &PickerWheel::Remove);
    f.listener("Spin", &PickerWheel::Spin);
}

void PickerWheel::Awake() {
    world().Singleton<PickerWheel>() = this;
}

// The handlers hold a Ref and test it, so a click that outlives the wheel does nothing. The disc
// gets its Tween here if it has none, and Spin refuses to run without one.
void PickerWheel::Start() {
    if (closeBtn)
        closeBtn->onClick.SetListener([wheel = Ref<PickerWheel>(this)] {
            if (wheel) wheel->Remove();
        });
    if (spinButton)
        spinButton->onClick.SetListener([wheel = Ref<PickerWheel>(this)] {
            if (wheel) wheel->Spin();
        });
    if (audioSource) {
        audioSource->clip = tickAudioClip;
        audioSource->volume = volume;
    }
    if (wheelCircle && !wheelCircle->Get<Tween>()) wheelCircle->Add<Tween>();
}

void PickerWheel::OnDestroy() {
    ReleaseSingleton(*this);
}

PickerWheel* PickerWheel::singleton(World& world) {
    return world.Singleton<PickerWheel>().get();
}

const PickerWheelTable* PickerWheel::table() const {
    return PickerWheelTable::singleton(world());
}

void PickerWheel::Show() {
    if (panel && !panel->activeSelf()) panel->SetActive(true);
}

void PickerWheel::Remove() {
    if (_isSpinning) return;
    if (panel && panel->activeSelf()) panel->SetActive(false);
}

// The slot must be free before the ticket is spent: a full bag whose last slot holds a single
// ticket is refused, even though paying would empty that slot.
bool PickerWheel::CanSpin() const {
    const PickerWheelTable* wheel = table();
    const Ref<Player> player = Player::localPlayer(world());
    if (!wheel || !wheel->pickerItem || !player || !player->inventory) return false;
    return player->inventory->Count(Item(*wheel->pickerItem)) >= 1 && player->inventory->SlotsFree() >= 1;
}

void PickerWheel::Spin() {
    const PickerWheelTable* wheel = table();
    Tween* turn = wheelCircle ? wheelCircle->Get<Tween>() : nullptr;
    if (_isSpinning || !wheel || !turn || !CanSpin()) return;
    _isSpinning = true;
    // A prize still waiting to be announced is dropped here, or Update could show the last spin's
    // result while the disc turns again.
    if (resultText) resultText->text.clear();
    _claimedPrize.clear();

    const int piece = wheel->DrawPiece(rand);
    const float stop = wheel->StopAngle(rand, piece);
    // From where the last spin left it, within one turn, so that every spin turns as far.
    wheelCircle->SetLocalRotation(std::fmod(wheelCircle->localRotation(), 360.0f));
    // Both angles start equal, so the first Tick measures no movement left over from the last
    // spin.
    _prevAngle = _currentAngle = wheelCircle->localRotation();
    _isIndicatorOnTheLine = false;
    const auto seconds = static_cast<float>(spinDuration);
    // The added turns must be whole ones for the disc to rest at the stop angle. 720 degrees times
    // a whole number of seconds always is: 8 seconds give 5760 degrees, or 16 turns.
    turn->RotateTo(
        stop + degreesPerSecond * seconds, seconds, [this](float angle) { Tick(angle); },
        [this, piece] { Land(piece); });
}

// The flag flips each time the disc has moved at least half a piece, and the sound plays on every
// second flip. With 8 pieces of 45 degrees, the flip at about 22.5 is silent and the one at about
// 45 ticks. The new angle is stored last, so it is compared on the next call.
void PickerWheel::Tick(float angle) {
    const PickerWheelTable* wheel = table();
    if (!wheel) return;
    if (std::abs(_prevAngle - _currentAngle) >= wheel->halfPieceAngle()) {
        if (_isIndicatorOnTheLine && audioSource) audioSource->PlayOneShot(tickAudioClip);
        _isIndicatorOnTheLine = !_isIndicatorOnTheLine;
        _prevAngle = _currentAngle;
    }
    _currentAngle = angle;
}

void PickerWheel::Land(int piece) {
    // Cleared before the table is looked up, so the window can be closed again even if there is
    // nothing to claim.
    _isSpinning = false;
    const PickerWheelTable* wheel = table();
    if (wheel && wheel->Has(piece)) ClaimPrize(wheel->wheelPieces[static_cast<size_t>(piece)]);
}

void PickerWheel::ClaimPrize(const WheelPiece& piece) {
    const Ref<Player> player = Player::localPlayer(world());
    auto* claims = player ? player->object().Get<PlayerBattleShip>() : nullptr;
    const PickerWheelTable* wheel = table();
    if (!claims || !player->inventory || !wheel || !wheel->pickerItem) return;
    _claimedPrize =
        piece.itemSlot.item ? fmt::format("获得 {} ×{}", piece.itemSlot.item->itemName, piece.itemSlot.amount) : "";
    // Counted before the command goes out, so that the number still includes the ticket this spin
    // costs.
    _ticketsAtClaim = player->inventory->Count(Item(*wheel->pickerItem));
    claims->CmdAddAward_PickerWheel(piece.Index);
}

// Without a local player the window closes by itself, though not in the middle of a spin. Past
// this check the player is known to exist, which the code below relies on.
void PickerWheel::Update() {
    if (!Player::localPlayer(world())) {
        if (!_isSpinning && panel && panel->activeSelf()) panel->SetActive(false);
        return;
    }
    if (!panel || !panel->activeSelf()) return;
    if (spinButton) spinButton->interactable = !_isSpinning && CanSpin();
    if (closeBtn) closeBtn->interactable = !_isSpinning;
    const PickerWheelTable* wheel = table();
    const Ref<Player> player = Player::localPlayer(world());
    if (ticketText && wheel && wheel->pickerItem && player->inventory) {
        const Item ticket(*wheel->pickerItem);
        const std::string shown = fmt::format("{}：{}", wheel->pickerItem->itemName, player->inventory->Count(ticket));
        // The text is assigned only when it differs, as this runs every frame.
        if (ticketText->text != shown) ticketText->text = shown;
    }
    ShowPrizeOnceTaken(*player);
}

// With 3 tickets at the claim, the prize waits until 2 are left. Taking the text out with exchange
// empties _claimedPrize, so later frames return at the first check.
void PickerWheel::ShowPrizeOnceTaken(Player& player) {
    const PickerWheelTable* wheel = table();
    if (_claimedPrize.empty() || !wheel || !wheel->pickerItem || !player.inventory) return;
    if (player.inventory->Count(Item(*wheel->pickerItem)) >= _ticketsAtClaim) return;
    if (resultText) resultText->text = std::exchange(_claimedPrize, "");
}

}  // namespace qinglan
