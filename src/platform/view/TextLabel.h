// A line of text in the world, centred on its object: a name over a head, a damage number.
#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/view/Sorting.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {

class TextLabel : public Component {
public:
    std::string text;
    Color color;
    bool bold = false;
    bool richText = false;  // <b> and <i> tags; only for texts that players do not write
    float size = 0.3f;  // the height of a line, in world units
    Color outline{0, 0, 0, 1};  // fades with `color`; transparent for none
    SortingLayer sortingLayer = SortingLayer::Overlay;
    int sortingOrder = 0;
    // As the painter laid it out last in each view, for the frames that show it the same.
    mutable KeptLayouts laidOut;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qinglan
