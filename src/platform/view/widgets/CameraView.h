// A box on the screen that shows what a second camera sees, such as the minimap.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/view/widgets/Graphic.h"

namespace qinglan {

class Camera;

class CameraView : public Graphic {
public:
    Ref<Camera> camera;

    void Describe(Fields& f) override;
    void Paint(DrawList& list, const Bounds& box, float scale, Color tint) const override;
};

}  // namespace qinglan
