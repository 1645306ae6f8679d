#include "core/CoreTypes.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddEntityTypes(TypeRegistry&) {}

}  // namespace qinglan
