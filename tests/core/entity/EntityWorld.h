// Small creatures for the tests of the shared creature rules and of the player: a walker whose motion the test sets,
// a monster that stands still, and a player template with the parts that its rules read.
#pragma once

#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerIndicator.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/entity/PlayerTabTargeting.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "core/vitals/PlayerExperience.h"
#include "core/world/Behaviours.h"
#include "core/world/Zones.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/PlayerInventory.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/scene/Fields.h"
#include "platform/view/Camera.h"
#include "platform/view/Input.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Text.h"
#include "social/chat/PlayerChat.h"
#include "social/party/PlayerParty.h"
#include "support/Stage.h"

namespace qinglan::entitytest {

// Moves only when the test says so.
class Walker : public Movement {
public:
    // Set by the test and read back through GetVelocity and IsMoving. It does not move the object
    // by itself; Warp does.
    Vec2 velocity{};
    float speed = 0;
    int resets = 0;
    // Warps and walks are logged in call order. A warp also moves the object at once, but a walk
    // is recorded and nothing more, so a test checks the request and does not wait for an arrival.
    std::vector<Vec2> warps;
    std::vector<std::pair<Vec2, float>> navigations;

    Vec2 GetVelocity() const override { return velocity; }
    bool IsMoving() const override { return velocity != Vec2{}; }
    void SetSpeed(float value) override { speed = value; }
    // Clearing the velocity makes IsMoving false until the test sets a new one.
    void Reset() override {
        ++resets;
        velocity = {};
    }
    void Warp(Vec2 destination) override {
        warps.push_back(destination);
        object().SetPosition(destination);
    }
    // The walker never refuses: it can always navigate, takes any spawn point and returns a
    // destination unchanged, so the wall in the yard has no effect on these answers.
    bool CanNavigate() const override { return true; }
    void Navigate(Vec2 destination, float stoppingDistance) override {
        navigations.emplace_back(destination, stoppingDistance);
    }
    bool IsValidSpawnPoint(Vec2) const override { return true; }
    Vec2 NearestValidDestination(Vec2 destination) const override { return destination; }
};

// A monster without a mind of its own: its next state is whatever the test put in nextState, and
// the client's update and interaction do nothing. What else it does comes from the base classes.
class Slime : public Monster {
public:
    // Stays in force until the test changes it. UpdateServer returns a view of this string, so it
    // must not be altered while the caller still uses that view.
    std::string nextState{EntityState::idle};
    // Goes up by one per UpdateServer call, which shows whether a frame evaluated the state at
    // all.
    int evaluations = 0;

    std::string_view UpdateServer() override {
        ++evaluations;
        return nextState;
    }
    void UpdateClient() override {}
    // Empty, so an interaction with a slime shows only in what happens outside this method.
    void OnInteract() override {}
};

// Registers the components that the templates below name, so a new kind of component in a template
// needs an entry here too.
inline TypeRegistry CreatureTypes() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, NavSurface, NavObstacle>();
    types.Add<CircleCollider, BoxCollider, TextLabel, Image, Text, SpriteRenderer, Camera>();
    types.Add<Health, Mana, Level, Walker, Slime, Player, PlayerExperience, PlayerAttribute, PlayerIndicator>();
    types.Add<PlayerTabTargeting, PlayerOwnerSyncVar, SafeZone, PKZone, PlantZone, Combat, CopyPosition>();
    types.Add<PlayerInventory>();
    types.Add<PlayerTrading, PlayerCrafting, PlayerUpgrade, PlayerGathering, PlayerItemMall, PlayerChat, PlayerParty>();
    return types;
}

// The player and the monster of these tests, and two zones.
inline const std::string creatureTemplates = R"(
name: Hero
NetworkIdentity:
NetworkName:
Health: { baseHealth: 100, spawnFull: false }
Mana: { baseMana: 100, spawnFull: false }
Level: { max: 20 }
CircleCollider: { radius: 0.5 }
entitytest::Walker:
PlayerTrading:
PlayerCrafting:
PlayerUpgrade:
PlayerGathering:
PlayerItemMall:
PlayerInventory:
PlayerChat:
PlayerParty:
PlayerExperience:
PlayerAttribute:
PlayerOwnerSyncVar: { ownerOnly: true }
PlayerIndicator: { indicatorPrefab: Marker }
PlayerTabTargeting:
Player: { transferDestinations: [{ name: East, position: [3, 4] }, { name: West, position: [-5, 0] }], nameOverlay: Name, vipOverlay: Vip }
children:
  Name: { TextLabel: }
  Vip: { TextLabel: }
---
name: Fighter
base: Hero
Combat:
---
name: Marker
SpriteRenderer:
---
name: Slime
NetworkIdentity:
Health: { baseHealth: 50 }
Mana:
Level: { max: 30 }
CircleCollider: { radius: 0.5 }
entitytest::Walker:
entitytest::Slime: { boolChatBalloon: true, chatBubble: Bubble }
---
name: Bubble
tag: ChatBubble
children:
  Parent:
    children:
      Image:
        Image:
        children:
          Content: { Text: }
          Arrow: { Image: }
---
name: SafeArea
BoxCollider: { isTrigger: true, size: [4, 4] }
SafeZone:
---
name: PKArea
BoxCollider: { isTrigger: true, size: [4, 4] }
PKZone:
)";

// A plain yard of 40 by 40 with a wall across it at x = 10, from y = -10 to 10.
inline std::shared_ptr<const Content> CreatureContent() {
    // The yard's text ends with a separator because creatureTemplates opens straight with Hero.
    // Positions of children are relative: Ground at (-20, -20) plus Wall at (30, 20) puts the wall
    // at (10, 0), and its length of 20 gives the reach from y = -10 to 10. The start points at x =
    // -15 and 15 lie on either side of it. visRange limits how far a player observes creatures, so
    // a test that needs an observer places the two close together.
    return ContentOf(CreatureTypes(), R"(
name: Yard
NetworkManager: { visRange: 15 }
children:
  Ground:
    position: [-20, -20]
    NavSurface: { size: [40, 40] }
    children:
      Wall: { position: [30, 20], NavObstacle: { size: [1, 20] } }
  StartWest: { position: [-15, 0], NetworkStartPosition: }
  StartEast: { position: [15, 0], NetworkStartPosition: }
  Eye: { Camera: { isMain: true } }
  Minimap: { tag: MinimapCamera, CopyPosition: { x: true, y: true } }
---
)" + creatureTemplates);
}

}  // namespace qinglan::entitytest
