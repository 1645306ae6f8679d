/*
 * Drives four independent controls that share no state with each other. UILatency repaints
 * whenever its panel refreshes. UIMinimap attaches its listeners once in Start and from then on
 * reacts to clicks. UIRespawn and PlayerReset look up the local player on every update, and bind
 * their button to a command on that player.
 */
#include "ui/hud/HudControls.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "platform/base/Numbers.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UILatency::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("latencyText", latencyText);
    f.value("goodThreshold", goodThreshold);
    f.value("okayThreshold", okayThreshold);
    f.value("goodColor", goodColor);
    f.value("okayColor", okayColor);
    f.value("badColor", badColor);
}

// Both limits belong to the better colour: with the defaults, exactly 2 s still gives okayColor
// and 2.1 s gives badColor.
Color UILatency::ColorFor(double roundTrip) const {
    if (roundTrip <= goodThreshold) return goodColor;
    return roundTrip <= okayThreshold ? okayColor : badColor;
}

// A trip of 0.0425 s is 42.5 ms and reads "42ms", while 0.0435 s is 43.5 ms and reads "44ms".
// Narrowing to float first brings a product that is a hair off the half back onto it.
std::string UILatency::TextFor(double roundTrip) {
    return std::to_string(RoundHalfEven(static_cast<float>(roundTrip * 1000))) + "ms";
}

void UILatency::Refresh(Player&) {
    if (!latencyText) return;
    const double roundTrip = Network::Of(world()).client.roundTripTime();
    latencyText->color = ColorFor(roundTrip);
    SetText(latencyText, TextFor(roundTrip));
}

void UIMinimap::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("zoomMin", zoomMin);
    f.value("zoomMax", zoomMax);
    f.value("zoomStepSize", zoomStepSize);
    f.value("plusButton", plusButton);
    f.value("minusButton", minusButton);
    f.value("minimapCamera", minimapCamera);
    f.value("mapView", mapView);
    f.value("transferButton", transferButton);
    f.value("transferPanel", transferPanel);
}

void UIMinimap::Start() {
    if (!minimapCamera) {
        if (Object* camera = world().FindWithTag("MinimapCamera")) minimapCamera = camera->Get<Camera>();
    }
    // Has to follow the lookup above, or the view would be given an empty camera. A camera already
    // set on the view is kept.
    if (mapView && !mapView->camera) mapView->camera = minimapCamera;
    if (plusButton) plusButton->onClick.AddListener(*this, &UIMinimap::ZoomIn);
    if (minusButton) minusButton->onClick.AddListener(*this, &UIMinimap::ZoomOut);
    if (transferButton) {
        transferButton->onClick.AddListener(*this, [this] {
            if (transferPanel) transferPanel->SetActive(!transferPanel->activeSelf());
        });
    }
}

void UIMinimap::ZoomIn() {
    // A smaller size is a closer view. The clamp lets the last step fall short: with the defaults,
    // size 7 goes to 5, not to 2.
    if (minimapCamera) minimapCamera->size = std::max(minimapCamera->size - zoomStepSize, zoomMin);
}

void UIMinimap::ZoomOut() {
    // The same at the far end: with the defaults, 48 goes to 50, not to 53.
    if (minimapCamera) minimapCamera->size = std::min(minimapCamera->size + zoomStepSize, zoomMax);
}

void UIRespawn::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("button", button);
}

void UIRespawn::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    // A player without a health component counts as alive, so the panel stays hidden.
    const bool dead = player && player->health && player->health->current() == 0;
    ShowObject(panel, dead);
    if (dead && button)
        button->onClick.SetListener([player] {
            if (player) player->CmdRespawn();
        });
}

void PlayerReset::Describe(Fields& f) {
    f.value("resetButton", resetButton);
}

void PlayerReset::Update() {
    if (!resetButton) return;
    const Ref<Player> player = Player::localPlayer(world());
    ShowObject(Ref<Object>{&resetButton->object()}, player.get() != nullptr);
    // Without a local player the listener is dropped too, so the hidden button does not keep one
    // bound to an earlier player.
    if (!player) return resetButton->onClick.RemoveListeners();
    resetButton->onClick.SetListener([player] {
        if (player) player->CmdStun();
    });
}

}  // namespace qinglan
