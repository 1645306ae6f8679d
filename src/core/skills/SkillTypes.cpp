/*
 * Hands the five skill components, one for each kind of creature, to the type registry in a single
 * call.
 */
#include "core/CoreTypes.h"
#include "core/skills/MonsterSkills.h"
#include "core/skills/MountSkills.h"
#include "core/skills/NpcSkills.h"
#include "core/skills/PetSkills.h"
#include "core/skills/PlayerSkills.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddSkillTypes(TypeRegistry& types) {
    types.Add<PlayerSkills, MonsterSkills, PetSkills, NpcSkills, MountSkills>();
}

}  // namespace qinglan
