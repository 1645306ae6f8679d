// The face of the prize wheel: a coloured slice for each piece with its prize's icon, name and amount, and the
// dividers between them, all turned by the rotation of the object it is on. The names stay upright as the disc
// turns, so that they can be read while it slows.
#pragma once

#include <vector>

#include "platform/base/Color.h"
#include "platform/view/Sprite.h"
#include "platform/view/widgets/Graphic.h"

namespace qinglan {

class WheelDisc : public Graphic {
public:
    Sprite slice;  // a round picture, cut into each piece's share
    std::vector<Color> colors;  // of the slices in turn
    Color lineColor{1, 1, 1, 1};
    Color labelColor{0.23f, 0.16f, 0.1f, 1};
    float labelSize = 14;  // canvas units
    float iconSize = 0.26f;  // of the radius, twice over
    float iconRadius = 0.7f;  // where the icons stand, as a part of the radius
    float labelRadius = 0.42f;

    void Describe(Fields& f) override;
    void Paint(DrawList& list, const Bounds& box, float scale, Color tint) const override;
};

}  // namespace qinglan
