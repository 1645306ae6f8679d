// An image cut into a grid of equal, named cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Asset.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class SpriteSheet : public Asset {
public:
    std::string image;
    int columns = 1;
    int rows = 1;
    std::vector<std::string> cells;  // row by row from the top left; ~ skips one
    Vec2 size{1, 1};  // of one cell, in world units
    Vec2 pivot{0.5f, 0.5f};  // the point that lies on the object's position; [0, 0] is a cell's bottom left

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    bool IsReadFirst() const override { return true; }

    // Empty when there is no such cell.
    Sprite Find(std::string_view cellName) const;

    // Where a cell lies, in fractions of the image from its top left.
    Bounds AreaOf(int cell) const;
};

}  // namespace qinglan
