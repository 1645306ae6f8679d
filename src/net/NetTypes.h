// The component classes of accounts, login and the store that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddNetTypes(TypeRegistry& types);

}  // namespace qinglan
