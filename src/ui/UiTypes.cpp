#include "ui/UiTypes.h"

#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

// One line for each area of panels, so that areas are added side by side.
void AddUiTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace qinglan
