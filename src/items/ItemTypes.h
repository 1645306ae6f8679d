// The component and asset classes of the items that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddItemTypes(TypeRegistry& types);

}  // namespace qinglan
