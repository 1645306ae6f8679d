// The one list of the component and asset classes that content may name.
#pragma once

#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

TypeRegistry GameTypes();

}  // namespace qinglan
