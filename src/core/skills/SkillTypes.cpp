#include "core/CoreTypes.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddSkillTypes(TypeRegistry&) {}

}  // namespace qinglan
