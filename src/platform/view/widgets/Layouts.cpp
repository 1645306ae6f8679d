/*
 * Measures the children of a group, sets the rect of each, and returns the rect the group itself
 * ends up with. Rows and columns share ArrangeLine, which gets its sizes from ChildrenOf and
 * SizeOf; a grid gives its children one common cell size and measures none of them. Measuring can
 * recurse, since SizeOf calls Arrange on a child group that fits its content. A fitting group must
 * be resized before its children are placed, because their positions start from the new rect.
 */
#include "platform/view/widgets/Layouts.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {
namespace {

struct Child {
    RectTransform* box;
    Vec2 size;
};

// The size a child asks for. `across` is the room the group gives it on the other axis, for text that wraps.
Vec2 SizeOf(RectTransform& box, const Bounds& parent, bool fitting, float width) {
    Vec2 size = box.RectWithin(parent).size();
    const Object& object = box.object();
    const LayoutElement* element = object.Get<LayoutElement>();
    const Text* text = object.Get<Text>();
    if (element && element->enabled()) {
        if (element->preferredWidth >= 0) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0) {
            size.y = element->preferredHeight;
        } else if (text) {
            // The height depends on where lines wrap, so text is measured at the width it will be
            // given, or at its own when the group passes 0.
            size.y = text->PreferredSize(width > 0 ? width : size.x).y;
        }
    } else if (fitting && text && text->enabled()) {
        size.y = text->PreferredSize(width > 0 ? width : size.x).y;
    }
    // A child that fits its own content asks for what that content needs.
    if (LayoutGroup* group = object.Get<LayoutGroup>(); group && group->enabled() && group->fitContent) {
        // The probe can sit at the origin because only the size of the answer is used. Arrange
        // still sets the rects of the nested children on the way.
        const Bounds probe = Bounds{{0, 0}, {width > 0 ? width : size.x, size.y}};
        size = group->Arrange(box, probe).size();
    }
    return size;
}

std::vector<Child> ChildrenOf(RectTransform& self, const Bounds& parent, bool fitting, float width) {
    std::vector<Child> children;
    for (Object* child : self.object().children()) {
        RectTransform* box = child->Get<RectTransform>();
        const LayoutElement* element = child->Get<LayoutElement>();
        if (!box || !child->activeSelf() || (element && element->enabled() && element->ignoreLayout)) continue;
        children.push_back({box, SizeOf(*box, parent, fitting, width)});
    }
    return children;
}

// The part of the free room that goes before the content: 0, 0.5 or 1. Anchors must be numbered
// row by row, three to a row: index 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
float Share(TextAnchor anchor, bool horizontal) {
    const int index = static_cast<int>(anchor);
    return static_cast<float>(horizontal ? index % 3 : index / 3) * 0.5f;
}

// Rows and columns are one rule on two axes: `along` is 0 for a row, 1 for a column.
Bounds ArrangeLine(LayoutGroup& group, RectTransform& self, const Bounds& rect, int along) {
    const int across = 1 - along;
    const Vec2 padLow{group.padding.left, group.padding.top};
    const Vec2 padHigh{group.padding.right, group.padding.bottom};
    const Vec2 inner = rect.size() - padLow - padHigh;
    const bool expand = group.expandChildren;
    // Only an expanding column knows its children's width beforehand.
    const float width = along == 1 && expand ? inner.x : 0;
    std::vector<Child> children = ChildrenOf(self, rect, group.fitContent, width);

    float total = 0;
    for (const Child& child : children) total += child.size[along];
    // The count is unsigned, so for an empty group 0 - 1 would wrap to a huge number.
    if (!children.empty()) total += group.spacing * static_cast<float>(children.size() - 1);

    Bounds own = rect;
    if (group.fitContent) {
        // It grows from its pivot's side, so a list anchored at the top grows downward.
        const float wanted = total + padLow[along] + padHigh[along];
        const float pivot = self.pivot[along];
        // The pivot's point stays put: a rect from 0 to 100 that wants 300 becomes 0 to 300 with
        // pivot 0, and -100 to 200 with pivot 0.5.
        const float fixedPoint = rect.min[along] + rect.size()[along] * pivot;
        own.min[along] = fixedPoint - wanted * pivot;
        own.max[along] = own.min[along] + wanted;
    }
    const Vec2 room = own.size() - padLow - padHigh;
    // A fitting group has no slack along its axis. Otherwise a room of 200 and a total of 140,
    // centred, start 30 in.
    float pen = own.min[along] + padLow[along] +
                (group.fitContent ? 0 : (room[along] - total) * Share(group.childAlignment, along == 0));
    for (Child& child : children) {
        Vec2 size = child.size;
        // Overrides even a preferred size, and leaves the alignment below no slack on this axis.
        if (expand) size[across] = room[across];
        Vec2 min;
        min[along] = pen;
        min[across] =
            own.min[across] + padLow[across] + (room[across] - size[across]) * Share(group.childAlignment, across == 0);
        child.box->SetRect({min, min + size});
        pen += size[along] + group.spacing;
    }
    return own;
}

}  // namespace

void LayoutGroup::Describe(Fields& f) {
    f.value("padding", padding);
    f.value("spacing", spacing);
    f.value("childAlignment", childAlignment);
    f.value("fitContent", fitContent);
    f.value("expandChildren", expandChildren);
}

Bounds RowLayout::Arrange(RectTransform& self, const Bounds& rect) {
    return ArrangeLine(*this, self, rect, 0);
}

Bounds ColumnLayout::Arrange(RectTransform& self, const Bounds& rect) {
    return ArrangeLine(*this, self, rect, 1);
}

void GridLayout::Describe(Fields& f) {
    LayoutGroup::Describe(f);
    f.value("cellSize", cellSize);
    f.value("columns", columns);
}

Bounds GridLayout::Arrange(RectTransform& self, const Bounds& rect) {
    std::vector<RectTransform*> children;
    for (Object* child : self.object().children()) {
        RectTransform* box = child->Get<RectTransform>();
        const LayoutElement* element = child->Get<LayoutElement>();
        if (box && child->activeSelf() && !(element && element->enabled() && element->ignoreLayout)) {
            children.push_back(box);
        }
    }
    const float innerWidth = rect.size().x - padding.left - padding.right;
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: 210 wide,
    // with cells of 64 and spacing 8, gives 218 / 72, so 3.
    const int fit = static_cast<int>(std::floor((innerWidth + spacing) / (cellSize.x + spacing)));
    // At least 1 even when the box is narrower than a cell, as perRow is a divisor below.
    const int perRow = std::max(columns > 0 ? columns : fit, 1);
    const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
    const int used = std::min(perRow, static_cast<int>(children.size()));

    const Vec2 block{used * cellSize.x + std::max(used - 1, 0) * spacing,
                     rows * cellSize.y + std::max(rows - 1, 0) * spacing};
    Bounds own = rect;
    if (fitContent) {
        const float wanted = block.y + padding.top + padding.bottom;
        // Only the height fits the content, about the pivot as in ArrangeLine; the width stays as
        // given.
        const float fixedPoint = rect.min.y + rect.size().y * self.pivot.y;
        own.min.y = fixedPoint - wanted * self.pivot.y;
        own.max.y = own.min.y + wanted;
    }
    const Vec2 room = own.size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    // The block is aligned as a whole, so a short last row starts at the block's left edge.
    const Vec2 start = own.min + Vec2{padding.left, padding.top} +
                       Vec2{(room.x - block.x) * Share(childAlignment, true),
                            fitContent ? 0 : (room.y - block.y) * Share(childAlignment, false)};
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        const Vec2 min = start + Vec2{column * (cellSize.x + spacing), row * (cellSize.y + spacing)};
        children[i]->SetRect({min, min + cellSize});
    }
    return own;
}

void LayoutElement::Describe(Fields& f) {
    f.value("preferredWidth", preferredWidth);
    f.value("preferredHeight", preferredHeight);
    f.value("ignoreLayout", ignoreLayout);
}

}  // namespace qinglan
