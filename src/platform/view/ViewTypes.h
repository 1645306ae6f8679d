// The components and assets of this folder that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddViewTypes(TypeRegistry& types);

}  // namespace qinglan
