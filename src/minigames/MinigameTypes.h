// The component classes of the minigames that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddMinigameTypes(TypeRegistry& types);

}  // namespace qinglan
