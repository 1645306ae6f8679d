// The component and asset classes of the world's rules that content may name, by area.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddCoreTypes(TypeRegistry& types);

void AddVitalsTypes(TypeRegistry& types);
void AddEntityTypes(TypeRegistry& types);
void AddSkillTypes(TypeRegistry& types);
void AddCombatTypes(TypeRegistry& types);
void AddCreatureTypes(TypeRegistry& types);

}  // namespace qinglan
