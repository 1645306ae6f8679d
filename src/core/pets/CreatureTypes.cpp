#include "core/CoreTypes.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddCreatureTypes(TypeRegistry&) {}

}  // namespace qinglan
