// The prize wheel's window. A spin needs a ticket in the bag, outside any reserved slot, and a free bag slot; it draws
// the prize by the pieces' chances, turns the disc for a few seconds so that the drawn piece comes to rest under the
// pointer, ticking once for every piece that passes, and then claims the piece from the server, which takes the
// ticket. The window cannot be closed while the disc turns.
#pragma once

#include <string>

#include "platform/base/Random.h"
#include "platform/scene/Component.h"
#include "platform/view/Sound.h"

namespace qinglan {

class AudioSource;
class Button;
class Player;
class Text;
class PickerWheelTable;
class Tween;
struct WheelPiece;

class PickerWheel : public Component {
public:
    Ref<Object> panel;
    Ref<Button> closeBtn;
    Ref<Button> spinButton;
    Ref<Object> wheelCircle;  // the turning disc, which carries the drawing of the pieces
    Ref<Text> ticketText;  // the tickets in the bag
    Ref<Text> resultText;  // the prize of the last spin
    Ref<AudioSource> audioSource;
    AudioClip tickAudioClip;
    float volume = 0.5f;
    int32_t spinDuration = 8;  // seconds

    Random rand;  // the wheel's own draws, apart from the world's

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The wheel made last.
    static PickerWheel* singleton(World& world);

    void Show();
    // Closes the window, unless the disc is turning.
    void Remove();
    void Spin();
    bool IsSpinning() const { return _isSpinning; }
    // Whether the local player could spin now: a ticket and a free bag slot.
    bool CanSpin() const;

private:
    const PickerWheelTable* table() const;
    void Tick(float angle);
    void Land(int piece);
    void ShowPrizeOnceTaken(Player& player);
    // Claims the piece from the server; what it holds is shown once the server has taken the ticket.
    void ClaimPrize(const WheelPiece& piece);

    bool _isSpinning = false;
    float _prevAngle = 0;
    float _currentAngle = 0;
    bool _isIndicatorOnTheLine = false;
    // The prize claimed last, and the tickets held when it was claimed: the server says nothing of a refusal, so
    // the prize is announced only once a ticket has gone from the bag.
    std::string _claimedPrize;
    int _ticketsAtClaim = 0;
};

}  // namespace qinglan
