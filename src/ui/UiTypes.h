// The component classes of the panels that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddUiTypes(TypeRegistry& types);

}  // namespace qinglan
