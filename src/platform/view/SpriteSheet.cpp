/*
 * Reads a sheet's grid and cell names from content, checks them, and turns a name into a cell
 * number with Find and a number into its part of the image with AreaOf. These two count on the
 * checks: names that are unique, and a grid of at least 1 by 1.
 */
#include "platform/view/SpriteSheet.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace qinglan {

void SpriteSheet::Describe(Fields& f) {
    f.required("image", image);
    f.value("columns", columns);
    f.value("rows", rows);
    f.required("cells", cells);
    f.value("size", size);
    f.value("pivot", pivot);
}

void SpriteSheet::OnValidate(Validation& check) {
    if (!check.content().FindFile(image))
        check.Fail(fmt::format("'image' is '{}', expected the path of a picture", image));
    if (size.x <= 0 || size.y <= 0) check.Fail("'size' is empty, expected a width and a height above 0");
    if (columns < 1 || rows < 1 || std::ssize(cells) > int64_t{columns} * rows) {
        check.Fail(fmt::format("the grid is {} by {}, expected room for {} cells", columns, rows, cells.size()));
    }
    for (const std::string& cell : cells) {
        // Empty names are skipped cells, so they may repeat.
        if (cell.empty() || std::ranges::count(cells, cell) == 1) continue;
        return check.Fail(fmt::format("a second cell named '{}', expected a name of its own", cell));
    }
}

Sprite SpriteSheet::Find(std::string_view cellName) const {
    const auto found = std::ranges::find(cells, cellName);
    if (cellName.empty() || found == cells.end()) return {};
    return {*this, static_cast<int>(found - cells.begin())};
}

Bounds SpriteSheet::AreaOf(int cell) const {
    const Vec2 grid{columns, rows};
    // Cell 5 of a 4 by 2 grid is column 1, row 1: from (0.25, 0.5) to (0.5, 1).
    const Vec2 corner{cell % columns, cell / columns};
    return {corner / grid, (corner + 1.0f) / grid};
}

}  // namespace qinglan
