// The small controls of the heads-up display: the time a message takes to the server and back, the minimap's zoom
// and its transfer window, the way back to life while dead, and the button that frees a stuck character.
#pragma once

#include "platform/base/Color.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/CameraView.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIPanel.h"

namespace qinglan {

// The latency and the minimap belong to play: like the rest of the display they hide without a local player.
class UILatency : public UIPanel {
public:
    Ref<Text> latencyText;
    float goodThreshold = 0.3f;  // seconds
    float okayThreshold = 2;
    Color goodColor{0, 1, 0, 1};
    Color okayColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    Color badColor{1, 0, 0, 1};

    void Describe(Fields& f) override;

    Color ColorFor(double roundTrip) const;
    // "42ms": the trip in whole milliseconds, halves to the even neighbour.
    static std::string TextFor(double roundTrip);

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;
};

class UIMinimap : public UIPanel {
public:
    float zoomMin = 5;
    float zoomMax = 50;
    float zoomStepSize = 5;
    Ref<Button> plusButton;
    Ref<Button> minusButton;
    Ref<Camera> minimapCamera;  // the camera tagged "MinimapCamera" unless content names one
    Ref<CameraView> mapView;  // where the minimap camera's picture is shown
    Ref<Button> transferButton;
    Ref<Object> transferPanel;

    void Describe(Fields& f) override;
    void Start() override;

    void ZoomIn();
    void ZoomOut();

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player&) override {}
};

class UIRespawn : public Component {
public:
    Ref<Object> panel;
    Ref<Button> button;

    void Describe(Fields& f) override;
    void Update() override;
};

class PlayerReset : public Component {
public:
    Ref<Button> resetButton;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
