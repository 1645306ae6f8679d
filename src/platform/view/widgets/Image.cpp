#include "platform/view/widgets/Image.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void Image::Describe(Fields& f) {
    f.value("sprite", sprite);
    f.value("color", color);
}

}  // namespace qinglan
