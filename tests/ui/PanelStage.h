// A camp on the stage with the heads-up display and the character's windows built from small widget trees, a
// hunter whose client shows them, a wolf to select, a few items and skills.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "items/ItemTypes.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "support/Widgets.h"
#include "ui/UiTypes.h"

namespace qinglan::uitest {

// Builds a camp scene and its templates from text, then puts one hunter into it on the server with
// a client joined to her. Tests derived from the fixture change the hunter's server-side
// components, let the stage run, and read the result from the widgets on the client. The registry
// has to hold each component type that the text names before the text is turned into content. In
// the fixture the stage comes first, then the player, then the client, because each is made from
// the one before it. Changes made through the helpers reach the client only once the test has
// advanced the stage.
inline std::shared_ptr<const Content> CampContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, NavSurface, NavAgent,
              CircleCollider>();
    // The widget types have to be registered as well as the game types, since the panel trees
    // below are built from them.
    types.Add<Image, Text, Button, Toggle>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddUiTypes(types);
    // The first document is the scene that the stage opens under the name Camp; the ones after
    // each --- are templates and assets found by name, as slotPrefab: BagSlot finds the BagSlot
    // document. Paths such as Panel/Health start at the object that carries the component. The
    // windows' components sit on the parent of their panel, so a panel marked active: false starts
    // hidden while the component that shows it stays on an active object.
    return ContentOf(types, R"(
name: Camp
NetworkManager: { visRange: 40 }
UIItemRarity:
  types: [{ rarity: 默认, color: "#FFFFFF" }, { rarity: 普通, color: "#808080" }, { rarity: 高级, color: "#00FF00" }]
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Start: { position: [-1, 0], NetworkStartPosition: }
  Vitals:
    UIHealthMana:
      { panel: Panel, healthSlider: Panel/Health, healthStatus: Panel/HealthText, manaSlider: Panel/Mana,
        manaStatus: Panel/ManaText }
    UIExperienceBar: { panel: Panel, slider: Panel/Experience, statusText: Panel/ExperienceText }
    UICastBar: { panel: Cast, slider: Cast/Bar, skillNameText: Cast/Name, progressText: Cast/Progress }
    UIBuffs: { panel: Buffs, slotPrefab: BuffSlot }
    UIRespawn: { panel: Death, button: Death/Respawn }
    children:
      Panel:
        children:
          Health: { Image: }
          HealthText: { Text: }
          Mana: { Image: }
          ManaText: { Text: }
          Experience: { Image: }
          ExperienceText: { Text: }
      Cast:
        children: { Bar: { Image: }, Name: { Text: }, Progress: { Text: } }
      Buffs: {}
      Death:
        children: { Respawn: { Image: , Button: } }
  Target:
    UITarget:
      { panel: Panel, healthSlider: Panel/Health, nameText: Panel/Name, attackText: Panel/Owner,
        buffsPanel: Panel/Buffs, buffSlotPrefab: BuffSlot, equipmentButton: Panel/Equipment }
    children:
      Panel:
        children:
          { Health: { Image: }, Name: { Text: }, Owner: { Text: }, Buffs: {}, Equipment: { Image: , Button: } }
  TheirGear:
    UITargetEquipment: { panel: Panel, slotPrefab: GearSlot, content: Panel/Slots }
    children:
      Panel: { active: false, children: { Slots: {} } }
  Bag:
    UIInventory:
      { panel: Panel, slotPrefab: BagSlot, content: Panel/Slots, goldText: Panel/Gold, lockToggle: Panel/Lock,
        splitButton: Panel/Split, AutoButton: Panel/Auto, AutoPanel: Panel/AutoUse,
        buttonAutoBegin: Panel/AutoUse/Begin, buttonClearAuto: Panel/AutoUse/Clear, AutoImage: Panel/AutoUse/Clear,
        AutoAmountText: Panel/AutoUse/Amount }
    children:
      Panel:
        active: false
        children:
          Slots: {}
          Gold: { Text: }
          Lock: { Image: , Toggle: }
          Split: { Image: , Button: }
          Auto: { Image: , Button: }
          AutoUse:
            active: false
            children: { Begin: { Image: , Button: }, Clear: { Image: , Button: }, Amount: { Text: } }
  Gear:
    UIEquipment:
      { panel: Panel, slotPrefab: GearSlot, content: Panel/Slots, jewelryPanel: Panel/Rings,
        ring1Slot: Panel/Rings/Ring1, ring2Slot: Panel/Rings/Ring2, removeSkinButton: Panel/RemoveSkin }
    children:
      Panel:
        active: false
        children:
          Slots: {}
          Rings: { children: { Ring1: { base: GearSlot, Button: }, Ring2: { base: GearSlot, Button: } } }
          RemoveSkin: { Button: }
  Skills:
    UISkills: { panel: Panel, slotPrefab: SkillSlot, content: Panel/Slots, skillExperienceText: Panel/Points }
    children:
      Panel: { active: false, children: { Slots: {}, Points: { Text: } } }
  Info:
    UICharacterInfo:
      { panel: Panel, attributeText: Panel/Points, strengthButton: Panel/One, strengthButton10: Panel/Ten,
        strengthButton100: Panel/Hundred, DamageText: Panel/Damage, Career: Panel/Career,
        criticalChanceText: Panel/Critical }
    children:
      Panel:
        active: false
        children:
          Points: { Text: }
          Damage: { Text: }
          Career: { Text: }
          Critical: { Text: }
          One: { Image: , Button: }
          Ten: { Image: , Button: }
          Hundred: { Image: , Button: }
---
name: BuffSlot
UIBuffSlot: { image: Icon, slider: Time }
children: { Icon: { Image: }, Time: { Image: } }
---
name: BagSlot
Image:
Button:
UIInventorySlot:
  { button: ., image: Icon, cooldownCircle: Cooldown, amountOverlay: Amount, amountText: Amount/Text,
    rarityImage: Rarity, lockImage: Lock }
children:
  Icon: { Image: }
  Cooldown: { Image: }
  Amount: { children: { Text: { Text: } } }
  Rarity: { Image: }
  Lock: { Image: }
---
name: GearSlot
tag: EquipmentSlot
UIDragAndDropable:
UIEquipmentSlot:
  { image: Icon, amountOverlay: Amount, amountText: Amount/Text, rarityImage: Rarity, categoryOverlay: Category,
    categoryText: Category/Text, gemImage: Gem/Icon, gemButton: Gem }
children:
  Icon: { Image: }
  Amount: { children: { Text: { Text: } } }
  Rarity: { Image: }
  Category: { children: { Text: { Text: } } }
  Gem: { Image: , Button: , children: { Icon: { Image: } } }
---
name: SkillSlot
UISkillSlot:
  { image: Icon, button: Icon, cooldownOverlay: Cooldown, cooldownText: Cooldown, descriptionText: Description,
    upgradeButton: Upgrade, upgradeText: Upgrade/Text }
children:
  Icon: { Image: , Button: }
  Cooldown: { Text: }
  Description: { Text: }
  Upgrade: { Image: , Button: , children: { Text: { Text: } } }
---
name: Hunter
NetworkIdentity:
NetworkName:
Level: { max: 40 }
Health: { baseHealth: 100, spawnFull: false, onEmpty: [Player.OnDeath, PlayerSkills.OnDeath] }
Mana: { baseMana: 50, spawnFull: false }
PlayerExperience:
PlayerAttribute:
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills: { skillTemplates: [Aim, Flash, Hidden, Rally, Focus] }
Combat: { basePATK: 10, onDamageDealtTo: [Player.OnDamageDealtTo] }
PlayerInventory: { size: 6 }
PlayerEquipment: { slotInfo: [{ requiredCategory: Weapon }, { requiredCategory: "" }] }
PlayerJewelry:
PlayerGem:
PlayerCareerBonus: { careers: [Tracker] }
Player:
---
{ name: Tracker, kind: ScriptableCareer, career: 追踪者, criticalChance: 0.002 }
---
{ name: Loop, kind: JewelryItem, minLevel: 90, category: 戒指, rate: 1 }
---
{ name: Veil, kind: SkinItem, attributesBonus: 1 }
---
{ name: Garnet, kind: GemItem, ATK: 1 }
---
name: Wolf
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 50, onEmpty: [Monster.OnDeath] }
CircleCollider: { radius: 0.5 }
Combat: { baseDefense: 0 }
MonsterSkills:
Monster: { entitieName: 灰狼, minlevel: 4, maxlevel: 4, moveProbability: 0 }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword, rarity: 高级, ATK: 100 }
---
{ name: Tonic, kind: PotionItem, maxStack: 10, usageHealth: 30, cooldown: 5 }
---
{ name: Water, kind: PotionItem, maxStack: 10, usageMana: 1 }
---
{ kind: TargetDamageSkill, name: Aim, skillName: 瞄准, learnDefault: true, castTime: { baseValue: 2 },
  castRange: { baseValue: 8 }, showCastBar: true, cooldown: { baseValue: 4 } }
---
{ kind: TargetDamageSkill, name: Flash, skillName: 闪击, learnDefault: true, showCastBar: true,
  castRange: { baseValue: 8 } }
---
{ kind: TargetDamageSkill, name: Hidden, skillName: 暗击, learnDefault: true, castTime: { baseValue: 2 },
  castRange: { baseValue: 8 } }
---
{ kind: TargetBuffSkill, name: Rally, skillName: 鼓舞, buffTime: { baseValue: 10 }, maxLevel: 2,
  requiredSkillExperience: { baseValue: 10 } }
---
{ kind: PassiveSkill, name: Focus, skillName: 专注, learnDefault: true }
)");
}

// Fixture for tests with a single player. Members are initialised in the order they are declared,
// so stage must stay above ann, and ann above client; moving one would use a reference before it
// is bound.
class PanelStage : public testing::Test {
protected:
    Stage stage{CampContent(), "Camp"};
    // Enter runs here while the fixture is still being built, so it may use stage but not ann or
    // client, nor the helpers that read them.
    Player& ann = Enter("Ann", {0, 0});
    Peer& client = stage.Join(ann.object());

    // Makes a hunter on the server and prepares her for play. It joins no client, so a test can
    // call it again for a second player who is seen by Ann's client but has none of her own. The
    // reference points to an object of the stage's server and is good only while that object
    // exists.
    Player& Enter(const std::string& name, Vec2 at) {
        Player& player = stage.server.Make<Player>("Hunter", at);
        player.object().name = name;
        // The Hunter template says spawnFull: false, so health is filled by hand. Mana has the
        // same setting and is left as it spawned; a test that needs mana has to set it.
        player.health->SetCurrent(player.health->max());
        // Put writes to a slot by its index instead of appending one, so the bag's slots are laid
        // out before any test can use it.
        AddBagSlots(player);
        AddWornSlots(player);
        LearnSkills(player);
        return player;
    }

    // Ann's bag on the server. For another hunter made with Enter, pass that player to the
    // overload below.
    PlayerInventory& Bag() const { return Bag(ann); }
    // The component is dereferenced without a check, so the player must carry a PlayerInventory,
    // as the Hunter template does.
    static PlayerInventory& Bag(const Player& player) { return *player.object().Get<PlayerInventory>(); }
    // The player holds her skills through a more general type; As gives the PlayerSkills that the
    // Hunter template puts there.
    PlayerSkills& Skills() const { return *ann.skills.As<PlayerSkills>(); }
    // Looks the item up by the name of its document, such as "Tonic" or "Sword". The result is
    // dereferenced at once, so the name must belong to an item in the content above.
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }
    // Overwrites one slot on the server, whatever it held before. The amount is not compared with
    // the item's maxStack here: Put(0, "Tonic", 3) is well within its 10, but keeping to that
    // limit is up to the caller. The bag has size 6, so indexes run from 0 to 5.
    void Put(int index, std::string_view name, int amount) { Bag().slots.Set(index, ItemSlot(Made(name), amount)); }

    // The client's copy of a component of Ann.
    template <class T>
    T& Own() {
        // See turns the server's component into the client's copy of it. After a change on the
        // server, the copy has the new value only when the stage has carried it over.
        return *client.See(*ann.object().Get<T>());
    }
    // The client's one component of that kind, hidden or not.
    template <class T>
    T& On() {
        // Meant for components that the scene holds once, such as UIInventory or UITarget. Slot
        // components repeat with each row and are better reached through their window's content.
        return OneOn<T>(client);
    }
};

}  // namespace qinglan::uitest
