/*
 * Follows characters from the lobby through play into the SQLite store and back, along with
 * account storage, orders, coupons, auctions and guilds. Many tests seed an account, log a client
 * in, send lobby messages and read the result from the client's list, the server's player, the log
 * and the rows. Others insert rows themselves and call the database directly, which reaches states
 * that play would not produce. Taking a text from a log counts the lines that contain it and
 * removes them, so a later count of zero speaks only of what was logged since.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/movement/Movement.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/EconomyTypes.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/gem/PlayerGem.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "items/ItemTypes.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "items/UsableItem.h"
#include "items/WorldItems.h"
#include "net/NetTypes.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/SelectableCharacter.h"
#include "net/database/Database.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/orm/Store.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/TextLabel.h"
#include "social/SocialTypes.h"
#include "social/quests/PlayerQuests.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The tests lean on the numbers in this content: two characters per account, one seat, a save
// every 30 seconds, six bag slots with three Herbs to begin with, Slash up to level 3, and starts
// at (-10, 0) and, for the Mage, (10, 5). Mage takes everything from Warrior, so the two differ
// only in name and start.
std::shared_ptr<const Content> CharacterContent() {
    TypeRegistry types;
    // The templates name their components and items by type, so each type has to be registered
    // before the text is read.
    types.Add<NetworkIdentity, NetworkStartPosition, NavSurface, NavAgent, CircleCollider, TextLabel>();
    AddEconomyTypes(types);
    AddSocialTypes(types);
    AddCoreTypes(types);
    AddItemTypes(types);
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Lobby
NetworkManagerMMO:
  playerClasses: [Warrior, Mage]
  characterLimit: 2
  saveInterval: 30
  selectionLocations: [FirstSeat]
  onStartServer: [NetworkManagerMMO.OnStartServer_Registration]
NetworkAuthenticatorMMO:
LoginExtended:
Database:
  onConnected: [Database.Connect_Auction, Database.Connect_DailyRewards, Database.Connect_GatheringSkills,
                Database.Connect_Storage]
  onCharacterLoad: [Database.CharacterLoad_DailyRewards, Database.CharacterLoad_GatheringSkills,
                    Database.CharacterLoad_Storage]
  onCharacterSave: [Database.CharacterSave_DailyRewards, Database.CharacterSave_GatheringSkills,
                    Database.CharacterSave_Storage]
children:
  Floor: { position: [-50, -50], NavSurface: { size: [100, 100] } }
  Gate: { position: [-10, 0], NetworkStartPosition: }
  Tower: { position: [10, 5], NetworkStartPosition: {}, NetworkStartPositionForClass: { playerPrefab: Mage } }
  FirstSeat: { position: [100, 100] }
---
{ kind: TargetDamageSkill, name: Slash, learnDefault: true, maxLevel: 3, castRange: { baseValue: 1 } }
---
{ kind: TargetDamageSkill, name: Thrust, castRange: { baseValue: 1 } }
---
{ kind: TargetBuffSkill, name: Blessing, maxLevel: 2, buffTime: { baseValue: 30 } }
---
{ name: SaveTool, kind: GMItem, type: 保存 }
---
{ name: PurgeTool, kind: GMItem, type: 删除 }
---
{ name: 踢出令, kind: GMItem, type: 踢出, tradable: false, sellable: false, destroyable: false }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword }
---
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
{ name: Ruby, kind: GemItem }
---
{ name: Hunt, kind: FindNPCQuest }
---
{ name: Chores, kind: FindNPCQuest, dailyQuest: true }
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
name: Warrior
NetworkIdentity:
Level: { max: 60 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { baseMana: 50, spawnFull: false }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
CircleCollider: { radius: 0.5 }
PlayerExperience:
PlayerAttribute:
PlayerItemMall:
PlayerOwnerSyncVar: { ownerOnly: true }
PlayerSkills: { skillTemplates: [Slash, Thrust] }
PlayerInventory: { size: 6, defaultItems: [{ item: Herb, amount: 3 }] }
PlayerEquipment:
  slotInfo: [{ requiredCategory: Weapon, defaultItem: { item: Sword, amount: 1 } }, { requiredCategory: Head }]
PlayerPetControl: { petPrefeb: Puppy }
PlayerStorage:
PlayerGem:
PlayerJewelry:
PlayerGathering:
PlayerCrafting:
PlayerQuests:
PlayerDailyRewards:
Player: { nameOverlay: Name }
children:
  Name: { TextLabel: }
---
name: Mage
base: Warrior
)");
}

// One server runs the Lobby scene, and each login adds a client of its own to the stage. The
// helpers settle the stage after sending, so a test can read the outcome on the next line.
class Characters : public testing::Test {
protected:
    // The cast is unchecked and holds because the Lobby scene carries a NetworkManagerMMO. A scene
    // with another manager would break it.
    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(stage.server.manager()); }
    Database& database() { return *Database::singleton(stage.server); }
    static NetworkManagerMMO& ManagerOf(Peer& client) { return static_cast<NetworkManagerMMO&>(client.manager()); }

    // Stores the account with the hash of the password that LogIn enters, so the two must change
    // together.
    void Seed(const std::string& account) {
        database().Registration(account, manager().auth->PasswordHash(account, "secret"), "", 0, "192.0.2.1");
    }

    // Returns the client whether or not the server let it in. Tests of a refused login rely on
    // this, and the others notice a refusal by the state or the list they check next.
    Peer& LogIn(const std::string& account) {
        Peer& client = stage.AddPeer();
        auto& auth = *ManagerOf(client).auth;
        auth.loginAccount = account;
        auth.loginPassword = "secret";
        client.manager().StartClient();
        stage.Settle();
        return client;
    }

    // On return the server has handled the message and its answer, a new list or an error, has
    // reached the client.
    template <class Message>
    void Send(Peer& client, const Message& message) {
        client.network().client.Send(message);
        stage.Settle();
    }

    // The names stand in the order of the list last received, and a name's place there is the
    // index that the select and delete messages carry.
    std::vector<std::string> Listed(Peer& client) {
        std::vector<std::string> names;
        for (const auto& preview : ManagerOf(client).charactersAvailableMsg.characters) names.push_back(preview.name);
        return names;
    }

    // The index is checked only after the send, where at() throws if it lies outside the list. The
    // selection must succeed, because the looked-up player is dereferenced without a test for
    // null.
    Player& Select(Peer& client, int index) {
        client.network().client.Ready();
        Send(client, CharacterSelectMsg{index});
        return *ServerPlayer(Listed(client).at(static_cast<size_t>(index)));
    }

    // Gives null when no player of that name is in the world, which is how the tests see that
    // somebody has left.
    Player* ServerPlayer(const std::string& name) {
        auto& online = Player::onlinePlayers(stage.server);
        const auto found = online.find(name);
        return found == online.end() ? nullptr : found->second.get();
    }

    // The client goes away at once, as a closed game does.
    void Leave(Peer& client) {
        // Two frames are enough for the server to notice, yet take hardly any time, so the tests
        // of the combat delay can count their seconds from here.
        client.manager().StopClient();
        stage.Frames(2);
    }

    // The name must exist in the content, since the result is dereferenced unchecked.
    const ScriptableItem& ItemNamed(std::string_view name) {
        return *stage.server.content().Find<ScriptableItem>(name);
    }

    Stage stage{CharacterContent(), "Lobby"};
};

// The second character is a Mage with a name outside ASCII, so the class start and the text
// encoding are checked on the same row.
TEST_F(Characters, ANewCharacterIsMadeFromItsClassSavedAndListed) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Send(client, CharacterCreateMsg{"青岚", 1});
    ASSERT_THAT(Listed(client), testing::ElementsAre("Ann", "青岚"));
    const auto& preview = ManagerOf(client).charactersAvailableMsg.characters[1];
    EXPECT_EQ(preview.className, "Mage");
    // One slot for each entry of the class's slotInfo: the weapon slot has a default item, and the
    // head slot has none and is sent empty.
    ASSERT_EQ(preview.equipment.size(), 2u);
    EXPECT_EQ(preview.equipment[0].item.name(), "Sword");
    EXPECT_TRUE(preview.equipment[1].isEmpty());

    const characters mage = database()
                                .connection()
                                .QueryFirst<characters>("SELECT * FROM characters WHERE name = ?", std::string{"青岚"})
                                .value();
    EXPECT_EQ(mage.account, "walter");
    EXPECT_FALSE(mage.online);
    // A new character is stored with the full base values, 100 health and 50 mana, although the
    // template says spawnFull is false.
    EXPECT_EQ(mage.health, 100);
    EXPECT_EQ(mage.mana, 50);
    EXPECT_EQ(mage.x, 10);  // the start meant for its class
    EXPECT_EQ(mage.y, 5);
    // The three Herbs of the class's default items are written with the character, before it has
    // ever entered the world.
    EXPECT_EQ(database().connection().Scalar<int>("SELECT amount FROM character_inventory WHERE character = 'Ann'"), 3);
    // Each of the two new characters has a pet row from the start.
    EXPECT_EQ(database().connection().Scalar<int>("SELECT count(*) FROM character_pet"), 2);
    EXPECT_TRUE(Player::onlinePlayers(stage.server).empty()) << "neither the new character nor a preview is online";
}

TEST_F(Characters, TheClientShowsAsManyOfItsCharactersAsItHasSeatsAndNoneOfThemIsAPlayer) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 1});
    Send(client, CharacterCreateMsg{"Bob", 0});
    ASSERT_THAT(Listed(client), testing::ElementsAre("Ann", "Bob"));

    // The scene has one seat for two listed characters, so only the first of them gets a picture.
    // The list was sent anew after each creation, and the seat must still hold a single child.
    const Object& seat = *ManagerOf(client).selectionLocations.at(0);
    ASSERT_EQ(seat.children().size(), 1u) << "the last list's pictures are gone";
    const Object& ann = *seat.children()[0];
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.position(), (Vec2{100, 100}));
    EXPECT_EQ(ann.Get<PlayerEquipment>()->slots[0].item.name(), "Sword");
    client.Frames(2);
    // The picture carries a Player component, so it has to be kept out of the client's online
    // players even after it has lived through some frames.
    EXPECT_TRUE(Player::onlinePlayers(client).empty());

    // Pressing the picture stores its place in the list as the manager's selection and marks it by
    // a bold name.
    ann.Get<SelectableCharacter>()->OnPointerDown();
    client.Frames(1);
    EXPECT_EQ(ManagerOf(client).selection, 0);
    EXPECT_TRUE(ann.Get<Player>()->nameOverlay->bold);
}

TEST_F(Characters, TheLobbyRefusesWithTheFirstFailingCheck) {
    Seed("walter");
    Seed("other1");
    // This row belongs to another account and is marked deleted, so it shows that names are
    // compared across accounts and beyond the living characters.
    database().connection().Insert(
        characters{.name = "Taken", .account = "other1", .classname = "Warrior", .deleted = true});
    Peer& client = LogIn("walter");
    // One of the two places is now used. The other stays free during the cases below, so that the
    // limit on characters cannot be the reason for their refusals.
    Send(client, CharacterCreateMsg{"Ann", 0});
    struct Case {
        CharacterCreateMsg create;
        std::string error;
    };
    // thirteen_char has 13 characters, one more than twelve_chars, which is accepted further down.
    // Seven Chinese characters are refused as well, so the limit is not a plain count of
    // characters. The name with a line break at its end catches a pattern that would match just
    // before it. With two classes, index 2 is the first one outside the range.
    const std::vector<Case> cases = {
        {{"with space", 0}, "名称不合法"},    {{"Bob\n", 0}, "名称不合法"},
        {{"thirteen_char", 0}, "名称不合法"}, {{"青岚青岚青岚青", 0}, "名称不合法"},
        {{"ANN", 0}, "名称已存在"},           {{"taken", 0}, "名称已存在"},  // a deleted character's name stays taken
        {{"Bob", -1}, "无效的职业"},          {{"Bob", 2}, "无效的职业"},
    };
    for (const Case& c : cases) {
        Send(client, c.create);
        EXPECT_EQ(client.logged.Take("OnClientError: " + c.error), 1) << c.create.name << " " << c.create.classIndex;
    }
    // This fills the second and last place, so Carl, whose name and class are both valid, fails on
    // the limit alone.
    Send(client, CharacterCreateMsg{"twelve_chars", 0});
    Send(client, CharacterCreateMsg{"Carl", 0});
    EXPECT_EQ(client.logged.Take("OnClientError: 角色数量已达到上限"), 1);
    EXPECT_THAT(Listed(client), testing::ElementsAre("Ann", "twelve_chars"));

    // The list holds two characters, so 2 is the first index past its end, and -1 lies before its
    // beginning. Both get the same answer.
    Send(client, CharacterSelectMsg{2});
    Send(client, CharacterDeleteMsg{-1});
    EXPECT_EQ(client.logged.Take("OnClientError: 无效的角色索引"), 2);
    EXPECT_EQ(stage.server.logged.Take("invalid character index: walter 2"), 1);
    EXPECT_EQ(ManagerOf(client).state, NetworkState::Lobby) << "a bad index does not disconnect";

    // A deletion frees the place, not the name.
    Send(client, CharacterDeleteMsg{0});
    EXPECT_THAT(Listed(client), testing::ElementsAre("twelve_chars"));
    Send(client, CharacterCreateMsg{"Ann", 0});
    EXPECT_EQ(client.logged.Take("OnClientError: 名称已存在"), 1);

    // The first selection takes the client out of the lobby, so the second one, though its index
    // is valid, arrives in the wrong state and ends the connection.
    Select(client, 0);
    Send(client, CharacterSelectMsg{0});
    EXPECT_EQ(client.logged.Take("OnClientError: 选择角色：不在大厅"), 1);
    EXPECT_FALSE(client.network().client.active()) << "a lobby message outside the lobby disconnects";
}

TEST_F(Characters, IndicesCountInTheListAsSentSoAVanishedClassCannotMisdirectThem) {
    Seed("walter");
    // Stored first, so that it would be index 0 of the account's rows.
    database().connection().Insert(characters{.name = "Ghost", .account = "walter", .classname = "Necromancer"});
    // The list is put together at login. Ghost's class has no prefab, so the row is logged and
    // left out, and the list is empty although the account has a character.
    Peer& client = LogIn("walter");
    EXPECT_EQ(stage.server.logged.Take("no prefab found for class: Necromancer"), 1);
    Send(client, CharacterCreateMsg{"Ann", 0});
    // Each new list logs the unknown class again. The line is taken away here so that it does not
    // stay in the log.
    stage.server.logged.Take("no prefab found for class: Necromancer");
    ASSERT_THAT(Listed(client), testing::ElementsAre("Ann"));

    // In the list as sent, index 0 is Ann, while in the account's rows it would be Ghost. Counting
    // in the rows would delete the wrong character.
    Send(client, CharacterDeleteMsg{0});
    stage.server.logged.Take("no prefab found for class: Necromancer");
    EXPECT_TRUE(database().CharacterExists("Ghost"));
    EXPECT_THAT(database().CharactersForAccount("walter"), testing::ElementsAre("Ghost"));
}

// Sets each stored field to a value unlike its default, leaves, lets time pass and logs in again,
// so a field lost on the way in or out shows as a difference. A new stored field belongs in both
// halves of this test.
TEST_F(Characters, WhatWasSavedComesBackFieldForField) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(client, 0);
    EXPECT_EQ(ManagerOf(client).state, NetworkState::World);
    // Entering the world takes the connection off the lobby's list.
    EXPECT_TRUE(manager().lobby.empty());

    auto& skills = static_cast<PlayerSkills&>(*ann.skills);
    auto& bag = *ann.object().Get<PlayerInventory>();
    auto& gear = *ann.object().Get<PlayerEquipment>();
    // Cooldowns and buffs hold end times on the server's clock, so they are set relative to this
    // moment.
    const double now = stage.server.now();
    ann.level->current = 7;
    ann.experience->SetCurrent(12);
    ann.attribute->strength = 3;
    ann.attribute->intelligence = 4;
    ann.SetGold(1234);
    ann.itemMall->coins = 56;
    ann.career = 2;
    ann.combatEffectiveness = 777;
    ann.LieDetectorCount = 1;
    skills.skillExperience = 99;
    ann.movement->Warp({3, -4});
    Item sword(ItemNamed("Sword"));
    sword.itemLevel = 5;
    sword.itemQuality = 2;
    sword.islock = true;
    // Slot 5 is the last of six, and slots 1 to 4 stay empty. A load that packed the items
    // together would put the sword in slot 1.
    bag.slots.Set(5, ItemSlot(sword, 1));
    // A slot is changed by copying its item, altering the copy and putting it back with Set. The
    // skill below is handled the same way.
    Item worn = gear.slots[0].item;
    worn.summonedHealth = 3;
    gear.slots.Set(0, ItemSlot(worn, 1));
    Skill slash = skills.skills[0];
    slash.level = 2;
    slash.cooldownEnd = now + 4;
    skills.skills.Set(0, slash);
    skills.buffs.Add(Buff(*stage.server.content().Find<BuffSkill>("Blessing"), 2, now));
    ann.SetItemCooldown("Potions", 8);
    ann.petControl->petLevel = 4;
    ann.petControl->petName = "Rex";
    // 60 of 100 health and 20 of 50 mana lie below the maximum, so a character that simply came
    // back full would be noticed.
    ann.health->SetCurrent(60);
    ann.mana->SetCurrent(20);
    ann.lastCombatTime = now - 100;  // long out of combat, so it leaves at once

    Leave(client);
    EXPECT_EQ(stage.server.logged.Take("saved:Ann"), 1);
    EXPECT_EQ(ServerPlayer("Ann"), nullptr);
    // No condition is needed, as Ann is the only character in the store.
    const characters saved = database().connection().QueryFirst<characters>("SELECT * FROM characters").value();
    EXPECT_FALSE(saved.online);
    EXPECT_NEAR(saved.mana, 20, 5) << "what it recovered while it left is kept too";

    // Offline time does not run the stored timers.
    stage.Run(5);
    Peer& again = LogIn("walter");
    // The lobby's list already shows the account's coins, before any character is chosen.
    EXPECT_EQ(ManagerOf(again).charactersAvailableMsg.characters.at(0).coin, 56);
    Player& back = Select(again, 0);
    EXPECT_TRUE(database().connection().Scalar<bool>("SELECT online FROM characters WHERE name = 'Ann'"));
    const double then = stage.server.now() - 0.2;  // the selection's settling time
    auto& backSkills = static_cast<PlayerSkills&>(*back.skills);
    EXPECT_EQ(back.account, "walter");
    EXPECT_EQ(back.className, "Warrior");
    EXPECT_EQ(back.level->current, 7);
    EXPECT_EQ(back.experience->current(), 12);
    EXPECT_EQ(back.attribute->strength, 3);
    EXPECT_EQ(back.attribute->intelligence, 4);
    EXPECT_EQ(back.gold(), 1234);
    EXPECT_EQ(back.itemMall->coins, 56);
    EXPECT_EQ(back.career, 2);
    EXPECT_EQ(back.combatEffectiveness, 777);
    EXPECT_EQ(back.LieDetectorCount, 1);
    EXPECT_EQ(backSkills.skillExperience, 99);
    EXPECT_NEAR(back.position().x, 3, 0.01);
    EXPECT_NEAR(back.position().y, -4, 0.01);
    const auto& backBag = *back.object().Get<PlayerInventory>();
    ASSERT_EQ(backBag.slots.size(), 6);
    EXPECT_EQ(backBag.slots[0], ItemSlot(Item(ItemNamed("Herb")), 3));
    EXPECT_EQ(backBag.slots[5], ItemSlot(sword, 1));
    EXPECT_TRUE(backBag.slots[1].isEmpty());
    const auto& backGear = *back.object().Get<PlayerEquipment>();
    EXPECT_EQ(backGear.slots[0], ItemSlot(worn, 1));
    EXPECT_TRUE(backGear.slots[1].isEmpty());
    ASSERT_EQ(backSkills.skills.size(), 2);
    EXPECT_EQ(backSkills.skills[0].level, 2);
    // Four seconds were left and five passed offline. Had the stored value kept running, the
    // cooldown would be over by now; instead about four seconds remain, counted from the moment of
    // loading.
    EXPECT_NEAR(backSkills.skills[0].CooldownRemaining(then), 4, 0.1);
    EXPECT_EQ(backSkills.skills[1].level, 0) << "an unlearned skill is not stored, and comes back unlearned";
    ASSERT_EQ(backSkills.buffs.size(), 1);
    EXPECT_EQ(backSkills.buffs[0].level, 2);
    EXPECT_NEAR(backSkills.buffs[0].BuffTimeRemaining(then), 30, 0.1);
    // Item cooldowns are kept as end times under a text key, so the time left is the found value
    // less the time of loading: 8 seconds again.
    EXPECT_NEAR(*back.itemCooldowns.Find(std::string{"Potions"}) - then, 8, 0.1);
    EXPECT_EQ(back.petControl->petLevel, 4);
    EXPECT_EQ(back.petControl->petName, "Rex");
    // Compared with the saved row and not with 60, because health may have recovered between the
    // setting and the save.
    EXPECT_EQ(back.health->current(), saved.health);
    EXPECT_EQ(back.mana->current(), saved.mana);
}

TEST_F(Characters, ALoadKeepsWithinTheClassAndSkipsWhatNoLongerExists) {
    Seed("walter");
    Store& store = database().connection();
    // The floor reaches from -50 to 50 on both axes, so (400, 400) is off the ground, and level 80
    // is above the class's maximum of 60. The experience is far larger than 32 bits can hold.
    store.Insert(characters{.name = "Ann",
                            .account = "walter",
                            .classname = "Warrior",
                            .x = 400,
                            .y = 400,
                            .level = 80,
                            .health = 50,
                            .experience = 1'000'000'000'000});
    // The bag has slots 0 to 5, so 6 is the first that does not fit. Of the three rows only the
    // Herbs in slot 2 can be loaded.
    store.Insert(character_inventory{{.name = "Herb", .amount = 2}, "Ann", 6});
    store.Insert(character_inventory{{.name = "Lost", .amount = 1}, "Ann", 1});
    store.Insert(character_inventory{{.name = "Herb", .amount = 4}, "Ann", 2});
    store.Insert(character_equipment{{{.name = "Lost", .amount = 1}, "Ann", 0}});
    store.Insert(character_equipment{{{.name = "Sword", .amount = 1}, "Ann", 99}});
    // The two skills stand outside their range on either side, 0 below the first level and 9 above
    // Thrust's single one, and both load as level 1. Forgotten no longer exists in the content.
    store.Insert(character_skills{"Ann", "Slash", 0});
    store.Insert(character_skills{"Ann", "Thrust", 9});
    store.Insert(character_skills{"Ann", "Forgotten", 1});
    store.Insert(character_buffs{"Ann", "Faded", 1, 10});

    Player& ann = *database().CharacterLoad("Ann", manager().playerClasses, true);
    EXPECT_EQ(ann.level->current, 60);
    EXPECT_EQ(ann.experience->current(), 1'000'000'000'000) << "a load brings the bar back as it was";
    // From (400, 400) the start at (10, 5) is nearer than the one at (-10, 0). It is taken
    // although it is marked for the Mage and Ann is a Warrior.
    EXPECT_EQ(ann.position(), (Vec2{10, 5})) << "off the ground: the nearest start";
    const auto& bag = *ann.object().Get<PlayerInventory>();
    EXPECT_EQ(bag.slots[2].amount, 4);
    EXPECT_TRUE(bag.slots[1].isEmpty());
    EXPECT_EQ(stage.server.logged.Take("LoadInventory: skipped slot 6 for Ann because it's bigger than size 6"), 1);
    EXPECT_EQ(stage.server.logged.Take("LoadInventory: skipped item Lost for Ann because it doesn't exist anymore."),
              1);
    EXPECT_EQ(stage.server.logged.Take("LoadEquipment: skipped slot 99 for Ann because it's bigger than size"), 1);
    EXPECT_EQ(stage.server.logged.Take("LoadEquipment: skipped item Lost for Ann because it doesn't exist anymore."),
              1);
    EXPECT_EQ(stage.server.logged.Take("LoadBuffs: skipped buff Faded for Ann"), 1);
    const auto& skills = static_cast<PlayerSkills&>(*ann.skills);
    EXPECT_EQ(skills.skills[0].level, 1);
    EXPECT_EQ(skills.skills[1].level, 1) << "Thrust allows one level";
    EXPECT_TRUE(skills.buffs.empty());
    EXPECT_FALSE(store.Scalar<bool>("SELECT online FROM characters WHERE name = 'Ann'")) << "a preview";

    // What was skipped is gone from the store with the next save.
    database().CharacterSave(ann, false);
    // The save replaces the character's rows with what was loaded: one stack of Herbs, and the two
    // skills that the class still has.
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_inventory WHERE character = 'Ann'"), 1);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_skills WHERE character = 'Ann'"), 2);
    // Loading finds a character whatever the case of the letters, and gives it the name as stored.
    EXPECT_EQ(database().CharacterLoad("ann", manager().playerClasses, true)->name(), "Ann");
}

TEST_F(Characters, AccountStorageTravelsWithEveryCharacterOfTheAccount) {
    Store& store = database().connection();
    // Storage belongs to the account, so its gold and size stand in the account's row, and the
    // item rows below carry the account's name where a bag's rows carry the character's.
    store.Insert(accounts{.name = "walter", .goldInStorage = 70, .storageSize = 3});
    store.Insert(characters{.name = "Ann", .account = "walter", .classname = "Warrior"});
    store.Insert(characters{.name = "Bob", .account = "walter", .classname = "Warrior"});
    store.Insert(character_storage{{.name = "Herb", .amount = 4, .islock = true}, "walter", 1});
    // Three slots are numbered 0 to 2, so slot 3 is skipped. The row after it fits, but its item
    // is unknown.
    store.Insert(character_storage{{.name = "Herb", .amount = 1}, "walter", 3});
    store.Insert(character_storage{{.name = "Lost", .amount = 1}, "walter", 0});

    Player& ann = *database().CharacterLoad("Ann", manager().playerClasses, true);
    auto& storage = *ann.object().Get<PlayerStorage>();
    EXPECT_EQ(storage.goldInStorage, 70);
    ASSERT_EQ(storage.slots.size(), 3);
    EXPECT_EQ(storage.slots[1].amount, 4);
    EXPECT_TRUE(storage.slots[1].item.islock);
    EXPECT_EQ(stage.server.logged.Take("LoadStorage: skipped slot 3 for Ann"), 1);
    EXPECT_EQ(stage.server.logged.Take("LoadStorage: skipped item Lost for Ann"), 1);

    storage.goldInStorage = 90;
    database().CharacterSave(ann, false);
    // Bob is loaded after Ann's save and so sees the 90 that she left. Loaded before it, he would
    // hold the old 70.
    Player& bob = *database().CharacterLoad("Bob", manager().playerClasses, true);
    EXPECT_EQ(bob.object().Get<PlayerStorage>()->goldInStorage, 90);
    EXPECT_EQ(bob.object().Get<PlayerStorage>()->slots[1].amount, 4);
    // The two skipped rows were dropped by Ann's save, which leaves the stack of four Herbs alone.
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_storage"), 1);

    // Without a slot there is no storage to write, and the stored gold stays.
    bob.object().Get<PlayerStorage>()->storageSize = 0;
    // The 5 differs from the stored 90, so writing it by mistake would show in the check below.
    bob.object().Get<PlayerStorage>()->goldInStorage = 5;
    database().CharacterSave(bob, false);
    EXPECT_EQ(store.Scalar<int>("SELECT goldInStorage FROM accounts WHERE name = 'walter'"), 90);
}

TEST_F(Characters, GemsRingsAndGatheringLevelsComeBackFromTheStore) {
    Store& store = database().connection();
    store.Insert(characters{.name = "Ann", .account = "walter", .classname = "Warrior"});
    // There are eight gem slots, 0 to 7. The first row takes the last of them, and the second is
    // one too far.
    store.Insert(character_gem{{{.name = "Ruby", .amount = 1, .itemLevel = 2}, "Ann", 7}});
    store.Insert(character_gem{{{.name = "Ruby", .amount = 1}, "Ann", 8}});
    // Jewelry slot 1 is the second ring. Slot 5 matches neither ring, so that row does not come
    // back with the save.
    store.Insert(character_jewelry{{{.name = "Sword", .amount = 1}, "Ann", 1}});
    store.Insert(character_jewelry{{{.name = "Sword", .amount = 1}, "Ann", 5}});
    store.Insert(
        character_gatheringSkills{.character = "Ann", .fishLevel = 4, .oreExp = 9, .craftingEquipmentLevel = 3});

    Player& ann = *database().CharacterLoad("Ann", manager().playerClasses, true);
    const auto& gems = *ann.object().Get<PlayerGem>();
    ASSERT_EQ(gems.slots.size(), 8);
    EXPECT_EQ(gems.slots[7].item.itemLevel, 2);
    EXPECT_EQ(stage.server.logged.Take("LoadGem: skipped slot 8 for Ann because it's bigger than size 8"), 1);
    const auto& jewelry = *ann.object().Get<PlayerJewelry>();
    EXPECT_TRUE(jewelry.Ring1->isEmpty());
    EXPECT_EQ(jewelry.Ring2->item.name(), "Sword");
    // One stored row feeds two components: the fishing level and the ore experience go to the
    // gathering, and the equipment level goes to the crafting.
    EXPECT_EQ(ann.gathering->fishLevel, 4);
    EXPECT_EQ(ann.gathering->oreExp, 9);
    EXPECT_EQ(ann.crafting->craftingEquipmentLevel, 3);

    database().CharacterSave(ann, false);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_gem"), 1);
    EXPECT_EQ(store.Scalar<int>("SELECT slot FROM character_jewelry"), 1) << "a ring in the second place only";
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_jewelry"), 1);
    EXPECT_EQ(store.Scalar<int>("SELECT fishLevel FROM character_gatheringSkills"), 4);
}

TEST_F(Characters, QuestsComeBackAndANewDayTakesOnlyTheDailyOnes) {
    Store& store = database().connection();
    const DateTime today = stage.server.wallClock().LocalNow();
    store.Insert(characters{.name = "Ann", .account = "walter", .classname = "Warrior", .lastDailyRefresh = today});
    // Ann was last refreshed today and Bob 86400 seconds ago, which is one day. Their quests are
    // the same, so the date alone accounts for a different result.
    store.Insert(characters{
        .name = "Bob", .account = "walter", .classname = "Warrior", .lastDailyRefresh = today.AddSeconds(-86400)});
    for (const char* name : {"Ann", "Bob"}) {
        store.Insert(character_quests{name, "Chores", 1, false});
        store.Insert(character_quests{name, "Hunt", 3, true});
        store.Insert(character_quests{name, "Gone", 0, false});
    }
    // Loads the character as a preview and gives the name and progress of each quest it holds
    // after the load, when the daily ones may already be gone.
    const auto questsOf = [&](const char* name) {
        std::vector<std::pair<std::string, int32_t>> held;
        Player& player = *database().CharacterLoad(name, manager().playerClasses, true);
        for (const Quest& quest : player.object().Get<PlayerQuests>()->quests)
            held.emplace_back(quest.name(), quest.progress);
        return held;
    };
    EXPECT_THAT(questsOf("Ann"), testing::ElementsAre(testing::Pair("Chores", 1), testing::Pair("Hunt", 3)));
    // Bob loses Chores, which is marked as a daily quest, and keeps Hunt with its progress.
    EXPECT_THAT(questsOf("Bob"), testing::ElementsAre(testing::Pair("Hunt", 3)));
    // The unknown quest is skipped once for each of the two characters.
    EXPECT_EQ(stage.server.logged.Take("LoadQuests: skipped quest Gone for"), 2);
}

TEST_F(Characters, ACharacterCarriesItsAccountsVipAndAdvertsAndItsSaveWritesThemBackWithTheBan) {
    Store& store = database().connection();
    const DateTime now = stage.server.wallClock().LocalNow();
    // These values stand in the account's row and not in the character's. The end of the VIP time
    // is two days ahead, so it has not passed at the load.
    store.Insert(
        accounts{.name = "walter", .vip = 3, .vipEndTime = now.AddDays(2), .adsNumber = 4, .lastAccountRefresh = now});
    store.Insert(characters{.name = "Ann", .account = "walter", .classname = "Warrior"});

    Player& ann = *database().CharacterLoad("Ann", manager().playerClasses, true);
    EXPECT_EQ(ann.vip, 3);
    EXPECT_EQ(ann.ownerSyncVar->vipEndTime.value(), now.AddDays(2));
    // The owner's data holds the end twice, as a time and as the short date text made from it.
    EXPECT_EQ(ann.ownerSyncVar->vipEndTime_.value(), now.AddDays(2).ShortDateText());
    EXPECT_EQ(ann.ownerSyncVar->adsNumber.value(), 4);

    ann.vip = 5;
    ann.ownerSyncVar->adsNumber = 6;
    // Eleven is the first count that is more than ten. The ban reaches the account with the
    // ordinary save of the character, so no separate call is needed.
    ann.LieDetectorCount = 11;
    database().CharacterSave(ann, false);
    const accounts walter = database().LoadAccount("walter").value();
    EXPECT_EQ(walter.vip, 5);
    EXPECT_EQ(walter.vipEndTime, now.AddDays(2));
    EXPECT_EQ(walter.adsNumber, 6);
    EXPECT_TRUE(walter.banned) << "more than ten failed presence checks";
}

TEST_F(Characters, TheDailyCalendarIsOfItsOwnMonthAndANewMonthStartsItAfresh) {
    Store& store = database().connection();
    store.Insert(characters{.name = "Ann", .account = "walter", .classname = "Warrior"});
    // The rows belong to the account, as a year, a month, a day and two marks. June the 2nd is the
    // only one that fits: the next is from May, and June has no 31st.
    store.Insert(character_dailyRewards{"walter", 2030, 6, 2, true, true});
    store.Insert(character_dailyRewards{"walter", 2030, 5, 3, true, false});
    store.Insert(character_dailyRewards{"walter", 2030, 6, 31, true, false});

    Player& ann = *database().CharacterLoad("Ann", manager().playerClasses, true);
    auto& calendar = *ann.object().Get<PlayerDailyRewards>();
    ASSERT_EQ(calendar.rewards.size(), 30);  // June
    EXPECT_TRUE(calendar.Claimed(2));
    // The list starts at index 0 for the 1st, so index 2 is the 3rd, the day that is marked in
    // May. Claimed, on the other hand, takes the day itself.
    EXPECT_FALSE(calendar.rewards[2].done) << "May's marks do not count in June";
    // Index 4 is the 5th. With the 2nd already marked, two days of June are done after the save,
    // and the row for the 31st is gone.
    calendar.rewards.Set(4, DailyRewardsStruct(5, true, false));
    database().CharacterSave(ann, false);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_dailyRewards WHERE month = 6 AND done = 1"), 2);

    // The first save in July keeps a calendar, July's, with nothing done.
    stage.server.clock->utc = DateTime::Of(2030, 7, 1, 4);
    // The save itself notices the new month, with no load in between: the list grows from 30 to 31
    // days, and the account's rows from June are removed.
    database().CharacterSave(ann, false);
    EXPECT_EQ(calendar.rewards.size(), 31);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_dailyRewards WHERE month = 7"), 31);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_dailyRewards WHERE done = 1 OR month <> 7"), 0);
}

TEST_F(Characters, APlayerWhoFoughtStaysForTheRestOfTheDelayThenIsSavedOffline) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(client, 0);
    // The last blow was two seconds ago. After 2.5 more the player is still there at about 4.5
    // seconds, and after another second, at about 5.5, it is gone, so the delay ends between the
    // two.
    ann.lastCombatTime = stage.server.now() - 2;
    Leave(client);
    stage.Run(2.5);
    // The same object must still stand in the world, not one loaded again under the same name.
    EXPECT_EQ(ServerPlayer("Ann"), &ann);
    EXPECT_EQ(stage.server.logged.Take("saved:Ann"), 0);
    stage.Run(1);
    EXPECT_EQ(ServerPlayer("Ann"), nullptr);
    EXPECT_EQ(stage.server.logged.Take("saved:Ann"), 1);
}

TEST_F(Characters, StoppingTheServerSavesEveryoneInTheWorldOffline) {
    Seed("walter");
    Seed("second");
    Peer& first = LogIn("walter");
    Send(first, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(first, 0);
    Peer& second = LogIn("second");
    Send(second, CharacterCreateMsg{"Bob", 0});
    Player& bob = Select(second, 0);
    ann.SetGold(10);
    bob.SetGold(20);
    // The fight keeps Bob in the world after his client has gone. He then has no connection, and
    // the stop has to save him all the same.
    bob.lastCombatTime = stage.server.now();
    Leave(second);  // waiting out the combat logout
    ASSERT_EQ(ServerPlayer("Bob"), &bob);

    // Both players are written, the connected one and the lingering one, and neither is left
    // marked as online.
    manager().StopServer();
    EXPECT_EQ(stage.server.logged.Take("saved 2 player(s)"), 1);
    Store& store = database().connection();
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 10);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Bob'"), 20);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM characters WHERE online = 1"), 0);
}

TEST_F(Characters, AFailedSaveRollsBackAndTheNextSaveStoresEverything) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(client, 0);
    Store& store = database().connection();
    ann.SetGold(500);
    // Without this table a save fails while the characters table can still be written. Gold left
    // at 0 therefore shows that the whole save was undone, not only the part that failed.
    store.Execute("ALTER TABLE character_skills RENAME TO character_skills_away");

    // Thirty seconds is the save interval in the Lobby content, so this run reaches the next
    // periodic save.
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("saving 1 player(s) failed"), 1);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 0) << "rolled back whole";
    // The save on leaving fails as well. The player is kept in the world, since removing it now
    // would lose the 500 gold.
    Leave(client);
    EXPECT_EQ(stage.server.logged.Take("saving Ann failed, it stays in the world"), 1);
    EXPECT_EQ(ServerPlayer("Ann"), &ann);

    store.Execute("ALTER TABLE character_skills_away RENAME TO character_skills");
    // With the table back, the next round saves Ann and lets her go, though her client left long
    // before.
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("saved:Ann"), 1);
    EXPECT_EQ(ServerPlayer("Ann"), nullptr);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 500);
}

// Another program writing the file, past the time a statement waits for it: the world plays on, nothing is said to
// be stored that was not, and what was held back is stored whole once the file is free.
TEST_F(Characters, WhileAnotherWriterHoldsTheFileNothingPassesForStoredAndTheNextSaveHasItAll) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(client, 0);
    Store& store = database().connection();
    // The coupon and the order are put in while the file is free, since the lock taken below would
    // hold up these inserts too.
    store.Insert(coupon{.key = "GIFT", .item = "Herb"});
    store.Insert(character_orders{.character = "Ann", .coins = 40});
    ann.SetGold(500);

    SQLite::Database other((stage.dataFolder.path() / "Database.sqlite").string(), SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any write. The server can go on
    // reading, but each of its writes waits and then fails.
    other.exec("BEGIN IMMEDIATE");
    Player::localPlayer(client)->itemMall->CmdEnterCoupon("GIFT");
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("coupon for Ann not redeemed: database is locked"), 1);
    EXPECT_EQ(stage.server.logged.Take("orders for Ann not credited: database is locked"), 1);
    EXPECT_EQ(stage.server.logged.Take("saving 1 player(s) failed"), 1);
    // The line for a redeemed coupon begins with "coupon:", which the failure line, "coupon for
    // Ann", does not contain. None may be logged while the file is locked.
    EXPECT_EQ(stage.server.logged.Take("coupon:"), 0);
    // Three Herbs are what the class starts with. A fourth here would mean that the item was given
    // although the coupon was not marked as used.
    EXPECT_EQ(ann.inventory->Count(Item(ItemNamed("Herb"))), 3) << "the coupon gave nothing";
    EXPECT_EQ(ann.itemMall->coins, 0);
    EXPECT_EQ(ServerPlayer("Ann"), &ann) << "still in the world";
    other.exec("ROLLBACK");

    // The same key is entered again. It works because the failed attempt left the coupon unused.
    Player::localPlayer(client)->itemMall->CmdEnterCoupon("GIFT");
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("coupon: GIFT => Ann"), 1);
    EXPECT_EQ(stage.server.logged.Take("已处理订单:Ann;40"), 1);
    EXPECT_EQ(stage.server.logged.Take("saved 1 player(s)"), 1);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 500);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT coins FROM characters WHERE name = 'Ann'"), 40);
    // Three Herbs from the start and one from the coupon make four, and they are in the stored
    // bag, not only in the player's.
    EXPECT_EQ(store.Scalar<int>("SELECT sum(amount) FROM character_inventory WHERE character = 'Ann'"), 4);
    EXPECT_EQ(store.Scalar<std::string>("SELECT character FROM coupon WHERE key = 'GIFT'"), "Ann");
}

// A full disk, made by holding the file at the pages it has and filling them: saves that need room fail and say so,
// and once there is room again the next save stores everything.
TEST_F(Characters, OnAFullDiskNothingPassesForStoredAndTheNextSaveWithRoomHasItAll) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(client, 0);
    Store& store = database().connection();
    store.Insert(coupon{.key = "GIFT", .item = "Herb"});
    store.Scalar<int64_t>("PRAGMA max_page_count = 1");  // never below the file's size: it keeps the pages it has
    bool full = false;
    // Adds rows until SQLite reports that no page is left. The bound only ends the loop if that
    // does not happen, and the check after it then fails the test.
    for (int slot = 0; slot < 100'000 && !full; ++slot) {
        try {
            store.Execute(
                "INSERT INTO character_inventory (character, slot, name, amount) VALUES ('Filler', ?, 'Herb', 1)",
                slot);
        } catch (const std::runtime_error&) {
            full = true;
        }
    }
    ASSERT_TRUE(full);
    // Four more items make the coming save need more rows than the stored bag has, so it cannot
    // manage with the space of the old ones.
    for (int slot = 1; slot < 5; ++slot) ann.inventory->slots.Set(slot, ItemSlot(Item(ItemNamed("Sword")), 1));
    ann.SetGold(500);

    Player::localPlayer(client)->itemMall->CmdEnterCoupon("GIFT");
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("coupon for Ann not redeemed: database or disk is full"), 1);
    EXPECT_EQ(stage.server.logged.Take("saving 1 player(s) failed"), 1);
    EXPECT_EQ(stage.server.logged.Take("coupon:"), 0);
    EXPECT_EQ(ann.inventory->Count(Item(ItemNamed("Herb"))), 3);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 0);
    // An empty character marks a coupon that nobody has used, so the failed attempt has not spent
    // it.
    EXPECT_EQ(store.Scalar<std::string>("SELECT character FROM coupon WHERE key = 'GIFT'"), "");
    EXPECT_EQ(ServerPlayer("Ann"), &ann);

    // SQLite uses the pages freed by a delete again within the same file, so there is room
    // although the page limit still holds.
    store.Execute("DELETE FROM character_inventory WHERE character = 'Filler'");
    Player::localPlayer(client)->itemMall->CmdEnterCoupon("GIFT");
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("coupon: GIFT => Ann"), 1);
    EXPECT_EQ(stage.server.logged.Take("saved 1 player(s)"), 1);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 500);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_inventory WHERE character = 'Ann' AND name = 'Sword'"),
              4);
    // Three Herbs from the start and one from the coupon. The count proves that the coupon paid
    // out once over both attempts.
    EXPECT_EQ(
        store.Scalar<int>("SELECT sum(amount) FROM character_inventory WHERE character = 'Ann' AND name = 'Herb'"), 4);
}

// The same writer, but under what a client asks of the lobby and the account service: the client hears that the store
// failed and stays, nothing is half made, and once the file is free the same request goes through. Only the login
// closes, as its handshake expects, and then logs in.
TEST_F(Characters, WhileTheStoreFailsAClientIsToldAndStaysAndTheSameRequestPassesOnceTheFileIsFree) {
    Seed("walter");
    Seed("xavier");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    // Registering is done before any login, on the connection that a client's login screen keeps to the server.
    Peer& probe = stage.AddPeer();
    // Counts only the replies that report no error, so a refused registration leaves it at 0.
    int registered = 0;
    probe.network().client.handlers.Add<RegistrationReplyMsgtoClient>(
        [&registered](Connection&, const RegistrationReplyMsgtoClient& reply) {
            registered += reply.reply == RegistrationError::none;
        },
        Access::Anyone);
    probe.manager().StartProbe();
    stage.Settle();
    Store& store = database().connection();
    store.Scalar<int64_t>("PRAGMA busy_timeout = 50");  // each failure need not hold the frame for seconds

    SQLite::Database other((stage.dataFolder.path() / "Database.sqlite").string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    // A login writes to the store too, so it fails under the lock. It is the one request here
    // after which the client is disconnected.
    Peer& latecomer = LogIn("xavier");
    EXPECT_EQ(stage.server.logged.Take("login of xavier not stored: database is locked"), 1);
    EXPECT_EQ(latecomer.logged.Take(std::string{"OnClientError: "} + storeFailedText), 1);
    EXPECT_FALSE(latecomer.network().client.isConnected());

    // A lobby request together with the text that the server's log puts before "not stored" when
    // it fails.
    struct Request {
        std::function<void()> send;
        std::string failure;
    };
    const std::vector<Request> requests = {
        {[&] {
             Send(client, CharacterCreateMsg{"Bob", 1});
         },
         "new character Bob of walter"},
        {[&] { Send(client, CharacterDeleteMsg{0}); }, "deleting Ann of walter"},
        {[&] {
             client.network().client.Ready();
             Send(client, CharacterSelectMsg{0});
         },
         "entering Ann of walter"},
    };
    // The requests run one after the other on the same client, so each also proves that the
    // failure before it left the client able to ask again.
    for (const Request& request : requests) {
        request.send();
        EXPECT_EQ(stage.server.logged.Take(request.failure + " not stored: database is locked"), 1);
        EXPECT_EQ(client.logged.Take(std::string{"OnClientError: "} + storeFailedText), 1) << request.failure;
        EXPECT_TRUE(client.network().client.isConnected()) << request.failure;
        EXPECT_EQ(ManagerOf(client).state, NetworkState::Lobby) << request.failure;
    }
    Send(probe, RegistrationMsg{"newbie", "secret1", ""});
    EXPECT_EQ(stage.server.logged.Take("registration of newbie not stored: database is locked"), 1);
    EXPECT_EQ(probe.logged.Take(std::string{"OnClientError: "} + storeFailedText), 1);
    EXPECT_TRUE(probe.network().client.isConnected());
    EXPECT_EQ(stage.server.logged.Take("closing"), 0);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT count(*) FROM characters WHERE name = 'Bob'"), 0);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT count(*) FROM character_inventory WHERE character = 'Bob'"), 0);
    // Both marks are stored as 0 or 1, so a sum of 0 means that Ann is neither deleted nor online.
    // It covers the failed deletion and the failed entry in one query.
    EXPECT_EQ(store.Scalar<int64_t>("SELECT deleted + online FROM characters WHERE name = 'Ann'"), 0);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT count(*) FROM accounts WHERE name = 'newbie'"), 0);
    // The failed entry must leave no player behind, or the account would count as logged in and
    // the selection further down could not follow.
    EXPECT_EQ(manager().OnlinePlayerOf("walter"), nullptr) << "no half-entered player holds the account";
    EXPECT_THAT(Listed(client), testing::ElementsAre("Ann"));
    other.exec("ROLLBACK");

    // The same requests as before, now with the file free. Bob's creation and deletion also bring
    // the list back to Ann alone, so that index 0 is hers below.
    Send(client, CharacterCreateMsg{"Bob", 1});
    EXPECT_THAT(Listed(client), testing::ElementsAre("Ann", "Bob"));
    Send(client, CharacterDeleteMsg{1});
    EXPECT_THAT(Listed(client), testing::ElementsAre("Ann"));
    Send(probe, RegistrationMsg{"newbie", "secret1", ""});
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT count(*) FROM accounts WHERE name = 'newbie'"), 1);
    Player& ann = Select(client, 0);
    EXPECT_EQ(manager().OnlinePlayerOf("walter"), &ann);
    EXPECT_EQ(ManagerOf(LogIn("xavier")).state, NetworkState::Lobby);
    // The earlier failure lines were taken out of the log as they were checked, so this counts
    // only what came after the file was free.
    EXPECT_EQ(stage.server.logged.Take("not stored"), 0);
}

TEST_F(Characters, APeriodicSaveWritesEveryoneOnlineInOneGo) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    // Ann exists but has not entered the world, and a character that is only listed in the lobby
    // is not part of a periodic save.
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("saved "), 0) << "nobody online, nothing logged";
    Player& ann = Select(client, 0);
    ann.SetGold(7);
    stage.Run(30);
    EXPECT_EQ(stage.server.logged.Take("saved 1 player(s)"), 1);
    EXPECT_EQ(database().connection().Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 7);
    // A periodic save keeps the mark of being online, unlike the save made when a player leaves.
    EXPECT_TRUE(database().connection().Scalar<bool>("SELECT online FROM characters WHERE name = 'Ann'"));
}

TEST_F(Characters, AnOperatorsToolSavesEveryoneOnlineOrPurgesTheDeleted) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(client, 0);
    ann.SetGold(11);
    const auto& save = static_cast<const UsableItem&>(ItemNamed("SaveTool"));
    // The tool is called directly and is not in Ann's bag, where slot 0 holds Herbs. What it does
    // here follows from the item's type, and the save is done when the call returns.
    save.Use(ann, 0);
    EXPECT_EQ(stage.server.logged.Take("saved 1 player(s)"), 1);
    EXPECT_EQ(database().connection().Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 11);

    static_cast<const UsableItem&>(ItemNamed("PurgeTool")).Use(ann, 0);
    EXPECT_EQ(stage.server.logged.Take("Delete Delete Character"), 1);
}

// The operator's guide's grant, run as it stands by a second client of the store: rows that name only the item and
// its amount must still load as a working tool.
TEST_F(Characters, TheOperatorsGuidePutsAGameMastersToolIntoAnOfflineBag) {
    Seed("walter");
    database().connection().Insert(characters{.name = "阿青", .account = "walter", .classname = "Warrior"});
    std::ifstream file(ProjectFolder() / "docs/operating.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string guide = text.str();
    // Looks for the SQL block after this heading. The 7 skips the opening fence with its language
    // name and line break, and the block runs to the next fence. Renaming the heading in the guide
    // fails the check below.
    const size_t section = guide.find("## The game master's items");
    ASSERT_NE(section, std::string::npos);
    const size_t begin = guide.find("```sql\n", section) + 7;
    // A second connection to the same file, as an outside program would have it, which waits up to
    // 5000 milliseconds for a lock.
    SQLite::Database outside((stage.dataFolder.path() / "Database.sqlite").string(), SQLite::OPEN_READWRITE, 5000);
    outside.exec(guide.substr(begin, guide.find("```", begin) - begin));

    Player& qing = *database().CharacterLoad("阿青", manager().playerClasses, true);
    // Slot 5 is the place that the guide's statement fills, and the last one in a bag of six. A
    // class with a smaller bag would skip the row at the load.
    const ItemSlot& granted = qing.object().Get<PlayerInventory>()->slots[5];
    ASSERT_EQ(granted.amount, 1);
    const auto* tool = dynamic_cast<const GMItem*>(&granted.item.data());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->type, GMItemType::踢出);
    EXPECT_FALSE(tool->tradable);
}

TEST_F(Characters, AnAccountCountsAsLoggedInFromItsSelection) {
    Seed("walter");
    Peer& client = LogIn("walter");
    Send(client, CharacterCreateMsg{"Ann", 0});
    ASSERT_EQ(manager().lobby.size(), 1u);
    // The lobby is keyed by connection, and with one client logged in its first entry is that
    // client's.
    Connection& atServer = *manager().lobby.begin()->first;

    // A login handled after the selection in the same frame, before the player's first frame, must find it.
    manager().OnServerCharacterSelect(atServer, CharacterSelectMsg{0});
    // The handler is called directly and no frame has run, so the player is not yet among those
    // online. The account must be found in use without that list, or a second login in this frame
    // would be let in.
    ASSERT_TRUE(Player::onlinePlayers(stage.server).empty());
    EXPECT_NE(manager().OnlinePlayerOf("walter"), nullptr);
    EXPECT_TRUE(manager().auth->AccountLoggedIn("walter"));
}

TEST_F(Characters, ASecondLoginSendsTheLingeringPlayerAwaySavedAndClosesItsConnection) {
    Seed("walter");
    Peer& first = LogIn("walter");
    Send(first, CharacterCreateMsg{"Ann", 0});
    Player& ann = Select(first, 0);
    // The last fight is 100 seconds back, far beyond the combat delay, so the player can be sent
    // away at once.
    ann.lastCombatTime = stage.server.now() - 100;
    ann.SetGold(33);

    // The second login is itself refused, but it makes the server save Ann, take her out of the
    // world and close the first client's connection. Only the next attempt gets in.
    Peer& second = LogIn("walter");
    EXPECT_EQ(second.logged.Take("OnClientError: 该帐户已登录"), 1);
    EXPECT_EQ(stage.server.logged.Take("saved:Ann"), 1);
    EXPECT_EQ(ServerPlayer("Ann"), nullptr);
    EXPECT_EQ(database().connection().Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 33);
    EXPECT_FALSE(first.network().client.isConnected());

    Peer& third = LogIn("walter");
    EXPECT_EQ(ManagerOf(third).state, NetworkState::Lobby) << "the account is free again";
}

TEST_F(Characters, APurgeEmptiesTheTablesOfDeletedCharactersAndWithDeletionFreesTheirNames) {
    Store& store = database().connection();
    // Ann is marked deleted and Bob is not. Both get the same rows below, so whatever remains of
    // Bob's shows that the purge went no further than it should.
    store.Insert(characters{.name = "Ann", .account = "walter", .classname = "Warrior", .deleted = true});
    store.Insert(characters{.name = "Bob", .account = "walter", .classname = "Warrior"});
    for (const char* name : {"Ann", "Bob"}) {
        store.Insert(character_inventory{{.name = "Herb", .amount = 1}, name, 0});
        store.Insert(character_pet{.character = name});
        store.Insert(auction{.owner = name, .item = "Herb", .amount = 1});
    }
    // With false, the bag and pet rows of deleted characters go, while the character's own row and
    // the auctions stay. The name therefore remains taken.
    database().DeleteDeleteCharacter(false);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_inventory"), 1);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_pet WHERE character = 'Ann'"), 0);
    EXPECT_TRUE(database().CharacterExists("Ann"));
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM auction"), 2) << "the name is still taken";

    // With true, the character's row and its listings go too, which frees the name.
    database().DeleteDeleteCharacter(true);
    EXPECT_FALSE(database().CharacterExists("Ann"));
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM auction WHERE owner = 'Ann'"), 0);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM auction WHERE owner = 'Bob'"), 1);
}

TEST_F(Characters, ASaveWithinAnOuterTransactionIsUndoneWithIt) {
    Store& store = database().connection();
    // The new character exists only in memory until a save writes it.
    Player& ann = manager().CreateCharacter(manager().playerClasses[0], "Ann", "walter");
    {
        // The outer transaction ends with its scope and is not committed, so it rolls back. The
        // save inside must not commit on its own, or Ann would stay in the store.
        Transaction outer(store);
        database().CharacterSave(ann, false);
    }
    EXPECT_FALSE(database().CharacterExists("Ann"));
    // The same player twice in one call must end as a single row, the second write replacing the
    // first.
    database().CharacterSaveMany(std::vector<Player*>{&ann, &ann}, true);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM characters"), 1);
}

}  // namespace
}  // namespace qinglan

namespace qinglan {
namespace {

// Server and client are one process here, so the host's own player passes through the same lobby
// messages as a remote one, over the server's own network object.
TEST(HostCharacters, TheHostsOwnPlayerIsMadeEnteredAndSavedAtTheStopLikeAnyOther) {
    Stage stage(CharacterContent(), "Lobby", Stage::Start::Nothing);
    auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
    Database& database = *Database::singleton(stage.server);
    // Nothing has been started yet, so the database has to be opened by hand before the account
    // can be used.
    database.Connect();
    // The account was not registered before, and TryLogin still accepts it. The host then logs in
    // with the same name and password.
    ASSERT_TRUE(database.TryLogin("keeper", manager.auth->PasswordHash("keeper", "secret")));
    manager.auth->loginAccount = "keeper";
    manager.auth->loginPassword = "secret";
    manager.StartHost();
    stage.Settle();
    ASSERT_EQ(manager.state, NetworkState::Lobby);

    Network& network = Network::Of(stage.server);
    network.client.Send(CharacterCreateMsg{"Keeper", 0});
    stage.Settle();
    network.client.Ready();
    network.client.Send(CharacterSelectMsg{0});
    stage.Settle();
    EXPECT_EQ(manager.state, NetworkState::World);
    ASSERT_EQ(Player::onlinePlayers(stage.server).size(), 1u);
    Player::onlinePlayers(stage.server).begin()->second->SetGold(42);

    // Stopping the host saves its player as stopping a server does. The gold was set only in
    // memory, so the 42 in the store comes from this save.
    manager.StopHost();
    EXPECT_EQ(stage.server.logged.Take("saved 1 player(s)"), 1);
    EXPECT_EQ(database.connection().Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Keeper'"), 42);
}

}  // namespace
}  // namespace qinglan

namespace qinglan {
namespace {

// Works on the database directly, without a client. The order of the members matters: the stage
// has to be up before its database, and the database before its connection, can be taken.
class WorldRows : public testing::Test {
protected:
    Stage stage{CharacterContent(), "Lobby"};
    Database& database = *Database::singleton(stage.server);
    Store& store = database.connection();
};

TEST_F(WorldRows, OrdersAndCouponsAreTakenOnceAndAVanishedCouponItemStaysUnredeemed) {
    // The order numbers go in as 7, 3 and 9. Ann's come back as 3 and 7, that is 20 coins and then
    // 100, and Bob's is not touched.
    store.Insert(character_orders{.orderid = 7, .character = "Ann", .coins = 100});
    store.Insert(character_orders{.orderid = 3, .character = "Ann", .coins = 20});
    store.Insert(character_orders{.orderid = 9, .character = "Bob", .coins = 5});
    // The order number is the row's key, so the orders come by their numbers.
    EXPECT_THAT(database.GrabCharacterOrders("Ann"), testing::ElementsAre(20, 100));
    // Reading the orders also takes them, so a second call finds none and the coins cannot be
    // credited twice.
    EXPECT_THAT(database.GrabCharacterOrders("Ann"), testing::IsEmpty());

    store.Insert(coupon{.key = "GIFT", .item = "Sword"});
    store.Insert(coupon{.key = "OLD", .item = "Lost"});
    // A coupon counts as free when its character is the empty text. NULL is something else in SQL,
    // so this one is refused.
    store.Execute("INSERT INTO coupon (key, item, character) VALUES ('NULLED', 'Sword', NULL)");
    EXPECT_EQ(database.ParseCoupon("GIFT", "Ann").name(), "Sword");
    // A hash of 0 stands for no item. It is the answer for a used coupon, a NULL one and one whose
    // item is gone alike.
    EXPECT_EQ(database.ParseCoupon("GIFT", "Bob").hash.value(), 0);
    EXPECT_EQ(database.ParseCoupon("NULLED", "Bob").hash.value(), 0);
    EXPECT_EQ(database.ParseCoupon("OLD", "Bob").hash.value(), 0);
    EXPECT_EQ(stage.server.logged.Take("Coupon item Lost doesn't exist anymore."), 1);
    // The coupon whose item is unknown is not marked as used, so it can still be redeemed if the
    // content has the item again.
    EXPECT_EQ(store.Scalar<std::string>("SELECT character FROM coupon WHERE key = 'OLD'"), "");
}

TEST_F(WorldRows, AListingIsBoughtOnceAndRemovedOnce) {
    const ScriptableItem& sword = *stage.server.content().Find<ScriptableItem>("Sword");
    Item item(sword);
    item.itemLevel = 3;
    database.AddItemOnAuction("Ann", 250, ItemSlot(item, 1));
    // The store holds a single listing, so no condition is needed to find the number it was given.
    const int64_t id = store.Scalar<int64_t>("SELECT Id FROM auction");
    const auction listed = database.CheckItem(id).value();
    EXPECT_EQ(listed.item, "Sword");
    EXPECT_EQ(listed.itemLevel, 3);
    // An item on sale has no buyer, and that is what lets the first purchase through. Once Bob's
    // name is in the row, Carl's attempt is turned down and changes nothing.
    EXPECT_EQ(listed.buyer, std::nullopt);

    EXPECT_TRUE(database.BuyItemAuction("Bob", id));
    EXPECT_FALSE(database.BuyItemAuction("Carl", id));
    EXPECT_EQ(database.CheckItem(id)->buyer, "Bob");
    EXPECT_TRUE(database.RemoveItemAuction(id));
    // The second removal reports false. A caller can tell from this that the listing was already
    // gone and must not be paid out again.
    EXPECT_FALSE(database.RemoveItemAuction(id));
    EXPECT_EQ(database.CheckItem(id), std::nullopt);

    store.Insert(guild_info{"Dawn", ""});
    store.Insert(character_guild{"Ann", "Dawn", 3});
    EXPECT_TRUE(database.GuildExists("Dawn"));
    // Guild names differ by the case of their letters, unlike the names of characters.
    EXPECT_FALSE(database.GuildExists("dawn"));
    // Removing a guild takes its members' rows with it, so no character is left belonging to a
    // guild that does not exist.
    database.RemoveGuild("Dawn");
    EXPECT_FALSE(database.GuildExists("Dawn"));
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_guild"), 0);
}

}  // namespace
}  // namespace qinglan
