#include "platform/view/widgets/Text.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void Text::Describe(Fields& f) {
    f.value("text", text);
    f.value("color", color);
}

}  // namespace qinglan
