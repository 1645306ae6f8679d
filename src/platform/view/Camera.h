// An upright, orthographic view of the world, centred on its object, and the screen that it fills.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

// Screen points are pixels from the top left, Y downward.
struct Screen {
    static Screen& Of(World& world);

    Vec2 size{1280, 720};
};

class Camera : public Component {
public:
    float size = 5;  // half the height of the view, in world units
    bool isMain = false;

    // Among the running cameras; none on a dedicated server.
    static Ref<Camera> main(World& world);

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 ScreenToWorld(Vec2 point) const;
    Vec2 WorldToScreen(Vec2 point) const;

private:
    Vec2 pixelsPerUnit() const;
};

}  // namespace qinglan
