// A creature summoned from an item in its owner's bag. Its state outlives it in that item: it writes its health and
// level back there when it dies and when it goes away.
#pragma once

#include "core/entity/Entity.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"

namespace qinglan {

class Player;

class Summonable : public Entity {
public:
    Synced<Ref<Player>> owner{this};

    // The bag slot of the item that has this creature out; -1 without an owner or such a slot.
    int GetOwnerItemIndex() const;
    void SyncToOwnerItem();
};

}  // namespace qinglan
