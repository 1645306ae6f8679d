// A village on the stage for the touch controls, hotbar, settings, loot, storage, pet and dialogue windows: a hero
// whose client shows them, each window a small widget tree; a wolf to fight and loot, a keeper who stores things, and
// a pup to summon.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/CoreTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/ItemTypes.h"
#include "items/MonsterInventory.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Joystick.h"
#include "platform/view/widgets/Layouts.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "support/Widgets.h"
#include "ui/UiTypes.h"

namespace qinglan::controlstest {

// Builds the content afresh on each call. In the text below, `---` separates the sections: the
// first is the scene Village, and the rest are templates looked up by `name`, such as Hero, Wolf
// or Fang. Widget fields hold paths counted from their own object: `Panel/Attack` goes down,
// `../Bag` goes to a sibling, and `.` is the object itself. `base` starts an object from a
// template, so Attack, Slot1 and Slot2 share TouchSlot and differ only in where they are placed.
inline std::shared_ptr<const Content> VillageContent() {
    TypeRegistry types;
    // The text names its components by type, so the registry is filled before ContentOf gets it. A
    // component newly used in the text has to be registered here or by one of the Add...Types
    // calls.
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, NavSurface, NavAgent,
              CircleCollider>();
    types.Add<RectTransform, CanvasScaler, Image, Text, Button, Toggle, Slider, InputField, Joystick>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddUiTypes(types);
    // Most window panels start with `active: false`, so a test that finds one active knows that
    // something opened it; the panels of the touch controls and the shortcuts carry no such flag.
    // Other values also bear on tests: the hero's bag has size 6, Pelt stacks to 2 while Fang and
    // Tonic stack to 10, and Secret is the one skill without `learnDefault`. The wolf has
    // `moveProbability: 0` and equal minimum and maximum levels.
    return ContentOf(types, R"(
name: Village
NetworkManager: { visRange: 40 }
UIItemRarity:
  types: [{ rarity: 默认, color: "#FFFFFF" }, { rarity: 普通, color: "#808080" }, { rarity: 高级, color: "#00FF00" }]
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Start: { position: [0, 0], NetworkStartPosition: }
  Screen:
    RectTransform: { anchor: Stretch }
    CanvasScaler:
    children:
      Touch:
        RectTransform: { anchor: Stretch }
        UIMobileControl:
          panel: Panel
          slots: [Panel/Attack, Panel/Slot1, Panel/Slot2]
          InteractiveButton: Panel/Interact
        children:
          Panel:
            RectTransform: { anchor: Stretch }
            children:
              Stick:
                tag: Joystick
                RectTransform: { anchor: [0, 1, 0, 1], offset: [150, -150], size: [200, 200] }
                Image:
                Joystick: { knob: Knob, radius: 80 }
                children:
                  Knob: { RectTransform: { size: [80, 80] }, Image: { raycastTarget: false } }
              Attack: { base: TouchSlot, RectTransform: { anchor: [1, 1, 1, 1], offset: [-100, -100] } }
              Slot1: { base: TouchSlot, RectTransform: { anchor: [1, 1, 1, 1], offset: [-250, -100] } }
              Slot2: { base: TouchSlot, RectTransform: { anchor: [1, 1, 1, 1], offset: [-100, -250] } }
              Interact: { RectTransform: { anchor: [1, 1, 1, 1], offset: [-250, -250], size: [80, 80] },
                          Image: , Button: }
      Bar:
        RectTransform: { anchor: Stretch }
        UISkillbar: { panel: Slots, slot: BarSlot, content: Slots }
        children:
          Slots: { RectTransform: { anchor: Stretch } }
  Loot:
    UILoot: { panel: Panel, goldButton: Panel/Gold, goldText: Panel/Gold/Text, slot: LootRow, content: Panel/Rows,
              buttonLootAll: Panel/All }
    children:
      Panel:
        active: false
        children:
          Gold: { Image: , Button: , children: { Text: { Text: } } }
          Rows: {}
          All: { Image: , Button: }
  Storage:
    UIStorage:
      panel: Panel
      panelInventory: ../Bag
      panelStorageBuy: Panel/Buy
      TextGoldPrice: Panel/Buy/Price
      ButtonBuyOk: Panel/Buy/Ok
      ButtonBuyCancel: Panel/Buy/Cancel
      slot: StorageSlot
      content: Panel/Slots
      TextStorageCount: Panel/Count
      panelGoldInStorage: Panel/Gold
      TextGoldValue: Panel/Gold/Value
      InputFieldGold: Panel/Amount
      ButtonPlus: Panel/Deposit
      ButtonMinus: Panel/Withdraw
      ButtonOK: Panel/Confirm
      ButtonStorageExpand: Panel/Expand
    children:
      Panel:
        active: false
        children:
          Buy:
            active: false
            children: { Price: { Text: }, Ok: { Image: , Button: }, Cancel: { Image: , Button: } }
          Slots: {}
          Count: { Text: }
          Gold: { children: { Value: { Text: } } }
          Amount: { active: false, InputField: { textComponent: Text }, children: { Text: { Text: } } }
          Deposit: { Image: , Button: }
          Withdraw: { Image: , Button: }
          Confirm: { active: false, Image: , Button: }
          Expand: { Image: , Button: }
  Bag: { active: false }
  Pets:
    UIPet:
      panel: Panel
      summonButton: Panel/Summon
      summonButtonText: Panel/Summon/Text
      TrainingButton: Panel/Train
      levelText: Panel/Level
      growthText: Panel/Growth
      healthText: Panel/Health
      damageText: Panel/Damage
      defenceText: Panel/Defence
      autoAttackToggle: Panel/AutoAttack
      defendOwnerToggle: Panel/DefendOwner
    children:
      Panel:
        active: false
        children:
          Summon: { Image: , Button: , children: { Text: { Text: } } }
          Train: { Image: , Button: }
          Level: { Text: }
          Growth: { Text: }
          Health: { Text: }
          Damage: { Text: }
          Defence: { Text: }
          AutoAttack: { Image: , Toggle: }
          DefendOwner: { Image: , Toggle: }
  PetFrame:
    UIPetStatus: { panel: Panel, healthText: Panel/Health }
    children:
      Panel: { active: false, children: { Health: { Text: } } }
  Dialogue:
    UINpcDialogue: { panel: Panel, title: Panel/Title, welcomeText: Panel/Welcome, offerPanel: Panel/Offers,
                     offerButton: OfferButton }
    children:
      Panel:
        active: false
        children: { Title: { Text: }, Welcome: { Text: }, Offers: {} }
  Shortcuts:
    UIShortcuts: { panel: Panel, petButton: Panel/Pet, petPanel: ../Pets/Panel, quitButton: Panel/Quit,
                   quitRestartPanel: ../AskQuit }
    children:
      Panel:
        children:
          Pet: { Image: , Button: }
          Quit: { Image: , Button: , UIShowToolTip: }
  AskQuit: { active: false }
  Help: { base: BeginnerHelp, UINpcHelp: { helpPanel: ../HelpPages } }
  HelpPages: { active: false }
  Popup:
    UIPopup: { panel: Panel, LieDetectorPanel: Check, messageText: Panel/Text }
    children:
      Panel: { active: false, children: { Text: { Text: } } }
      Check: { active: false }
  Settings:
    UISetting: { panel: Panel, AutoAttackToggle: Panel/AutoAttack, LootInfoToggle: Panel/LootInfo,
                 canvasScalerToggle: Panel/Big, SaveShortcutKeys: Panel/Save,
                 interaction: ../Screen/Touch/Panel/Interact, recover: ../Screen/Touch/Panel/Slot1 }
    MusicControler: { musicSlider: Panel/Music, effectSlider: Panel/Effect }
    children:
      Panel:
        active: false
        children:
          AutoAttack: { Image: , Toggle: }
          LootInfo: { Image: , Toggle: }
          Big: { Image: , Toggle: }
          Save: { Image: , Button: }
          Music: { Image: , Slider: { maxValue: 6400 } }
          Effect: { Image: , Slider: { maxValue: 6400 } }
---
name: BeginnerHelp
UINpcHelp: { panel: Button }
children:
  Button: { active: false }
---
name: TouchSlot
tag: SkillbarSlot
RectTransform: { size: [100, 100] }
Image:
Button:
UIDragAndDropable: { dragable: false }
UISkillbarSlot: { dragAndDropable: ., image: ., button: ., cooldownCircle: Cooldown, amountOverlay: Amount,
                  amountText: Amount/Text }
children:
  Cooldown: { RectTransform: { anchor: Stretch }, Image: { raycastTarget: false } }
  Amount: { RectTransform: { size: [40, 20] }, children: { Text: { Text: { raycastTarget: false } } } }
---
name: BarSlot
tag: SkillbarSlot
RectTransform: { size: [50, 50] }
Image:
Button:
UIDragAndDropable:
UISkillbarSlot: { dragAndDropable: ., image: ., button: ., hotkeyText: Key }
children:
  Key: { Text: }
---
name: LootRow
UILootSlot: { button: ., image: Icon, nameText: Name, amountOverlay: Amount, amountText: Amount/Text }
Image:
Button:
children:
  Icon: { Image: }
  Name: { Text: }
  Amount: { children: { Text: { Text: } } }
---
name: StorageSlot
Image:
Button:
UniversalSlot: { button: ., image: ., amountOverlay: Amount, amountText: Amount/Text }
children:
  Amount: { children: { Text: { Text: } } }
---
name: OfferButton
Image:
Button:
children:
  Text: { Text: }
---
name: Hero
NetworkIdentity:
NetworkName:
Level: { max: 60 }
Health: { baseHealth: 200, spawnFull: false, onEmpty: [Player.OnDeath, PlayerSkills.OnDeath] }
Mana: { baseMana: 100, spawnFull: false }
PlayerExperience:
PlayerAttribute:
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills: { skillTemplates: [Strike, Mend, Secret] }
Combat: { basePATK: 10, onDamageDealtTo: [Player.OnDamageDealtTo] }
PlayerInventory: { size: 6 }
PlayerEquipment: { slotInfo: [{ requiredCategory: Weapon }] }
PlayerLooting:
PlayerStorage:
PlayerPetControl: { petPrefeb: Pup }
PlayerTabTargeting:
PlayerSkillbar:
Player: { interactionRange: 2 }
---
name: Pup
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
name: Wolf
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 50, onEmpty: [Monster.OnDeath] }
CircleCollider: { radius: 0.5 }
Combat: { baseDefense: 0 }
MonsterSkills:
MonsterInventory:
WindowLinks:
Monster: { entitieName: 灰狼, minlevel: 10, maxlevel: 10, moveProbability: 0, onShowLoot: [WindowLinks.ShowLoot] }
---
name: Keeper
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
NpcSkills:
WindowLinks:
NpcStorage: { onOpenStorage: [WindowLinks.ShowStorage] }
NpcHelp:
Npc: { entitieName: 仓库管理员, welcome: 东西放我这儿，丢不了。, onDialogue: [WindowLinks.ShowDialogue] }
---
{ name: Fang, kind: ResourceItem, itemName: 狼牙, maxStack: 10 }
---
{ name: Pelt, kind: ResourceItem, itemName: 狼皮, rarity: 高级, maxStack: 2 }
---
{ name: Tonic, kind: PotionItem, itemName: 药水, maxStack: 10, usageHealth: 30 }
---
{ kind: TargetDamageSkill, name: Strike, skillName: 打击, learnDefault: true, castRange: { baseValue: 3 } }
---
{ kind: TargetBuffSkill, name: Mend, skillName: 治疗, learnDefault: true, buffTime: { baseValue: 10 } }
---
{ kind: TargetDamageSkill, name: Secret, skillName: 秘技, castRange: { baseValue: 3 } }
)");
}

// Holds both ends of a connection. `hero` is the server's player, and tests change the world
// through it, Put, Target and DeadWolf; Own and On then reach what the hero's client holds. The
// two sides agree only after the stage has run, so a helper that does not run it leaves that to
// the test. GoogleTest builds a new fixture for each test, so nothing carries over from one to the
// next.
class ControlsStage : public testing::Test {
protected:
    // Declared first because members are initialised in order of declaration: Enter makes the hero
    // on this stage, and Join needs that hero. Moving it below either of them would use a stage
    // that does not exist yet.
    Stage stage{VillageContent(), "Village"};
    // Enter runs here while the fixture is still being built. That works because it touches only
    // `stage` and the player it has just made; it must not use `hero` or `client`, which are not
    // bound until later, and so not the Bag() without arguments either.
    Player& hero = Enter("Hero", {0, 0});
    // Joins after Enter has returned, so the client meets a hero who already has health, slots and
    // skills.
    Peer& client = stage.Join(hero.object());

    // Makes a player on the server from the Hero template, whatever name is passed: the name only
    // relabels the object. No client is joined here, so a test can call it again for a second
    // player, for example Enter("Other", {1, 0}), who is then driven from the server alone.
    Player& Enter(const std::string& name, Vec2 at) {
        Player& player = stage.server.Make<Player>("Hero", at);
        player.object().name = name;
        // The Hero template says `spawnFull: false`, so health is filled by hand, up to whatever
        // max() gives. Mana has the same setting but gets no such line here.
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        AddWornSlots(player);
        LearnSkills(player);
        return player;
    }

    // Takes a player so that tests can also reach the bag of a second one made by Enter. The
    // component is dereferenced unchecked, so the object must carry a PlayerInventory, as the Hero
    // template does.
    static PlayerInventory& Bag(const Player& player) { return *player.object().Get<PlayerInventory>(); }
    PlayerInventory& Bag() const { return Bag(hero); }
    // `name` is the template's name, not the itemName shown to players: "Fang" finds the item, 狼牙
    // does not. The result of Find is dereferenced unchecked, so the name has to exist in the text
    // above.
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }
    // Replaces whatever the slot held, on the server's bag. The amount is passed on as given, with
    // no comparison to maxStack here, and the stage is not run: settle it before looking at the
    // client's copy.
    void Put(int index, std::string_view name, int amount) { Bag().slots.Set(index, ItemSlot(Made(name), amount)); }

    // The client's copy of one of the hero's components.
    template <class T>
    T& Own() {
        // Starts from the server's component and asks the client for its counterpart. The answer
        // is dereferenced at once, so the object must already have reached the client.
        return *client.See(*hero.object().Get<T>());
    }
    Player& OwnPlayer() { return Own<Player>(); }
    // The client's one component of that kind.
    template <class T>
    T& On() {
        // Meant for scene windows such as UILoot or UIStorage, which hang on no hero. It does not
        // suit a type that occurs several times, such as UISkillbarSlot, which sits on all three
        // touch slots.
        return OneOn<T>(client);
    }
    // The path counts from the owner's object, as in the scene text: with the UILoot as owner,
    // "Panel/All" is its loot-all button.
    void Click(const Component& owner, std::string_view path) {
        // Fires the click event directly instead of moving a pointer, so the button's place on the
        // screen and whatever covers it play no part.
        Part<Button>(owner, path).onClick.Invoke();
        // Gives the click's effects time to show before the test checks them.
        stage.Frames();
    }

    // A wolf that the hero killed, lying within reach with its gold and stacks.
    Monster& DeadWolf(Vec2 at, int64_t gold) {
        Monster& wolf = stage.Spawn<Monster>("Wolf", at);
        // Without these frames the wolf would start after its health was set to 0, and the filling
        // would undo its death.
        stage.Frames();  // its health fills when it starts
        auto& loot = *wolf.object().Get<MonsterInventory>();
        // Gold and stacks go in while the wolf still lives, so whatever its death sets off already
        // finds the complete loot.
        wolf.SetGold(gold);
        loot.slots.Add(ItemSlot(Made("Fang"), 5));
        loot.slots.Add(ItemSlot(Made("Pelt"), 2));
        // An empty third slot: the inventory now has three slots but only two stacks, so counting
        // slots and counting loot give different results.
        loot.slots.Add({});
        // Reaching 0 raises onEmpty, which the Wolf template ties to Monster.OnDeath. The stage is
        // not run afterwards, so the client learns of the death only when the test runs it or
        // calls Target.
        wolf.health->SetCurrent(0);
        return wolf;
    }
    // Sets the target on the server's hero rather than through a client request, then settles so
    // that the client's copy has it too. Anything the client does with its target can follow at
    // once.
    void Target(Entity& entity) {
        hero.target = Ref<Entity>{&entity};
        stage.Settle();
    }
};

}  // namespace qinglan::controlstest
