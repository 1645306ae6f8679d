// Potence tokens through the owner's real commands: what the exchange buys by the world's draws, how tokens merge,
// which worn slots a level opens, what worn tokens give in combat, and that all of it is kept across a relog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/potence/PlayerPotence.h"
#include "items/ItemTypes.h"
#include "net/NetTypes.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/scene/content/TypeRegistry.h"
#include "social/SocialTypes.h"
#include "support/Logins.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Sets up a character's tokens on the server, sends commands from the owning client's copy of the
// component, lets the stage settle and then reads the server's lists back. The setup helpers write
// those lists directly, so a test can start from states that the commands would refuse to create.
// Commands sent before one settle meet in the same frame, which shows that a second request is
// judged by what the first one left. Purchases are made predictable by a queue of scripted draws,
// and the last test takes the tokens through logout, stored rows and a new login.
std::shared_ptr<const Content> PotenceContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    // Parsed on the first call and shared by the tests after that; later calls still fill a
    // registry but get the same constant content.
    static const std::shared_ptr<const Content> content = ContentOf(types, R"(
name: Shrine
NetworkManagerMMO: { playerClasses: [Monk], characterLimit: 1, saveInterval: 600 }
NetworkAuthenticatorMMO:
LoginExtended:
Database:
children:
  Gate: { position: [0, 0], NetworkStartPosition: }
---
name: Monk
NetworkIdentity:
NetworkName:
Level: { current: 1, max: 150 }
Health: { baseHealth: 1000 }
Mana: { baseMana: 500 }
CircleCollider: { radius: 0.5 }
PlayerSkills:
Combat: { baseCriticalChance: 0.05, baseAccuracy: 10 }
PlayerChat:
PlayerPotence:
Player: { className: 武僧 }
)");
    return content;
}

using T = PotenceType;

class Potences : public testing::Test {
protected:
    Stage stage{PotenceContent(), "Shrine"};
    // Must stay below stage: members are initialised in the order of declaration, and the login
    // runs on the stage.
    LoggedIn ann = LogIn(stage, "ann", "Ann");

    Player& player() const { return ann.player; }
    PlayerPotence& potence() const { return *player().object().Get<PlayerPotence>(); }
    PlayerPotence& own() const { return *ann.client.See(potence()); }  // the client's copy, which sends commands
    PlayerSkills& skills() const { return *player().skills.As<PlayerSkills>(); }

    void SetLevel(int32_t level) const { player().level->current = level; }
    // Writes the server's list without a command, so no price or merge rule applies; passing {}
    // empties the slot.
    void Carry(int slot, Potence token) const { potence().inventoryPotence.Set(slot, token); }
    // Goes past the level check and the rule of one token per type, which the wearing command
    // enforces.
    void Wear(int slot, Potence token) const { potence().equipmentPotence.Set(slot, token); }
    const Potence& Carried(int slot) const { return potence().inventoryPotence[slot]; }
    const Potence& Worn(int slot) const { return potence().equipmentPotence[slot]; }

    // The experience is what the token has gathered towards its next level, not its total worth; a
    // fresh token has 0.
    static Potence Token(T type, int32_t level, int32_t experience = 0) {
        Potence token{type, level};
        token.potenceExperience = experience;
        return token;
    }
};

TEST_F(Potences, ALoadedCharacterHasTenBagSlotsAndFiveWornOnesOnBothSides) {
    EXPECT_EQ(potence().inventoryPotence.size(), PlayerPotence::inventorySize);
    EXPECT_EQ(potence().equipmentPotence.size(), PlayerPotence::equipmentSize);
    // The client's lists must have their full size too, since the client's copy is the one the
    // owner sees and sends commands from.
    EXPECT_EQ(own().inventoryPotence.size(), PlayerPotence::inventorySize);
    EXPECT_EQ(own().equipmentPotence.size(), PlayerPotence::equipmentSize);
}

TEST_F(Potences, TheExchangeDrawsTypeAndLevelAndEachLevelIsFourTimesRarer) {
    struct Case {
        int type;
        int r;  // from 1 to 1,024
        int32_t level;
    };
    // The rows sit on both sides of each threshold. Of 1,024 values, 341 give level 2 or more, 85
    // level 3 or more, then 21, 5 and 1: a quarter each time, rounded down. So 342 is still level
    // 1 and 341 is already level 2.
    const std::vector<Case> cases = {
        {1, 1024, 1}, {14, 342, 1}, {9, 341, 2}, {2, 86, 2}, {3, 85, 3}, {4, 22, 3},
        {5, 21, 4},   {6, 6, 4},    {7, 5, 5},   {8, 2, 5},  {13, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // Emptying slot 0 makes the next token land there again, where the check below looks for
        // it.
        Carry(0, {});
        // One token costs 1500, so 1600 leaves 100 and cannot pay for a second.
        skills().skillExperience = 1600;
        // The order matters: the type is drawn first, then the rarity.
        stage.server.draws->integers = {c.type, c.r};
        own().CmdExchangeSkillpointToPotence();
        stage.Settle();
        // An empty queue proves that the exchange used both draws.
        EXPECT_TRUE(stage.server.draws->integers.empty());
        EXPECT_EQ(Carried(0), Potence(static_cast<T>(c.type), c.level));
        EXPECT_EQ(skills().skillExperience, 100);
    }
}

TEST_F(Potences, AnExchangeNeedsTheFullPriceAndRoomAndTheOneKeyExchangeStopsAtEither) {
    // One point below the price of 1500.
    skills().skillExperience = 1499;
    own().CmdExchangeSkillpointToPotence();
    stage.Settle();
    EXPECT_TRUE(Carried(0).isEmpty());
    EXPECT_EQ(skills().skillExperience, 1499);

    // Three empty slots: three tokens, and the rest of the experience stays.
    for (int slot = 0; slot < 7; ++slot) Carry(slot, Token(T::魔法, 1));
    // Enough for ten tokens, so the three free slots are what stops the exchange: 15000 − 3 × 1500
    // = 10500.
    skills().skillExperience = 15000;
    own().CmdOnekeyExchangeSkillpointToPotence();
    stage.Settle();
    EXPECT_EQ(skills().skillExperience, 10500);
    // The result is the index of a free slot, or -1 when the bag is full.
    EXPECT_EQ(potence().CanAddInventoryPotence(), -1);

    // A full bag takes nothing, two presses in one frame included.
    own().CmdExchangeSkillpointToPotence();
    own().CmdOnekeyExchangeSkillpointToPotence();
    stage.Settle();
    EXPECT_EQ(skills().skillExperience, 10500);

    // With room for all, the one-key exchange makes at most ten.
    for (int slot = 0; slot < PlayerPotence::inventorySize; ++slot) Carry(slot, {});
    // This would pay for 13 tokens, but ten are made: 20000 − 10 × 1500 = 5000.
    skills().skillExperience = 20000;
    own().CmdOnekeyExchangeSkillpointToPotence();
    stage.Settle();
    EXPECT_EQ(skills().skillExperience, 5000);
}

TEST_F(Potences, TwoExchangesInOneFramePayEachTimeAndBuyNoMoreThanThePurseHolds) {
    skills().skillExperience = 1500;
    own().CmdExchangeSkillpointToPotence();
    // Sent before the stage settles, so it arrives in the same frame and must be checked against
    // the purse that the first exchange has already emptied.
    own().CmdExchangeSkillpointToPotence();
    stage.Settle();
    EXPECT_EQ(skills().skillExperience, 0);
    EXPECT_FALSE(Carried(0).isEmpty());
    EXPECT_TRUE(Carried(1).isEmpty());
}

TEST_F(Potences, AMergeAddsTheSourcesWorthAndHalvesItForAnotherType) {
    struct Case {
        const char* story;
        Potence source;
        Potence target;
        Potence after;  // the target
        bool sourceTaken;
    };
    // A token of level n is worth 2^n plus its gathered experience, and going from level n to n +
    // 1 costs 2^n. At level 11 that makes 2047 + 2047 + 2048 = 6142; paying 2048 for level 12
    // leaves 4094. Halving for another type rounds down, as 13 / 2 = 6 shows.
    const std::vector<Case> cases = {
        {"one type: 2 + 5 + 8 = 15 is level 4 with 7 left", Token(T::暴击, 3, 5), Token(T::暴击, 3, 2),
         Token(T::暴击, 4, 7), true},
        {"another type: (5 + 8) / 2 = 6, and 8 is level 4", Token(T::生命, 3, 5), Token(T::暴击, 3, 2),
         Token(T::暴击, 4, 0), true},
        {"two fresh tokens of one type", Token(T::防御, 1), Token(T::防御, 1), Token(T::防御, 2), true},
        {"a lower target takes nothing", Token(T::暴击, 4), Token(T::暴击, 3, 2), Token(T::暴击, 3, 2), false},
        {"level 12 takes nothing", Token(T::暴击, 1), Token(T::暴击, 12), Token(T::暴击, 12), false},
        {"level 11 reaches 12 and stops there", Token(T::命中, 11, 2047), Token(T::命中, 11, 2047),
         Token(T::命中, 12, 4094), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Carry(3, c.source);
        Carry(0, c.target);
        // The source comes first and the target second; the merged token stays in the target's
        // slot.
        own().CmdSwapPotence(3, 0);
        stage.Settle();
        EXPECT_EQ(Carried(0), c.after);
        // A refused merge must leave the source whole, experience included, and not just keep the
        // target unchanged.
        EXPECT_EQ(Carried(3), c.sourceTaken ? Potence{} : c.source);
    }
}

TEST_F(Potences, ASwapMovesIntoAnEmptySlotAndRefusesItselfTheBagsEdgesAndASecondMergeOfOneToken) {
    Carry(2, Token(T::闪避, 2, 1));
    own().CmdSwapPotence(2, 7);
    stage.Settle();
    EXPECT_TRUE(Carried(2).isEmpty());
    EXPECT_EQ(Carried(7), Token(T::闪避, 2, 1));

    // Slot 7 is named twice in the first pair because a token merged into itself would gain its
    // own worth from nothing. Index 10 is the first one past the bag.
    for (const auto& [from, to] : {std::pair{7, 7}, std::pair{7, 10}, std::pair{-1, 7}, std::pair{7, -1}}) {
        own().CmdSwapPotence(from, to);
    }
    stage.Settle();
    EXPECT_EQ(Carried(7), Token(T::闪避, 2, 1));

    // The same merge sent twice in one frame: the second finds the source gone and merges nothing.
    Carry(0, Token(T::闪避, 2));
    own().CmdSwapPotence(7, 0);
    own().CmdSwapPotence(7, 0);
    stage.Settle();
    // One merge gives 0 + 1 + 4 = 5; level 2 costs 4, so level 3 is reached with 1 left.
    EXPECT_EQ(Carried(0), Token(T::闪避, 3, 1));
    EXPECT_TRUE(Carried(7).isEmpty());
}

TEST_F(Potences, TheOneKeyMergeGathersLowTokensIntoTheFirstSlotOnlyWhenTheSecondHoldsOne) {
    Carry(0, Token(T::攻击, 5));
    Carry(2, Token(T::攻击, 4));
    // Slot 1 is empty here, so nothing is gathered, although slot 2 holds a token low enough to be
    // taken.
    own().CmdOneKeyUpgradePotence();
    stage.Settle();
    EXPECT_EQ(Carried(0), Token(T::攻击, 5));
    EXPECT_EQ(Carried(2), Token(T::攻击, 4));

    Carry(1, Token(T::攻击, 1));  // 2
    Carry(3, Token(T::物攻, 3, 4));  // (4 + 8) / 2 = 6
    Carry(4, Token(T::攻击, 5));  // above the one-key level: kept
    own().CmdOneKeyUpgradePotence();
    stage.Settle();
    // 0 + 2 + 16 + 6 = 24 of the 32 that level 5 needs.
    EXPECT_EQ(Carried(0), Token(T::攻击, 5, 24));
    for (const int slot : {1, 2, 3}) EXPECT_TRUE(Carried(slot).isEmpty()) << slot;
    EXPECT_EQ(Carried(4), Token(T::攻击, 5));
}

TEST_F(Potences, EveryThirtyLevelsOpenAWornSlotAndOnlyOneTokenOfATypeIsWorn) {
    // One slot opens per 30 levels, rounded down: 59 / 30 = 1, which leaves worn slot 0 as the
    // usable one.
    SetLevel(59);
    Carry(0, Token(T::暴击, 2));
    Carry(1, Token(T::暴击, 3));
    Carry(2, Token(T::生命, 1));
    own().CmdUsePotence(0, 1);  // beyond the one slot of level 59
    stage.Settle();
    EXPECT_TRUE(Worn(1).isEmpty());
    EXPECT_EQ(Carried(0), Token(T::暴击, 2));

    own().CmdUsePotence(0, 0);
    own().CmdUsePotence(5, 0);  // an empty bag slot is not worn while a worn slot stands empty
    stage.Settle();
    EXPECT_EQ(Worn(0), Token(T::暴击, 2));
    EXPECT_TRUE(Carried(0).isEmpty());

    SetLevel(60);
    own().CmdUsePotence(1, 1);  // a second 暴击
    // Bag slot 9 is empty, so there is nothing to put on even though worn slot 1 is now open.
    own().CmdUsePotence(9, 1);
    stage.Settle();
    EXPECT_TRUE(Worn(1).isEmpty());
    EXPECT_EQ(Carried(1), Token(T::暴击, 3));

    // Wearing on a filled slot exchanges the two.
    own().CmdUsePotence(2, 0);
    stage.Settle();
    EXPECT_EQ(Worn(0), Token(T::生命, 1));
    // The token taken off goes to the bag slot the new one came from, so an exchange needs no free
    // space in the bag.
    EXPECT_EQ(Carried(2), Token(T::暴击, 2));

    EXPECT_EQ(potence().OpenWornSlots(), 2);
    SetLevel(150);
    // 150 / 30 = 5, which is the full length of the worn list.
    EXPECT_EQ(potence().OpenWornSlots(), 5);
}

TEST_F(Potences, ATokenCannotBeSlippedIntoAWornSlotThatTheLevelHasNotOpened) {
    // Opens worn slot 0 alone, so slot 3 is closed throughout this test.
    SetLevel(30);
    Carry(4, Token(T::生命, 12));
    // Taking "off" the empty worn slot 3 into the bag slot of a token would put that token on in slot 3.
    own().CmdDisusePotence(3, 4);
    stage.Settle();
    EXPECT_TRUE(Worn(3).isEmpty());
    EXPECT_EQ(Carried(4), Token(T::生命, 12));
    // A level 12 token of this type would show at once in the health bonus, so 0 confirms that it
    // is not counted from anywhere.
    EXPECT_EQ(potence().GetHealthBonusPercent(), 0);
}

TEST_F(Potences, TakingOffIntoATokenOfAWornTypeWearsBothAndBothCount) {
    // Three worn slots are open at this level, so the level check does not interfere with slots 0
    // and 1.
    SetLevel(100);
    Wear(0, Token(T::暴击, 6));
    Wear(1, Token(T::生命, 2));
    Carry(5, Token(T::暴击, 1));
    // Taking off into a filled bag slot exchanges the two tokens. Unlike putting on, this path
    // accepts a type that is already worn in another slot.
    own().CmdDisusePotence(1, 5);
    stage.Settle();
    EXPECT_EQ(Worn(1), Token(T::暴击, 1));
    EXPECT_EQ(Carried(5), Token(T::生命, 2));
    // At level 100 a chance token gives 0.03 per token level: 6 × 0.03 from slot 0 and 1 × 0.03
    // from slot 1, added together.
    EXPECT_FLOAT_EQ(potence().GetCriticalChanceBonus(), 0.18f + 0.03f);

    // Into an empty bag slot a worn token simply comes off, and bad indices are refused.
    own().CmdDisusePotence(0, 6);
    // Worn indices end at 4 and bag indices at 9, so this call and the next each go one past an
    // end.
    own().CmdDisusePotence(5, 7);
    own().CmdDisusePotence(1, 10);
    stage.Settle();
    EXPECT_EQ(Carried(6), Token(T::暴击, 6));
    EXPECT_TRUE(Worn(0).isEmpty());
    EXPECT_EQ(Worn(1), Token(T::暴击, 1));
}

TEST_F(Potences, WornTokensGiveBonusesThatGrowWithTheCharacterLevel) {
    struct Case {
        int32_t level;
        T type;
        int32_t tokenLevel;
        float expected;  // whole steps, or a chance as a fraction
    };
    // The rows fit token level × (1 + character level / 200), rounded down for percentages.
    // Accuracy, dodge, critical damage and block strength get twice that before rounding, and
    // chances get 0.02 times it, unrounded. Level 199 with a level 3 token gives 5.985, so 5;
    // level 75 with a level 5 critical damage token gives 13.75, so 13.
    const std::vector<Case> cases = {
        {100, T::生命, 6, 9},     {100, T::暴击, 6, 0.18f}, {150, T::魔法, 12, 21},       {30, T::攻击, 5, 5},
        {199, T::物攻, 3, 5},     {60, T::魔攻, 1, 1},      {100, T::防御, 2, 3},         {50, T::命中, 3, 7},
        {100, T::闪避, 1, 3},     {150, T::格挡, 4, 0.14f}, {100, T::躲避暴击, 2, 0.06f}, {100, T::突破格挡, 12, 0.36f},
        {75, T::暴击伤害, 5, 13}, {99, T::格挡强度, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PotenceTypeName(c.type) + " at " + std::to_string(c.level));
        SetLevel(c.level);
        // Overwrites the token of the previous row, so one token at a time is worn and a bonus can
        // come from nowhere else.
        Wear(0, Token(c.type, c.tokenLevel));
        // The order must follow the numeric values of the types, starting at 1, because the loop
        // below finds the matching getter by position.
        const std::vector<float> all = {
            potence().GetHealthBonusPercent(),
            potence().GetManaBonusPercent(),
            potence().GetATKBonusPercent(),
            potence().GetPATKBonusPercent(),
            potence().GetMATKBonusPercent(),
            potence().GetDefenseBonusPercent(),
            static_cast<float>(potence().GetAccuracyBonus()),
            static_cast<float>(potence().GetDodgeBonus()),
            potence().GetCriticalChanceBonus(),
            potence().GetBlockChanceBonus(),
            potence().GetAntiCritPercentBonus(),
            potence().GetAntiBlockPercentBonus(),
            static_cast<float>(potence().GetCritDamageBonus()),
            static_cast<float>(potence().GetBlockStrengthBonus()),
        };
        // Each type feeds its own getter alone.
        for (size_t i = 0; i < all.size(); ++i) {
            // Getter 0 belongs to type 1, hence the + 1. The other thirteen getters must give 0.
            const float want = static_cast<int>(i) + 1 == static_cast<int>(c.type) ? c.expected : 0;
            EXPECT_FLOAT_EQ(all[i], want) << "getter " << i;
        }
        // Tokens add percentages, not flat amounts, and have no share in stunning, so these stay
        // at 0 for each type.
        EXPECT_EQ(potence().GetHealthBonus(), 0);
        EXPECT_EQ(potence().GetATKBonus(), 0);
        EXPECT_EQ(potence().GetStunChanceBonus(), 0);
    }
}

TEST_F(Potences, TokensCountInCombatAndSurviveARelogWhileStrayRowsAreIgnored) {
    SetLevel(100);
    // Measured after the level is set and before anything is worn, so the difference that follows
    // comes from the tokens alone.
    const int32_t bareHealth = player().health->max();
    const float bareCrit = player().combat->criticalChance();
    Wear(0, Token(T::生命, 6, 3));
    // At level 100 the slots 0 to 2 are open, yet a token already in slot 3 still counts and is
    // restored to slot 3.
    Wear(3, Token(T::暴击, 6));
    Carry(9, Token(T::格挡强度, 12, 100));
    // A level 6 token at level 100 gives 9 percent, and the division drops the fraction of the
    // added health.
    EXPECT_EQ(player().health->max(), bareHealth + bareHealth * 9 / 100);
    EXPECT_FLOAT_EQ(player().combat->criticalChance(), bareCrit + 0.18f);
    LogOut(stage, ann);

    Store& store = Database::singleton(stage.server)->connection();
    // Bag and worn slots come to 10 + 5 = 15, so 15 is the first number past them. The rows are
    // inserted between logout and login so that the load has to deal with them.
    for (const int32_t slot : {-1, 15, 100}) {
        store.Insert(character_potence{.character = "Ann", .slot = slot, .potencetype = 1, .potenceLevel = 3});
    }
    // The fixture's helpers still go through ann, the session that has ended, so the checks below
    // read from this new login.
    const LoggedIn again = LogIn(stage, "ann", "Ann");
    const PlayerPotence& back = *again.player.object().Get<PlayerPotence>();
    // Comparing the whole list shows that gaps are kept: the second token returns to slot 3 and
    // does not move up.
    EXPECT_EQ(back.equipmentPotence.entries(),
              (std::vector<Potence>{Token(T::生命, 6, 3), {}, {}, Token(T::暴击, 6), {}}));
    EXPECT_EQ(back.inventoryPotence[9], Token(T::格挡强度, 12, 100));
    // Slot 0 is still free, so no stray row was placed at the front of the bag.
    EXPECT_EQ(back.CanAddInventoryPotence(), 0);
    EXPECT_EQ(again.player.level->current, 100);
    EXPECT_EQ(again.player.health->max(), bareHealth + bareHealth * 9 / 100);
    EXPECT_FLOAT_EQ(again.player.combat->criticalChance(), bareCrit + 0.18f);
    // The owner's client sees the same tokens.
    EXPECT_EQ(again.client.See(back)->equipmentPotence.entries(), back.equipmentPotence.entries());
}

}  // namespace
}  // namespace qinglan
