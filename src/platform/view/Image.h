// The widget that shows a tinted picture.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Image : public Component {
public:
    Sprite sprite;
    Color color;

    void Describe(Fields& f) override;
};

}  // namespace qinglan
