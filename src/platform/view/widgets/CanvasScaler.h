// The root of a tree of widgets. On the screen, its box is the screen scaled to a reference resolution, so that a
// layout made for 1280 x 720 fills a phone or a monitor alike; in the world (a bubble over a head) it is a box of
// `worldSize` world units at its object's place, drawn behind screen canvases.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Component.h"

namespace qinglan {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height, between them a blend of both
    // Scales by the tighter of the two axes instead, so the canvas is never smaller than the reference on either:
    // a layout that fits 1280 x 720 then fits a wide phone and a 4:3 screen without its corners meeting.
    bool expand = false;
    int sortingOrder = 0;  // higher is drawn above, and takes the pointer first
    bool worldSpace = false;
    Vec2 worldSize{2, 1};  // world units, for a canvas in the world

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float scaleFactor() const { return _scaleFactor; }  // screen pixels per canvas unit
    Vec2 canvasSize() const { return _canvasSize; }
    Vec2 screenOrigin() const { return _screenOrigin; }

    // Running canvases, lowest first: the order they are drawn in.
    static std::vector<CanvasScaler*> All(World& world);

    // Lays out every running canvas for the screen as it is now.
    static void LayOutAll(World& world);
    // Lays out the running canvas that holds the widget, for one that must measure its content before the frame is
    // painted; the other canvases wait for the painting's layout.
    static void LayOutCanvasOf(const Object& widget);

private:
    static CanvasScaler* OutermostFrom(const Object* at, CanvasScaler* inner);
    void LayOut();

    float _scaleFactor = 1;
    Vec2 _canvasSize{1280, 720};
    Vec2 _screenOrigin{};
};

}  // namespace qinglan
