/*
 * Turns an image's settings into at most one draw command: a plain rectangle without a sprite,
 * else the picture with its slice or fill.
 */
#include "platform/view/widgets/Image.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace qinglan {

void Image::Describe(Fields& f) {
    Graphic::Describe(f);
    f.value("sprite", sprite);
    f.value("type", type);
    f.value("slice", slice);
    f.value("fillMethod", fillMethod);
    f.value("fillAmount", fillAmount);
    f.value("preserveAspect", preserveAspect);
}

void Image::Paint(DrawList& list, const Bounds& box, float scale, Color tint) const {
    const Color shown = color * tint;
    if (shown.a <= 0) return;
    if (type == ImageType::Filled && fillAmount <= 0) return;
    if (!sprite) {
        // The amount is above 0 here; 1 or more falls through to the whole rectangle.
        if (type == ImageType::Filled && fillAmount < 1) {
            // A plain bar still shows only its part; a plain round fill needs a picture to cut.
            list.Add(DrawPicture{.box = box, .color = shown, .fill = fillAmount, .fillMethod = fillMethod});
            return;
        }
        list.Add(DrawRect{box, shown});
        return;
    }
    DrawPicture picture{.sprite = sprite, .box = box, .color = shown};
    if (type == ImageType::Sliced) {
        // Canvas units become screen pixels: a border of 12 at scale 1.5 is drawn 18 wide.
        picture.slice = {slice.left * scale, slice.top * scale, slice.right * scale, slice.bottom * scale};
        picture.sliceScale = scale;
    }
    if (type == ImageType::Filled) {
        // An amount above 1 counts as full.
        picture.fill = std::clamp(fillAmount, 0.0f, 1.0f);
        picture.fillMethod = fillMethod;
    }
    list.Add(picture);
}

}  // namespace qinglan
