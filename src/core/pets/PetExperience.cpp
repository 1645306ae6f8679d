/*
 * Computes the pet's experience curve, and passes its hits and kills on to its owner's combat
 * events through listeners added at server start.
 */
#include "core/pets/PetExperience.h"

#include "core/entity/Entity.h"
#include "core/entity/Player.h"
#include "core/pets/Pet.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/base/Numbers.h"

namespace qinglan {

// Level 1 gives 1 * 2 * 0 + 20 = 20, level 3 gives 3 * 4 * 2 + 20 = 44.
int64_t PetExperience::ExperienceFormula(int level) const {
    return WrapAdd(WrapMultiply(WrapMultiply(level, level + 1), level - 1), 20);
}

void PetCombat::OnStartServer() {
    Combat::OnStartServer();
    const Pet* pet = object().Get<Pet>();
    if (!pet) return;
    const Ref<Pet> self{const_cast<Pet*>(pet)};
    onDamageDealtTo.AddListener(*this, [self](Entity* victim) {
        // Checked at each event, as the owner may be gone by then.
        if (self && self->owner && self->owner->combat) self->owner->combat->onDamageDealtTo.Invoke(victim);
    });
    onKilledEnemy.AddListener(*this, [self](Entity* victim) {
        if (self && self->owner && self->owner->combat) self->owner->combat->onKilledEnemy.Invoke(victim);
    });
}

}  // namespace qinglan
