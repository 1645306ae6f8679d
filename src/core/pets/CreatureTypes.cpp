/*
 * Registers the creature components with the type registry in one call: monsters and pets, mounts
 * and their controls, movement and its network agents, zones and traps, and small scene
 * behaviours. The groups only order the list for the reader; the function adds types and keeps no
 * state of its own.
 */
#include "core/CoreTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/MountMovement.h"
#include "core/movement/NavigationHelpers.h"
#include "core/movement/NetworkNavAgent2D.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/movement/PlayerNavMeshMovement2D.h"
#include "core/pets/Mount.h"
#include "core/pets/Pet.h"
#include "core/pets/PetBonus.h"
#include "core/pets/PetExperience.h"
#include "core/pets/PlayerMountControl.h"
#include "core/pets/PlayerPetControl.h"
#include "core/world/Areas.h"
#include "core/world/Behaviours.h"
#include "core/world/Portal.h"
#include "core/world/Traps.h"
#include "core/world/Zones.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddCreatureTypes(TypeRegistry& types) {
    types.Add<Monster, Npc, TriggerAddonChat>();
    // PetCombat has no header of its own: it is declared beside PetExperience. A new pet or mount
    // component belongs in this group, with its header included above.
    types.Add<Pet, PetBonus, PetCombat, PetExperience, PlayerPetControl, Mount, PlayerMountControl>();
    types.Add<RegularNavMeshMovement2D, PlayerNavMeshMovement2D, MountMovement, NetworkNavAgent2D,
              NetworkNavAgentRubberbanding2D, DefaultVelocity, NavMeshPathfindingIterationsPerFrame,
              NavMeshPath2DGizmo>();
    types.Add<SafeZone, PKZone, PlantZone, AggroArea, MonsterArea, Portal, Trap, TrapOpen, TrapX, TrapY>();
    types.Add<SubAnimation, TextMeshCopyText, TextMeshFadeAlpha, DestroyAfter, DestroyAfterTime, CopyPosition>();
}

}  // namespace qinglan
