/*
 * Registers the core classes that content may name: AddCoreTypes calls one adder for each area,
 * and the one for vitals is defined here as well.
 */
#include "core/CoreTypes.h"

#include "core/shared/AddonExample.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddCoreTypes(TypeRegistry& types) {
    types.Add<AddonExample>();
    AddVitalsTypes(types);
    AddEntityTypes(types);
    AddSkillTypes(types);
    AddCombatTypes(types);
    AddCreatureTypes(types);
}

void AddVitalsTypes(TypeRegistry& types) {
    types.Add<Health, Mana, Level>();
}

}  // namespace qinglan
