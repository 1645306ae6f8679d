/*
 * Paints the background, then the world as `camera` sees it, clipped to the box.
 */
#include "platform/view/widgets/CameraView.h"

#include "platform/scene/Fields.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/DrawList.h"
#include "platform/view/widgets/Painter.h"

namespace qinglan {

void CameraView::Describe(Fields& f) {
    Graphic::Describe(f);
    f.value("camera", camera);
}

void CameraView::Paint(DrawList& list, const Bounds& box, float, Color tint) const {
    if (color.a > 0) list.Add(DrawRect{box, color * tint});
    // Leaving before the clip is pushed keeps PushClip and PopClip paired; only the background
    // shows then.
    if (!camera || !camera->isRunning()) return;
    list.Add(PushClip{box});
    Painter::PaintWorld(world(), list, {camera->position(), camera->size}, box);
    list.Add(PopClip{});
}

}  // namespace qinglan
