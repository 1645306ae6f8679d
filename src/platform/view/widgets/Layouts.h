// Places the children of a box: in a row, a column or a grid, with padding and spacing. A group that fits its content
// grows its own box to hold them, as the list inside a scroll view must. Children that are inactive take no place.
#pragma once

#include <array>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/view/widgets/DrawList.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {

class RectTransform;

class LayoutGroup : public Component {
public:
    Borders padding;  // canvas units
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;  // along the group's direction
    bool expandChildren = false;  // across it: children take the group's full width (height)

    void Describe(Fields& f) override;

    // Sets the children's boxes within `rect`, and returns the box the group wants for itself.
    virtual Bounds Arrange(RectTransform& self, const Bounds& rect) = 0;
};

class RowLayout : public LayoutGroup {
public:
    Bounds Arrange(RectTransform& self, const Bounds& rect) override;
};

class ColumnLayout : public LayoutGroup {
public:
    Bounds Arrange(RectTransform& self, const Bounds& rect) override;
};

class GridLayout : public LayoutGroup {
public:
    Vec2 cellSize{64, 64};
    int columns = 0;  // 0: as many as fit the width

    void Describe(Fields& f) override;
    Bounds Arrange(RectTransform& self, const Bounds& rect) override;
};

// A child that asks its group for a size other than its own box's.
class LayoutElement : public Component {
public:
    float preferredWidth = -1;  // -1: its box's width
    float preferredHeight = -1;  // -1: its box's height, or its text's height when it has a Text
    bool ignoreLayout = false;

    void Describe(Fields& f) override;
};

}  // namespace qinglan
