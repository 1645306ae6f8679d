// A dead monster's loot: the gold and the item stacks rolled once at its death, kept on the monster until players
// take them or it respawns. The drop tables are content: independent drops, and drops of one out of a list.
#pragma once

#include <vector>

#include "items/ItemContainer.h"

namespace qinglan {

class Animator;
class Collider;
class Monster;
class Random;
class ScriptableItem;
class SpriteRenderer;

enum class MonsterType : int32_t;

// Whether this client's loot panel is open. The panel, which lives with the other panels, keeps it; the chest of the
// monster that the local player targets opens while it is set.
struct LootPanelState {
    bool open = false;
};

struct ItemDropChance {
    const ScriptableItem* item = nullptr;
    float probability = 0;
    int32_t lootAmountMin = 1;
    int32_t lootAmountMax = 1;  // inclusive

    void Describe(Fields& f);
};

struct ItemOnceDropChance {
    std::vector<const ScriptableItem*> itemList;
    float probability = 0;

    void Describe(Fields& f);
};

class MonsterInventory : public Inventory {
public:
    Ref<Monster> monster;
    Ref<Animator> animator;
    std::vector<ItemDropChance> dropChances;
    std::vector<ItemOnceDropChance> onceDropChance;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Collider> chest;

    void Describe(Fields& f) override;

    // The gold range grows with the level and is multiplied by the monster's type.
    static int32_t lootGoldMin(int32_t level, MonsterType type);
    static int32_t lootGoldMax(int32_t level, MonsterType type);

    bool HasLoot() const;

    // Server: the loot roll, bound in the content to the monster's health running out.
    void OnDeath();

    // Server: the loot that nobody took is gone when the monster comes back; bound to its respawn in the content.
    void OnRespawned();

    // Client: the chest shows on a dead monster while it has loot, and opens while the local player looks into it.
    void Start() override;
    void Update() override;

    // Server: the whole roll at death. Draws the gold, which it returns, and appends one slot per drop that
    // succeeds. An owner whose VIP level wins a draw rolls the drops a second time, without the bonus factor; an
    // `ownerVip` below 0 means nobody owns the loot.
    int64_t RollLoot(int32_t level, MonsterType type, int32_t ownerVip);

private:
    // Both tables once, with every chance multiplied by `factor`.
    void RollDrops(Random& random, float bonus, float elite);
};

}  // namespace qinglan
