// The widget that shows text.
#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Text : public Component {
public:
    std::string text;
    Color color;

    void Describe(Fields& f) override;
};

}  // namespace qinglan
