// The usable kinds whose effect reaches beyond the user's own values: treasure boxes, seeds, quest and monster
// scrolls, town portals, the revival of a
// boss or of a non-player character, the presence check, the prize-wheel ticket and the operator's tool.
#pragma once

#include <optional>
#include <vector>

#include "items/MonsterInventory.h"
#include "items/UsableItem.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Monster;
class PlantPlace;
class ScriptableQuest;

enum class GMItemType : int32_t { 保存 = 0, 删除 = 1, 删除所有 = 2, 踢出 = 3 };

constexpr auto NamesOf(GMItemType) {
    return std::array{Named{GMItemType::保存, "保存"}, Named{GMItemType::删除, "删除"},
                      Named{GMItemType::删除所有, "删除所有"}, Named{GMItemType::踢出, "踢出"}};
}

// Gold and random items. It opens only when the whole of what it rolled fits the bag, so nothing of it is lost.
class BoxItem : public UsableItem {
public:
    int32_t GoldMin = 0;
    int32_t GoldMax = 0;
    std::vector<ItemDropChance> dropChances;
    std::vector<ItemOnceDropChance> onceDropChance;

    void Describe(Fields& f) override;
    bool IsAutoUsable() const override { return true; }
    void Use(Player& player, int inventoryIndex) const override;
};

// Seeds: planted in a planting zone, a few at a time, they grow into a crop that yields one harvest per seed.
class CropItem : public UsableItem {
public:
    std::vector<int32_t> growthTimes;  // seconds of each stage
    std::vector<Sprite> growthSprites;
    const ScriptableItem* item = nullptr;  // the harvest
    Prefab<PlantPlace> plant;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Use(Player& player, int inventoryIndex) const override;

    int32_t TotalGrowthTimes() const;
};

// Gives its quest, or restarts it once it is done.
class AddQuestItem : public UsableItem {
public:
    const ScriptableQuest* quest = nullptr;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Calls waves of monsters around a point, and may hand out a quest to go with them.
class MonsterScrollItem : public UsableItem {
public:
    struct SpawnInfo {
        Prefab<Monster> monster;
        int32_t amount = 0;
        float distanceMultiplier = 0;

        void Describe(Fields& f);
    };

    std::optional<Vec2> transform;  // a fixed centre; else the user's position
    std::vector<SpawnInfo> spawns;
    const ScriptableQuest* quest = nullptr;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Home: to the fixed destination, or else to the nearest start position.
class TownPortalItem : public UsableItem {
public:
    std::optional<Vec2> town;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Makes a dead boss that nobody's loot is left on come back now, with its loot promised to the user.
class ReviveItem : public UsableItem {
public:
    void Use(Player& player, int inventoryIndex) const override;
};

class NpcRevivePotionItem : public UsableItem {
public:
    void Use(Player& player, int inventoryIndex) const override;
};

// Asks another player who is casting to prove that someone sits at the keys.
class LieDetectorItem : public UsableItem {
public:
    void Use(Player& player, int inventoryIndex) const override;
};

// Where the rules reach the prize wheel, which is a minigame's panel: one per client scene, with the wheel's opening
// bound to `onOpen` in the content.
class PickerWheelOpener : public Component {
public:
    Event<> onOpen;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
};

// Opens the prize wheel on its user's own client; the wheel's award takes the ticket.
class PickerWheelItem : public UsableItem {
public:
    void OnUsed(Player& player) const override;
};

// The operator's tool, handed out by the content: whoever holds it may use it.
class GMItem : public UsableItem {
public:
    GMItemType type = GMItemType::保存;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

}  // namespace qinglan
