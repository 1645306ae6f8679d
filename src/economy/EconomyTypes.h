// The component classes of trade, crafting, gathering, enhancement and the item mall that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddEconomyTypes(TypeRegistry& types);

}  // namespace qinglan
