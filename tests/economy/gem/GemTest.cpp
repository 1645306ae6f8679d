// Gem sockets and the gem bench, with players who come and go through the real login so that what the sockets give
// is read back from the store after a relog. The world's random source is scripted for the bench's tries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/gem/PlayerGem.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "net/NetTypes.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/TextLabel.h"
#include "social/SocialTypes.h"
#include "support/Logins.h"
#include "support/Stage.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

// Checks what gems give in their sockets and what a try at the bench costs and yields. Tests write
// bag and socket slots straight into the server's player, settle the stage so the client sees
// them, send commands from the client's copy of PlayerGem, settle again and read the server's
// state. That second Settle matters, because a command has no effect on the server until the stage
// has run. The bench does not hold items itself: it remembers bag indices in gemIndices and
// pearlIndices and locks those bag slots, so most bench tests watch indices and locks together.
std::shared_ptr<const Content> JewelContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, CircleCollider, TextLabel>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    // Being a function-local static, the content is built on the first call and shared by later
    // stages in the same process. The registry above is filled on every call, but just the first
    // one is used.
    static const std::shared_ptr<const Content> content = ContentOf(types, R"(
name: Hall
NetworkManagerMMO: { playerClasses: [Adventurer], characterLimit: 2, saveInterval: 600 }
NetworkAuthenticatorMMO:
LoginExtended:
Database:
children:
  Gate: { position: [0, 0], NetworkStartPosition: }
---
{ name: Ruby, kind: GemItem, category: 宝石, maxStack: 5, ATK: 2.5, healthBonus: 10, critDamage: 3 }
---
{ name: Jade, kind: GemItem, category: 宝石, maxStack: 1, criticalChanceBonus: 0.01 }
---
{ name: Pearl, kind: LevelItme, category: 珍珠, level: 1, maxStack: 10 }
---
{ name: BigPearl, kind: LevelItme, category: 珍珠, level: 3, maxStack: 10 }
---
# Looks like a pearl, but has no strength to give.
{ name: GlassPearl, kind: ResourceItem, category: 珍珠, maxStack: 10 }
---
{ name: Pebble, kind: ResourceItem, maxStack: 1 }
---
name: Adventurer
NetworkIdentity:
NetworkName:
Level: { current: 62, max: 150 }
Health: { baseHealth: 100 }
Mana: { baseMana: 50 }
CircleCollider: { radius: 0.5 }
Combat:
PlayerChat:
PlayerInventory: { size: 4 }
PlayerGem:
Player: { className: 冒险者 }
)");
    return content;
}

// References to one login's player and client. After Leave they must not be used again; a relog
// yields a new Joined.
struct Joined {
    Player& player;
    Peer& client;

    PlayerGem& gems() const { return *player.object().Get<PlayerGem>(); }
    PlayerGem& own() const { return *client.See(gems()); }  // the client's copy, which sends commands
    PlayerInventory& bag() const { return *player.inventory; }
    // Refers to the live slot on the server, so each call shows the present state and a caller
    // that wants to change it has to copy it and use Set, as Reserve does.
    const ItemSlot& slot(int index) const { return bag().slots[index]; }
};

class Gems : public testing::Test {
protected:
    std::unique_ptr<Stage> stage = std::make_unique<Stage>(JewelContent(), "Hall");

    Peer& server() { return stage->server; }

    // Sets the level after the login, so that a test starts at 62 whatever the login brought back.
    // At 62 gems up to level 3 fit a socket.
    Joined Enter(const std::string& account, const std::string& character) {
        const LoggedIn in = LogIn(*stage, account, character);
        in.player.level->current = 62;
        return {in.player, in.client};
    }

    void Leave(const Joined& joined) { LogOut(*stage, {joined.player, joined.client}); }

    // The stored itemLevel counts from zero and the gem level from one: Made("Ruby", 3) stores 2,
    // and gemBonusLevel() reads 3 again. The largest int32 therefore stores 2147483646 without
    // overflow.
    Item Made(std::string_view name, int32_t gemLevel = 1) {
        Item item(*server().content().Find<ScriptableItem>(name));
        item.itemLevel = gemLevel - 1;
        return item;
    }

    // Sets the same isLock flag that the bench uses but leaves the bench's indices alone, so the
    // slot looks promised to something else.
    void Reserve(const Joined& joined, int index) {
        ItemSlot held = joined.slot(index);
        held.isLock = true;
        joined.bag().slots.Set(index, held);
    }
};

// The cases pin the limit from both sides: at 60 even a level 1 gem is refused, at 61 level 1 fits
// and 2 does not, and at 62 level 3 fits and 4 does not.
TEST_F(Gems, TheLevelAboveSixtyDecidesWhichGemsFit) {
    const Joined ann = Enter("ann", "Ann");
    struct Case {
        int32_t playerLevel;
        int32_t gemLevel;
        bool fits;
    };
    const std::vector<Case> cases = {{60, 1, false}, {61, 1, true}, {61, 2, false}, {62, 3, true}, {62, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.playerLevel << ", gem " << c.gemLevel);
        ann.player.level->current = c.playerLevel;
        // Empties the socket left by the case before. The level 1 gem accepted at 61 would
        // otherwise still be there, and the refused level 2 gem after it would seem to have been
        // accepted.
        ann.gems().slots.Set(0, {});
        ann.bag().slots.Set(0, ItemSlot(Made("Jade", c.gemLevel), 1));
        ann.client.See(ann.bag())->CmdUseItem(0);
        stage->Settle();
        // Socket and bag are checked as a pair: the gem must be in exactly one of them, moved and
        // not copied or lost.
        EXPECT_EQ(ann.gems().slots[0].amount, c.fits ? 1 : 0);
        EXPECT_EQ(ann.slot(0).amount, c.fits ? 0 : 1);
    }
}

TEST_F(Gems, SocketedGemsAddTheirStatsTimesTheirLevelCutOnceAtTheEnd) {
    const Joined ann = Enter("ann", "Ann");
    PlayerGem& gems = ann.gems();
    // A Ruby of level 3 gives 2.5 × 3 = 7.5 attack, 10 × 3 = 30 health and 3 × 3 = 9 critical
    // damage. The attack is cut to 7 when it is read.
    gems.slots.Set(2, ItemSlot(Made("Ruby", 3), 1));
    EXPECT_EQ(gems.GetATKBonus(), 7);  // 7.5
    EXPECT_EQ(gems.GetHealthBonus(), 30);
    EXPECT_EQ(gems.GetCritDamageBonus(), 9);
    gems.slots.Set(5, ItemSlot(Made("Ruby", 3), 1));
    gems.slots.Set(7, ItemSlot(Made("Jade", 2), 1));
    EXPECT_EQ(gems.GetATKBonus(), 15);  // 7.5 + 7.5, not 7 + 7
    // Just the Jade has a critical chance: 0.01 × 2 = 0.02. The Rubies add nothing to it.
    EXPECT_FLOAT_EQ(gems.GetCriticalChanceBonus(), 0.02f);
    EXPECT_EQ(gems.GetDefenseBonus(), 0);
    EXPECT_EQ(gems.GetHealthBonusPercent(), 0);
}

TEST_F(Gems, AGemUsedWithEverySocketFullStaysInTheBag) {
    const Joined ann = Enter("ann", "Ann");
    // Fills sockets 0 to 7. A level 1 Jade fits at level 62, so a full set of sockets is the one
    // reason left to refuse the ninth.
    for (int i = 0; i < 8; ++i) ann.gems().slots.Set(i, ItemSlot(Made("Jade"), 1));
    ann.bag().slots.Set(0, ItemSlot(Made("Jade"), 1));
    ann.client.See(ann.bag())->CmdUseItem(0);
    stage->Settle();
    EXPECT_EQ(ann.slot(0).amount, 1);
}

// The first argument of the exchange is the bag index and the second the socket. The test walks
// through a taken socket, an empty bag slot, a full bag and repeated removal, each time looking at
// both ends.
TEST_F(Gems, TheOwnersExchangeNeedsAnEmptySocketAndRemovalNeedsRoomAndHappensOnce) {
    const Joined ann = Enter("ann", "Ann");
    PlayerGem& gems = ann.gems();
    gems.slots.Set(0, ItemSlot(Made("Ruby"), 1));
    ann.bag().slots.Set(1, ItemSlot(Made("Jade"), 1));
    stage->Settle();

    ann.own().CmdSwapInventoryEquip(1, 0);  // the socket is taken
    stage->Settle();
    EXPECT_EQ(gems.slots[0].item.name(), "Ruby");
    EXPECT_EQ(ann.slot(1).item.name(), "Jade");

    ann.own().CmdSwapInventoryEquip(2, 0);  // an empty bag slot takes the gem out
    stage->Settle();
    EXPECT_EQ(gems.slots[0].amount, 0);
    EXPECT_EQ(ann.slot(2).item.name(), "Ruby");

    // Puts the Ruby back into the socket from bag slot 2. The next line overwrites that bag slot
    // with a Pebble, so there is again just one Ruby, and Pebbles with maxStack 1 leave no room.
    gems.slots.Set(0, ann.slot(2));
    for (int i = 0; i < 4; ++i) ann.bag().slots.Set(i, ItemSlot(Made("Pebble"), 1));
    stage->Settle();
    ann.own().RemoveGem(0);  // no room
    stage->Settle();
    EXPECT_EQ(gems.slots[0].amount, 1);

    ann.bag().slots.Set(3, {});
    stage->Settle();
    ann.own().RemoveGem(0);
    // Sent before the stage settles, so both removals wait for the server together. The second
    // must find the socket empty and not hand out another Ruby, which the count of 1 below
    // confirms.
    ann.own().RemoveGem(0);
    ann.own().RemoveGem(8);  // no such socket
    stage->Settle();
    EXPECT_EQ(gems.slots[0], ItemSlot{});
    EXPECT_EQ(ann.slot(3).item.name(), "Ruby");
    EXPECT_EQ(ann.bag().Count(Made("Ruby")), 1);
}

TEST_F(Gems, EachTryCostsAPearlAndGoldAndSucceedsWithThePearlsStrengthOverTheGemsLevel) {
    const Joined ann = Enter("ann", "Ann");
    // A try at gem level n costs (10n + 10) × n gold: 20 at level 1, 60 at level 2, 120 at level
    // 3. It succeeds when the draw is below pearl strength / n, so a pearl of 1 on a level 2 gem
    // wins with 0.49 and loses with 0.5. The last row's cost is about 4.6 × 10^19, beyond what
    // int64 can hold.
    struct Case {
        const char* story;
        int32_t gemLevel;
        const char* pearl;
        int64_t gold;
        float draw;  // < 0: no draw is made
        int32_t levelAfter;
        int64_t goldAfter;
        int pearlsAfter;
    };
    const std::vector<Case> cases = {
        {"level 1 with a pearl of 1 always succeeds", 1, "Pearl", 100, 0.999f, 2, 80, 4},
        {"level 2 succeeds below one half", 2, "Pearl", 100, 0.49f, 3, 40, 4},
        {"a failure still spends the pearl and the gold", 2, "Pearl", 100, 0.5f, 2, 40, 4},
        {"a strong pearl always succeeds", 3, "BigPearl", 120, 0.999f, 4, 0, 4},
        {"gold one short of the cost is refused", 2, "Pearl", 59, -1, 2, 59, 5},
        {"a pearl without strength is refused", 1, "GlassPearl", 100, -1, 1, 100, 5},
        // (10 × 20000 + 10) × 20000 does not fit 32 bits: wrapped, it would pay the player.
        {"a dear gem is charged in full", 20000, "Pearl", 4000200000, 0.99f, 20000, 0, 4},
        {"and refused to a short purse", 20000, "Pearl", 100, -1, 20000, 100, 5},
        {"the dearest gem is out of reach of any purse", 2147483647, "Pearl", 9000000000000000000, -1, 2147483647,
         9000000000000000000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Clears the bench before the slots are refilled, since the gem of the case before is
        // still on it with its slot locked. Settling here makes the release land on the old slots
        // and not on the new ones.
        ann.own().CmdClearUpgradeIndex();
        ann.own().CmdClearUpgradePearlIndex();
        stage->Settle();
        ann.player.SetGold(c.gold);
        ann.bag().slots.Set(0, ItemSlot(Made("Ruby", c.gemLevel), 1));
        ann.bag().slots.Set(1, ItemSlot(Made(c.pearl), 5));
        stage->Settle();
        ann.own().CmdSwapInventoryGemUpgrade(0, 0);
        ann.own().CmdSwapInventoryGemUpgradePearl(1, 0);
        stage->Settle();
        // Asserts that both items lie on the bench, so that an unchanged gem below means
        // CmdUpgrade refused and not that the placement failed. Even the GlassPearl gets this far;
        // it is turned away at the try.
        ASSERT_EQ(ann.gems().gemIndices, 0);
        ASSERT_EQ(ann.gems().pearlIndices, 1);
        server().draws->values.clear();
        if (c.draw >= 0) server().draws->values.push_back(c.draw);

        ann.own().CmdUpgrade();
        stage->Settle();
        // Where a draw was scripted, an empty queue shows that the try used it.
        EXPECT_TRUE(server().draws->values.empty());
        EXPECT_EQ(ann.slot(0).item.gemBonusLevel(), c.levelAfter);
        EXPECT_EQ(ann.player.gold(), c.goldAfter);
        EXPECT_EQ(ann.slot(1).amount, c.pearlsAfter);
        EXPECT_TRUE(ann.slot(0).isLock);  // the gem stays on the bench for the next try
    }
}

// The reserved stack in slot 1 comes before the bench's pearl in slot 2, so a search for the first
// pearl in the bag would take the wrong one.
TEST_F(Gems, ThePearlComesFromTheBenchAndTwoPressesWithOnePearlMakeOneTry) {
    const Joined ann = Enter("ann", "Ann");
    ann.player.SetGold(1000);
    ann.bag().slots.Set(0, ItemSlot(Made("Ruby"), 2));  // a stack rises together
    ann.bag().slots.Set(1, ItemSlot(Made("Pearl"), 5));
    Reserve(ann, 1);  // promised to a trade
    ann.bag().slots.Set(2, ItemSlot(Made("Pearl"), 1));
    stage->Settle();
    ann.own().CmdSwapInventoryGemUpgrade(0, 0);
    ann.own().CmdSwapInventoryGemUpgradePearl(2, 0);
    stage->Settle();
    // A draw of 0 wins at these chances, so a second try would show: the gem would reach level 3
    // and the gold would fall by another 60 to 920.
    server().draws->steadyValue = 0;

    ann.own().CmdUpgrade();
    ann.own().CmdUpgrade();
    stage->Settle();
    EXPECT_EQ(ann.slot(0).item.gemBonusLevel(), 2);
    EXPECT_EQ(ann.slot(0).amount, 2);
    // One try at level 1 costs 20, and the stack of two gems pays that once.
    EXPECT_EQ(ann.player.gold(), 980);
    EXPECT_EQ(ann.slot(1).amount, 5);
    EXPECT_TRUE(ann.slot(2).isEmpty());
    EXPECT_FALSE(ann.slot(2).isLock);
    EXPECT_EQ(ann.gems().pearlIndices, -1) << "the spent pearl's slot is the bag's again";

    // Filled again and promised elsewhere, it stays promised however the bench is cleared.
    ann.bag().slots.Set(2, ItemSlot(Made("Pearl"), 3));
    Reserve(ann, 2);
    ann.own().CmdClearUpgradePearlIndex();
    // The bench still has its gem but no pearl. The try must not fall back on slot 2, whose three
    // pearls are promised elsewhere.
    ann.own().CmdUpgrade();
    stage->Settle();
    EXPECT_TRUE(ann.slot(2).isLock);
    EXPECT_EQ(ann.slot(2).amount, 3);
}

// Fills the bench first and then sends only requests that must fail. A refusal has to leave the
// earlier indices and locks as they were, not clear them.
TEST_F(Gems, ARefusedPlacementKeepsTheBenchAndNoReservedSlotIsTaken) {
    const Joined ann = Enter("ann", "Ann");
    ann.bag().slots.Set(0, ItemSlot(Made("Ruby"), 1));
    ann.bag().slots.Set(1, ItemSlot(Made("Pearl"), 1));
    ann.bag().slots.Set(2, ItemSlot(Made("Jade"), 1));
    Reserve(ann, 2);
    stage->Settle();
    ann.own().OnDragAndDrop_InventorySlot_GemUpgradeSlot({0, 0});
    ann.own().OnDragAndDrop_InventorySlot_GemUpgradeSlot({1, 0});  // the kind decides the entry
    stage->Settle();
    EXPECT_EQ(ann.gems().gemIndices, 0);
    EXPECT_EQ(ann.gems().pearlIndices, 1);

    ann.own().CmdSwapInventoryGemUpgrade(1, 0);  // a pearl is not a gem
    ann.own().CmdSwapInventoryGemUpgradePearl(0, 0);  // nor a gem a pearl
    ann.own().CmdSwapInventoryGemUpgrade(2, 0);  // reserved elsewhere
    ann.own().CmdSwapInventoryGemUpgrade(3, 0);  // empty
    ann.own().CmdSwapInventoryGemUpgrade(0, 1);  // no such entry
    stage->Settle();
    EXPECT_EQ(ann.gems().gemIndices, 0);
    EXPECT_EQ(ann.gems().pearlIndices, 1);
    // Slots 0 and 1 are locked by the bench and slot 2 by Reserve. Clearing the bench below must
    // release the first two and leave the third.
    for (const int i : {0, 1, 2}) EXPECT_TRUE(ann.slot(i).isLock) << i;

    ann.own().CmdClearUpgradeIndex();
    ann.own().CmdClearUpgradePearlIndex();
    stage->Settle();
    EXPECT_EQ(ann.gems().gemIndices, -1);
    EXPECT_EQ(ann.gems().pearlIndices, -1);
    EXPECT_FALSE(ann.slot(0).isLock);
    EXPECT_FALSE(ann.slot(1).isLock);
    EXPECT_TRUE(ann.slot(2).isLock);
}

TEST_F(Gems, SocketedGemsCountInCombatAndSurviveARelog) {
    const Joined ann = Enter("ann", "Ann");
    // Taken with empty sockets, so the checks below measure just what the gems add.
    const int32_t bareHealth = ann.player.health->max();
    const int32_t bareATK = ann.player.combat->ATK();
    // Two Rubies lie in one socket, yet the gain is that of one: 10 × 3 = 30 health and 7.5 cut to
    // 7 attack. The amount does not multiply the bonus.
    ann.gems().slots.Set(1, ItemSlot(Made("Ruby", 3), 2));
    ann.gems().slots.Set(6, ItemSlot(Made("Jade", 2), 1));
    EXPECT_EQ(ann.player.health->max(), bareHealth + 30);
    EXPECT_EQ(ann.player.combat->ATK(), bareATK + 7);
    // Read before Leave, since the player behind ann is gone afterwards and the value is needed to
    // compare with the next login.
    const float critical = ann.player.combat->criticalChance();
    Leave(ann);

    const Joined again = Enter("ann", "Ann");
    EXPECT_EQ(again.gems().slots.size(), 8);
    EXPECT_EQ(again.gems().slots[1], ItemSlot(Made("Ruby", 3), 2));
    EXPECT_EQ(again.gems().slots[6], ItemSlot(Made("Jade", 2), 1));
    EXPECT_EQ(again.player.health->max(), bareHealth + 30);
    EXPECT_EQ(again.player.combat->ATK(), bareATK + 7);
    EXPECT_FLOAT_EQ(again.player.combat->criticalChance(), critical);
    EXPECT_EQ(again.own().slots[1], again.gems().slots[1]);  // the owner's client sees the same sockets
}

}  // namespace
}  // namespace qinglan
