/*
 * Supplies the objects that the creature tests spawn by name. Component types are registered
 * first, then two pictures are written to a temporary folder, and last the YAML text is loaded
 * together with that folder. Documents may build on one another through base, as Wolf and
 * CountedSlime do on Slime, so a change to Slime reaches them as well. Event lists such as onEmpty
 * bind to methods by component and method name, so those names must stay in step with the code.
 */
#include "core/creatures/CreatureWorld.h"

#include <fstream>

#include "core/combat/Combat.h"
#include "core/pets/PlayerMountControl.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/MonsterSkills.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"

namespace qinglan::creatures {

// Each call fills a new registry and parses the text again, so callers do not share one Content.
std::shared_ptr<const Content> CreatureContent() {
    TypeRegistry types;
    types.Add<Combat, NetworkManager, NetworkIdentity, NavSurface, NavAgent, CircleCollider, BoxCollider,
              MonsterSkills>();
    types.Add<Bite, SpriteRenderer, TextLabel, Hero, Saddlebag, RecordTally, ShopOffer, QuestOffer, StorageOffer>();
    // Brings in types that the text names but the two Add calls above do not, such as Monster, Pet
    // and Mount.
    AddCoreTypes(types);
    // The two pictures of the opening trap.
    static const TemporaryFolder pictures;
    // The stream is a temporary that closes at the end of the statement, so the picture is fully
    // written before LoadContent reads the folder. The folder is static and lives until the
    // program ends; later calls rewrite the same two files.
    std::ofstream{pictures.path() / "open.svg"} << "<svg/>";
    std::ofstream{pictures.path() / "closed.svg"} << "<svg/>";
    // Several numbers are relied on by tests. The floor starts at -60 and is 120 wide, so it
    // covers -60 to 60 on both axes. Exit is a child of Gate, so its [0, 20] lies at (-30, 20) in
    // the world. Slime's levels 1 to 3 decide the spread of its level rolls, and its speed of 2
    // decides how long its walks take.
    return LoadContent(types, {.folders = {pictures.path()}, .files = {{"test.yaml", R"(
name: Field
NetworkManager: { visRange: 40 }
children:
  Floor: { position: [-60, -60], NavSurface: { size: [120, 120] } }
  Gate:
    position: [-30, 0]
    BoxCollider: { isTrigger: true, size: [2, 2] }
    Portal: { requiredLevel: 10, destination: Exit }
    children:
      Exit: { position: [0, 20] }
---
name: Hero
NetworkIdentity:
Level: { max: 100 }
Health: { baseHealth: 100 }
Mana:
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
CircleCollider: { radius: 0.5 }
Combat: { onDamageDealtTo: [PlayerPetControl.OnDamageDealtTo], onKilledEnemy: [PlayerPetControl.OnKilledEnemy] }
creatures::Hero: { speed: { baseValue: 5 } }
PlayerPetControl: { petPrefeb: Puppy }
PlayerMountControl:
creatures::Saddlebag:
---
name: Slime
NetworkIdentity:
Level: { max: 100 }
Health: { baseHealth: 100, onEmpty: [Monster.OnDeath] }
Mana:
NavAgent: { speed: 2 }
NetworkNavAgent2D:
RegularNavMeshMovement2D:
CircleCollider: { radius: 0.5 }
MonsterSkills:
Monster: { minlevel: 1, maxlevel: 3, moveProbability: 0 }
---
name: Puppy
NetworkIdentity:
Level: { max: 100 }
Health: { baseHealth: 100, spawnFull: false, onEmpty: [Pet.OnDeath] }
Mana: { spawnFull: false }
NavAgent: { speed: 5 }
NetworkNavAgent2D:
RegularNavMeshMovement2D:
CircleCollider: { radius: 0.3 }
PetBonus:
PetExperience: { onLevelUp: [PetBonus.AddGrowth] }
PetCombat:
Pet:
---
name: Horse
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 80, spawnFull: false, onEmpty: [Mount.OnDeath] }
MountMovement:
Mount:
---
name: Spikes
NetworkIdentity:
BoxCollider: { isTrigger: true, size: [2, 2] }
Trap: { percentDamage: 10 }
---
name: Jaws
NetworkIdentity:
TrapOpen: { spriteOpen: open.svg, spriteClose: closed.svg, spriteRenderer: [A, B], box: [A, B] }
children:
  A: { SpriteRenderer: {}, BoxCollider: { isTrigger: true } }
  B: { SpriteRenderer: {}, BoxCollider: { isTrigger: true } }
---
name: Elder
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
creatures::ShopOffer:
creatures::QuestOffer: { allowed: false }
creatures::StorageOffer:
Npc: { welcome: 你好 }
---
name: Wolf
base: Slime
children:
  Sense: { CircleCollider: { isTrigger: true, radius: 4 }, AggroArea: {} }
  Home: { CircleCollider: { isTrigger: true, radius: 8 }, MonsterArea: {} }
---
name: Bite
kind: creatures::Bite
---
name: Lunge
kind: creatures::Bite
cancelCastIfTargetDied: true
---
name: CountedSlime
base: Slime
creatures::RecordTally:
---
name: Layered
SubAnimation: { sourceAnimation: Body, renderer: Hat, spritesToAnimate: [closed.svg, open.svg] }
children:
  Body: { SpriteRenderer: { sprite: open.svg } }
  Hat: { SpriteRenderer: {} }
---
name: Fading
TextLabel: { text: "-12", color: [1, 0, 0, 1] }
TextMeshFadeAlpha: { delay: 0.5, duration: 2 }
DestroyAfter: { time: 3 }
---
name: Shadow
CopyPosition: { x: true }
---
name: Chatter
BoxCollider: { isTrigger: true, size: [2, 2] }
TriggerAddonChat: { messages: [来玩吧] }
)"}}});
}

}  // namespace qinglan::creatures
