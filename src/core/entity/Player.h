// The player character: an Entity whose object carries one component per feature. It links them, so that every
// feature reaches every other through the player, and keeps the registries of the players in this world.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/entity/Entity.h"
#include "platform/replication/SyncDictionary.h"

namespace qinglan {

class Experience;
class PlayerPetControl;
class PlayerMountControl;
class PlayerSkills;

class Player : public Entity {
public:
    Ref<Experience> experience;
    Ref<PlayerPetControl> petControl;
    Ref<PlayerMountControl> mountControl;

    int32_t combatEffectiveness = 0;
    Synced<int32_t> vip{this};
    Synced<int32_t> career{this};
    std::string account;
    std::string className;
    Vec2 mousePosition{};  // the owning client's aimed point, sent with each skill request
    std::string requiredAmmo;
    SyncDictionary<std::string, double> itemCooldowns{this};
    float interactionRange = 1;
    float attackToMoveRangeRatio = 0.8f;
    Synced<double> nextRiskyActionTime{this};
    Synced<Ref<Entity>> nextTarget{this};
    std::set<std::string, std::less<>> cmdEvents;
    int32_t LieDetectorCount = 0;

    // Every player in this world by character name: on the server all of them, on a client those it sees.
    static std::map<std::string, Ref<Player>, std::less<>>& onlinePlayers(World& world);
    // The player that this process's client controls; none elsewhere.
    static Ref<Player>& localPlayer(World& world);
};

}  // namespace qinglan
