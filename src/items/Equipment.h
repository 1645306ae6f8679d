// A creature's worn items. Until the items arrive it holds none, so every check of a weapon or of ammunition sees an
// empty container.
#pragma once

#include "core/vitals/Bonuses.h"
#include "platform/replication/Replicated.h"

namespace qinglan {

class Equipment : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {};

}  // namespace qinglan
