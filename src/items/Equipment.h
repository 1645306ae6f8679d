// A creature's worn items. Until the items arrive it holds none, so every check of a weapon or of ammunition sees an
// empty container.
#pragma once

#include <string>
#include <string_view>

#include "core/vitals/Bonuses.h"
#include "platform/replication/Replicated.h"

namespace qinglan {

class Equipment : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    // Empty while the weapon slot is.
    virtual std::string GetEquippedWeaponCategory() const { return {}; }
    // The first slot holding an item of the category; -1 when none does.
    virtual int GetItemIndexByCategory(std::string_view /*category*/) const { return -1; }
    // Lowers the amount in the slot; a slot at 0 is empty.
    virtual void DecreaseAmountAt(int /*index*/, int /*amount*/) {}
};

}  // namespace qinglan
