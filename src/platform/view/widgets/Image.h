// A picture in a box: stretched, nine-sliced (a frame whose corners keep their size), or partly filled (a bar, or a
// cooldown that drains round the clock).
#pragma once

#include <array>

#include "platform/base/Names.h"
#include "platform/view/Sprite.h"
#include "platform/view/widgets/DrawList.h"
#include "platform/view/widgets/Graphic.h"

namespace qinglan {

enum class ImageType { Simple, Sliced, Filled };

constexpr auto NamesOf(ImageType) {
    return std::array{Named{ImageType::Simple, "Simple"}, Named{ImageType::Sliced, "Sliced"},
                      Named{ImageType::Filled, "Filled"}};
}
constexpr auto NamesOf(FillMethod) {
    return std::array{Named{FillMethod::Horizontal, "Horizontal"}, Named{FillMethod::Vertical, "Vertical"},
                      Named{FillMethod::Radial360, "Radial360"}};
}

class Image : public Graphic {
public:
    Sprite sprite;  // none: a plain box of `color`
    ImageType type = ImageType::Simple;
    Borders slice;  // canvas units
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool preserveAspect = false;

    void Describe(Fields& f) override;
    void Paint(DrawList& list, const Bounds& box, float scale, Color tint) const override;
};

}  // namespace qinglan
