/*
 * Learns the pet's templates at its current level after the base start has run, then picks skills
 * in turn after lastSkill.
 */
#include "core/skills/PetSkills.h"

#include "core/entity/Entity.h"
#include "core/vitals/Level.h"

namespace qinglan {

void PetSkills::OnStartServer() {
    Skills::OnStartServer();
    LearnEveryTemplateAt(entity->level->current);
}

int PetSkills::NextSkill() const {
    return NextReadySkillAfter(lastSkill);
}

float PetSkills::CurrentCastRange() const {
    return CastRangeOfCurrentSkill();
}

}  // namespace qinglan
