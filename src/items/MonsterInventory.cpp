/*
 * Rolls a dead monster's gold and item stacks on the server, clears the stacks at respawn, and
 * shows a chest on clients while there is something to take. OnDeath gives RollLoot the monster's
 * level and type and the VIP level of its attacker; RollLoot draws the gold, then fills `slots`
 * through one or two passes of RollDrops. The gold is kept on the monster, the items here, and
 * HasLoot looks at both.
 */
#include "items/MonsterInventory.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"

#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Animator.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan {
namespace {

// Drops are a little more likely than the tables say, and an elite's three times more.
constexpr float bonusFactor = 1.25f;
// The draw runs from 0 to 249 and wins below 25 times the VIP level: level 4 wins on 0 to 99,
// which is 40%, and from level 10 on it is certain.
constexpr int vipDraws = 250;
constexpr int vipChancesPerLevel = 25;

}  // namespace

void ItemDropChance::Describe(Fields& f) {
    f.value("item", item);
    f.value("probability", probability);
    f.value("lootAmountMin", lootAmountMin);
    f.value("lootAmountMax", lootAmountMax);
}

void ItemOnceDropChance::Describe(Fields& f) {
    f.value("itemList", itemList);
    f.value("probability", probability);
}

void MonsterInventory::Describe(Fields& f) {
    Inventory::Describe(f);
    f.link("monster", monster);
    f.optionalLink("animator", animator);
    f.value("dropChances", dropChances);
    f.value("onceDropChance", onceDropChance);
    f.optionalLink("spriteRenderer", spriteRenderer);
    f.optionalLink("chest", chest);
    f.listener("OnDeath", &MonsterInventory::OnDeath);
    f.listener("OnRespawned", &MonsterInventory::OnRespawned);
}

// The division drops its remainder before the 5 is added. At level 10 the minimum is 110 / 4 = 27,
// plus 5 = 32, and the maximum 240 / 4 = 60, plus 5 = 65, each then multiplied by the type's
// number.
int32_t MonsterInventory::lootGoldMin(int32_t level, MonsterType type) {
    const int32_t quarter = WrapMultiply(level, WrapAdd(level, 1)) / 4;
    return WrapMultiply(static_cast<int32_t>(type), WrapAdd(quarter, 5));
}

int32_t MonsterInventory::lootGoldMax(int32_t level, MonsterType type) {
    const int32_t quarter = WrapMultiply(WrapAdd(level, 5), WrapAdd(level, 6)) / 4;
    return WrapMultiply(static_cast<int32_t>(type), WrapAdd(quarter, 5));
}

bool MonsterInventory::HasLoot() const {
    const Monster* owner = monster.get();
    return (owner && owner->gold() > 0) || SlotsOccupied() > 0;
}

void MonsterInventory::OnDeath() {
    if (!ServerOnly()) return;
    Monster& dead = *monster;
    const Player* owner = dead.attackedBy().get();
    // With no attacker the -1 makes RollLoot skip the VIP draw altogether; VIP 0 makes the draw
    // but cannot win it.
    dead.SetGold(RollLoot(dead.level->current, dead.monsterType, owner ? int32_t{owner->vip} : -1));
}

void MonsterInventory::OnRespawned() {
    if (ServerOnly()) slots.Clear();
}

void MonsterInventory::Start() {
    // The chest is only ever shown on a screen: a world without a client neither shows nor animates it.
    if (Network::Of(world()).client.active()) return;
    SetUpdating(Phase::Update, false);
    if (animator) animator->SetEnabled(false);
}

void MonsterInventory::Update() {
    if (!isClient()) return;
    const Monster& dead = *monster;
    const bool shows = dead.health->current() <= 0 && HasLoot() && !dead.IsHidden();
    if (spriteRenderer) spriteRenderer->SetEnabled(shows);
    if (chest) chest->SetEnabled(shows);
    if (!shows || !animator) return;
    const Player* looker = Player::localPlayer(world()).get();
    // The target must be this very monster, so other chests stay shut while one is looted.
    const bool lookedInto = world().Service<LootPanelState>().open && looker && looker->target == &dead;
    animator->SetBool("OPEN", lookedInto);
}

int64_t MonsterInventory::RollLoot(int32_t level, MonsterType type, int32_t ownerVip) {
    Random& draws = random();
    // Range leaves out its upper end, so the 1 makes the maximum itself possible.
    const int64_t gold = draws.Range(lootGoldMin(level, type), WrapAdd(lootGoldMax(level, type), 1));
    const float elite = type == MonsterType::elite ? 3.0f : 1.0f;
    // An elite's drop of probability 0.2 has a chance of 0.2 * 1.25 * 3 = 0.75 in this pass, and
    // 0.6 in the VIP pass.
    RollDrops(draws, bonusFactor, elite);
    if (ownerVip >= 0 && draws.Range(0, vipDraws) < WrapMultiply(ownerVip, vipChancesPerLevel)) {
        RollDrops(draws, 1, elite);
    }
    return gold;
}

void MonsterInventory::RollDrops(Random& draws, float bonus, float elite) {
    // In this order, in single precision: the chance, then the bonus, then the rank.
    const auto chance = [bonus, elite](float probability) { return probability * bonus * elite; };
    // Each success is a stack of its own, even of a template already dropped: clients see each one arrive.
    for (const ItemDropChance& drop : dropChances) {
        // The number is drawn before the item is tested, so an entry without an item still uses up
        // a draw.
        if (draws.Value() > chance(drop.probability) || !drop.item) continue;
        const int amount = draws.Range(drop.lootAmountMin, WrapAdd(drop.lootAmountMax, 1));
        slots.Add(ItemSlot(Item(*drop.item), amount));
    }
    for (const ItemOnceDropChance& drop : onceDropChance) {
        if (drop.itemList.empty()) continue;
        if (draws.Value() > chance(drop.probability)) continue;
        // Every entry is equally likely, and an empty one yields nothing: with one empty entry in
        // four, a chance of 0.4 gives an item 30% of the time.
        const ScriptableItem* item = drop.itemList[draws.Range(0, static_cast<int>(drop.itemList.size()))];
        if (item) slots.Add(ItemSlot(Item(*item), 1));
    }
}

}  // namespace qinglan
