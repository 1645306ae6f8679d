// Rings, the skin and the career: what each gives in combat, how rings and skins come off through the owner's
// commands, and that all of it is kept in the store across a relog.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/career/PlayerCareerBonus.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "net/NetTypes.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/TextLabel.h"
#include "social/SocialTypes.h"
#include "support/Logins.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Checks the stats that rings, a skin and a career add, and the ways rings and skins go on and
// off. For the stat tests slots are assigned on the server's PlayerJewelry and its getters read at
// once. Removal goes through the owner's client instead, so those tests settle the stage before
// looking at the server. Ring1, Ring2 and skin are separate slots outside the bag, and the getters
// combine them. The career is worked out from the player's career index and present level. The
// last test puts all three together and compares combat values across a logout and a new login.
std::shared_ptr<const Content> RingContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, CircleCollider, TextLabel>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    // Built once per process and then shared, while each test still gets a stage of its own from
    // it.
    static const std::shared_ptr<const Content> content = ContentOf(types, R"(
name: Hall
NetworkManagerMMO: { playerClasses: [Adventurer], characterLimit: 2, saveInterval: 600 }
NetworkAuthenticatorMMO:
LoginExtended:
Database:
children:
  Gate: { position: [0, 0], NetworkStartPosition: }
---
{ name: Band, kind: JewelryItem, minLevel: 90, category: 戒指, rate: 1, criticalChanceBonus: 0.02, blockChanceBonus: 0.01,
  critDamage: 3, blockStrength: 2, PATKPercent: 50, healthPercent: 50 }
---
{ name: Pebble, kind: JewelryItem, minLevel: 90, category: 宝石, rate: 1 }
---
{ name: Cloak, kind: SkinItem, attributesBonus: 12.7 }
---
{ name: Stone, kind: ResourceItem, maxStack: 1 }
---
{ name: Guard, kind: ScriptableCareer, career: 守卫, blockChance: 0.001, critDamage: 0.35, anticritical: 0.002,
  ATKBonusPercent: 4, DefenseBonusPercent: 6 }
---
name: Adventurer
NetworkIdentity:
NetworkName:
Level: { current: 50, max: 100 }
Health: { baseHealth: 100 }
Mana: { baseMana: 50 }
CircleCollider: { radius: 0.5 }
Combat:
PlayerChat:
PlayerInventory: { size: 3 }
PlayerJewelry:
PlayerCareerBonus: { careers: [Guard] }
Player: { className: 冒险者 }
)");
    return content;
}

// Holds references into the stage for one login. They end with Leave, and a new Enter gives new
// ones.
struct Joined {
    Player& player;
    Peer& client;

    PlayerJewelry& jewelry() const { return *player.jewelry; }
    PlayerJewelry& own() const { return *client.See(*player.jewelry); }  // the client's copy, which sends commands
    PlayerInventory& bag() const { return *player.inventory; }
};

class RingsAndCareers : public testing::Test {
protected:
    std::unique_ptr<Stage> stage = std::make_unique<Stage>(RingContent(), "Hall");

    Peer& server() { return stage->server; }
    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(server().manager()); }
    Database& database() { return *Database::singleton(server()); }

    // Leaves the level as the login gives it, which is 50 for a new character. The career test's
    // first numbers depend on that.
    Joined Enter(const std::string& account, const std::string& character) {
        const LoggedIn in = LogIn(*stage, account, character);
        return {in.player, in.client};
    }

    void Leave(const Joined& joined) { LogOut(*stage, {joined.player, joined.client}); }

    // For a ring, itemLevel carries its stat digits and summonedHealth its wear. Tests that do not
    // look at stats use small levels just to tell one ring from another.
    Item Made(std::string_view name, int32_t level = 0, int32_t wear = 0) {
        Item item(*server().content().Find<ScriptableItem>(name));
        item.itemLevel = level;
        item.summonedHealth = wear;
        item.itemQuality = 250;  // a rarity bonus of 0.25, so that a new ring's factor is exactly 1
        return item;
    }
};

// The expected values fit the digits of 123456 read from the left as health × 15, mana × 10,
// attack and defense × 1, and the two special attacks × 1.5. At wear 4 the factor is 0.9, so
// health is 13.5 cut to 13 and magic attack 8.1 cut to 8. At wear 10 it is 0.45, giving 6 and 4.
TEST_F(RingsAndCareers, RingDigitsScaleWithRatioAndWearAndTwoRingsAreCutOnlyOnce) {
    const Joined ann = Enter("ann", "Ann");
    PlayerJewelry& jewelry = ann.jewelry();
    struct Case {
        int32_t wear;
        int32_t health, mana, atk, defense, patk, matk;
    };
    // Wear lowers the factor by w(w+1)/200: 0.1 at stage 4, 0.55 at stage 10.
    for (const Case& c : {Case{0, 15, 20, 3, 4, 7, 9}, Case{4, 13, 18, 2, 3, 6, 8}, Case{10, 6, 9, 1, 1, 3, 4}}) {
        SCOPED_TRACE(c.wear);
        jewelry.Ring1 = ItemSlot(Made("Band", 123456, c.wear), 1);
        // Keeps the second finger empty, so that each row measures one ring alone.
        jewelry.Ring2 = ItemSlot{};
        EXPECT_EQ(jewelry.GetHealthBonus(), c.health);
        EXPECT_EQ(jewelry.GetManaBonus(), c.mana);
        EXPECT_EQ(jewelry.GetATKBonus(), c.atk);
        EXPECT_EQ(jewelry.GetDefenseBonus(), c.defense);
        EXPECT_EQ(jewelry.GetPATKBonus(), c.patk);
        EXPECT_EQ(jewelry.GetMATKBonus(), c.matk);
    }

    // 0.675 magic attack each: cut separately they would give nothing.
    jewelry.Ring1 = ItemSlot(Made("Band", 1, 10), 1);
    jewelry.Ring2 = ItemSlot(Made("Band", 1, 10), 1);
    // The last digit is the magic attack: 1 × 1.5 × 0.45 = 0.675 for each ring, 1.35 together, cut
    // to 1.
    EXPECT_EQ(jewelry.GetMATKBonus(), 1);
    // These bonuses come from the ring's own fields and simply double with two rings: 0.02 + 0.02,
    // 0.01 + 0.01, 3 + 3 and 2 + 2. Both rings are at wear 10, so wear does not reduce them.
    EXPECT_FLOAT_EQ(jewelry.GetCriticalChanceBonus(), 0.04f);
    EXPECT_FLOAT_EQ(jewelry.GetBlockChanceBonus(), 0.02f);
    EXPECT_EQ(jewelry.GetCritDamageBonus(), 6);
    EXPECT_EQ(jewelry.GetBlockStrengthBonus(), 4);
    // The ring's percent fields give nothing.
    EXPECT_EQ(jewelry.GetPATKBonusPercent(), 0);
    EXPECT_EQ(jewelry.GetHealthBonusPercent(), 0);
}

// One field, attributesBonus 12.7, feeds all of these stats. The flat ones and the health and mana
// percents are cut to 12, while the attack and defense percents keep 12.7.
TEST_F(RingsAndCareers, ASkinGivesItsBonusCutForFlatStatsAndWholeForTheAttackPercents) {
    const Joined ann = Enter("ann", "Ann");
    PlayerJewelry& jewelry = ann.jewelry();
    jewelry.skin = ItemSlot(Made("Cloak"), 1);
    for (const int32_t flat :
         {jewelry.GetHealthRecoveryBonus(), jewelry.GetManaRecoveryBonus(), jewelry.GetAccuracyBonus(),
          jewelry.GetDodgeBonus(), jewelry.GetCritDamageBonus(), jewelry.GetBlockStrengthBonus()}) {
        EXPECT_EQ(flat, 12);
    }
    EXPECT_EQ(jewelry.GetHealthBonusPercent(), 12);
    EXPECT_EQ(jewelry.GetManaBonusPercent(), 12);
    EXPECT_FLOAT_EQ(jewelry.GetATKBonusPercent(), 12.7f);
    EXPECT_FLOAT_EQ(jewelry.GetDefenseBonusPercent(), 12.7f);
    // The chances use the cut value divided by 100, which is 0.12 and not 0.127.
    EXPECT_FLOAT_EQ(jewelry.GetCriticalChanceBonus(), 0.12f);
    EXPECT_FLOAT_EQ(jewelry.GetBlockChanceBonus(), 0.12f);
    EXPECT_EQ(jewelry.GetHealthBonus(), 0);  // no ring, no ring stats
}

// Calls the server's component directly, so no Settle is needed between steps. The levels 1, 2 and
// 3 serve as marks to follow each ring.
TEST_F(RingsAndCareers, PuttingOnTakesOnlyRingsAndAThirdRingReplacesTheSecond) {
    const Joined ann = Enter("ann", "Ann");
    ann.bag().slots.Set(0, ItemSlot(Made("Band", 1), 1));
    ann.bag().slots.Set(1, ItemSlot(Made("Band", 2), 1));
    ann.bag().slots.Set(2, ItemSlot(Made("Pebble"), 1));
    PlayerJewelry& jewelry = ann.jewelry();
    jewelry.SwapInventoryEquip(2);  // a jewel of another category is no ring
    EXPECT_EQ(jewelry.Ring1.value().amount, 0);
    jewelry.SwapInventoryEquip(0);
    jewelry.SwapInventoryEquip(1);
    // Replaces the refused Pebble with a third ring while both fingers are taken.
    ann.bag().slots.Set(2, ItemSlot(Made("Band", 3), 1));
    jewelry.SwapInventoryEquip(2);
    EXPECT_EQ(jewelry.Ring1.value().item.itemLevel, 1);
    EXPECT_EQ(jewelry.Ring2.value().item.itemLevel, 3);
    // The exchange goes both ways: the second ring lands in the very bag slot the third one came
    // from.
    EXPECT_EQ(ann.bag().slots[2].item.itemLevel, 2);
    // The bag has slots 0 to 2, so these are the nearest indices outside it on either side.
    for (const int index : {-1, 3}) jewelry.SwapInventoryEquip(index);  // outside the bag: nothing
    EXPECT_EQ(jewelry.Ring2.value().item.itemLevel, 3);
}

TEST_F(RingsAndCareers, TakingOffNeedsRoomAndTwoCommandsInOneFrameReturnTheRingOnce) {
    const Joined ann = Enter("ann", "Ann");
    PlayerJewelry& jewelry = ann.jewelry();
    jewelry.Ring1 = ItemSlot(Made("Band", 1), 1);
    jewelry.skin = ItemSlot(Made("Cloak"), 1);
    // Stones with maxStack 1 fill all three bag slots, so nothing taken off could find a place.
    for (int i = 0; i < 3; ++i) ann.bag().slots.Set(i, ItemSlot(Made("Stone"), 1));
    stage->Settle();

    ann.own().RemoveRing1();
    ann.own().CmdRemoveSkin();
    stage->Settle();
    EXPECT_EQ(jewelry.Ring1.value().item.itemLevel, 1);  // a full bag leaves both on
    EXPECT_EQ(jewelry.skin.value().amount, 1);

    // Opens two slots although one ring will come off. A ring returned twice would then have room
    // and show up in slot 1, which is checked to be empty below.
    ann.bag().slots.Set(0, {});
    ann.bag().slots.Set(1, {});
    stage->Settle();
    ann.own().RemoveRing1();
    ann.own().RemoveRing1();
    ann.own().RemoveRing2();  // an empty finger gives nothing
    stage->Settle();
    EXPECT_EQ(jewelry.Ring1.value().amount, 0);
    EXPECT_EQ(ann.bag().slots[0].item.name(), "Band");
    EXPECT_TRUE(ann.bag().slots[1].isEmpty());

    ann.own().CmdRemoveSkin();
    // The same double request for the skin, also sent before the server has handled the first one.
    ann.own().CmdRemoveSkin();
    stage->Settle();
    EXPECT_EQ(jewelry.skin.value().amount, 0);
    EXPECT_EQ(ann.bag().slots[1].item.name(), "Cloak");
}

// Chances and critical damage are the career's value times the player's level: at 50, 0.001 × 50 =
// 0.05 block, 0.35 × 50 = 17.5 cut to 17, and 0.002 × 50 = 0.1. The percents stay at 4 and 6 at
// any level tested.
TEST_F(RingsAndCareers, ACareerGrowsItsChancesWithLevelButNotItsPercents) {
    const Joined ann = Enter("ann", "Ann");
    const PlayerCareerBonus& career = *ann.player.careerBonus;
    EXPECT_EQ(ann.player.CareerName(), "守卫");
    EXPECT_FLOAT_EQ(career.GetBlockChanceBonus(), 0.05f);
    EXPECT_EQ(career.GetCritDamageBonus(), 17);  // trunc(17.5)
    EXPECT_FLOAT_EQ(career.GetAntiCritPercentBonus(), 0.1f);
    EXPECT_FLOAT_EQ(career.GetATKBonusPercent(), 4);

    // Changing the level is enough: the getters work from the present level, so block doubles to
    // 0.1 and critical damage reaches 35 with no refresh in between.
    ann.player.level->current = 100;
    EXPECT_FLOAT_EQ(career.GetBlockChanceBonus(), 0.1f);
    EXPECT_EQ(career.GetCritDamageBonus(), 35);
    EXPECT_FLOAT_EQ(career.GetATKBonusPercent(), 4);
    EXPECT_FLOAT_EQ(career.GetDefenseBonusPercent(), 6);

    // The table has one career, at index 0, so 1 and -1 are the values just past either end.
    for (const int32_t unknown : {1, -1}) {  // a career the table lacks gives nothing and has no name
        ann.player.career = unknown;
        EXPECT_EQ(career.GetBlockChanceBonus(), 0);
        EXPECT_EQ(career.GetCritDamageBonus(), 0);
        EXPECT_EQ(career.GetDefenseBonusPercent(), 0);
        EXPECT_EQ(ann.player.CareerName(), "");
    }
}

TEST_F(RingsAndCareers, RingsSkinAndCareerCountInCombatAndSurviveARelog) {
    const Joined ann = Enter("ann", "Ann");
    const int32_t bareHealth = ann.player.health->max();
    // The career is already in force after the login, so its share is part of this bare value and
    // the rise checked below comes from the rings and the skin.
    const float bareBlock = ann.player.combat->blockChance();
    ann.jewelry().Ring1 = ItemSlot(Made("Band", 123456, 4), 1);
    ann.jewelry().Ring2 = ItemSlot(Made("Band", 100000), 1);
    ann.jewelry().skin = ItemSlot(Made("Cloak"), 1);
    // The dressed values are kept in locals before Leave, since the player they come from does not
    // outlive it.
    const int32_t health = ann.player.health->max();
    const float block = ann.player.combat->blockChance();
    const int32_t critDamage = ann.player.combat->critDamage();
    EXPECT_GT(health, bareHealth);
    EXPECT_GT(block, bareBlock);
    Leave(ann);

    const Joined again = Enter("ann", "Ann");
    // Compared as a whole slot built the same way, so digits and wear are given on both sides and
    // not just the ring's name.
    EXPECT_EQ(again.jewelry().Ring1.value(), ItemSlot(Made("Band", 123456, 4), 1));
    EXPECT_EQ(again.jewelry().Ring2.value(), ItemSlot(Made("Band", 100000), 1));
    EXPECT_EQ(again.jewelry().skin.value().item.name(), "Cloak");
    EXPECT_EQ(again.player.CareerName(), "守卫");
    // Equal totals show that the restored items count in combat again, and are not merely listed
    // in their slots.
    EXPECT_EQ(again.player.health->max(), health);
    EXPECT_FLOAT_EQ(again.player.combat->blockChance(), block);
    EXPECT_EQ(again.player.combat->critDamage(), critDamage);
    // The owner's client sees the same rings.
    EXPECT_EQ(again.own().Ring1.value(), again.jewelry().Ring1.value());
}

}  // namespace
}  // namespace qinglan
