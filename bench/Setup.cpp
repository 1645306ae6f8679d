/*
 * Builds the world that scenarios measure in and fills it with characters. MakeServerWorld adds
 * the main scene and then connects the database; MakeCharacters has that world's network manager
 * create each character and hands it to Outfit with its number as the seed. Outfit draws from
 * lists sorted by name, so the same content gives character 7 the same gear and goods in every
 * run.
 */
#include "Setup.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "items/EquipmentItem.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/base/Random.h"
#include "platform/scene/content/ContentLoader.h"

namespace qinglan::bench {
namespace {

constexpr std::string_view mainScene = "Main";
constexpr int characterLevel = 30;
constexpr int64_t characterGold = 250'000;

// Draws pick by index, so the order must not depend on how Content happens to list its items;
// sorting by name settles it as long as names differ.
template <class Item>
std::vector<const Item*> SortedByName(const Content& content) {
    std::vector<const Item*> items = content.All<Item>();
    std::ranges::sort(items, {}, [](const Item* item) { return item->name(); });
    return items;
}

}  // namespace

Log::Sink QuietLog() {
    return [](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) fmt::print(stderr, "{}\n", line);
    };
}

// The process id keeps benchmarks that run at the same time apart. Ids are reused, so a folder
// left by an earlier process is emptied before it is created anew.
ScratchFolder::ScratchFolder()
    : _path(std::filesystem::temp_directory_path() / fmt::format("qinglan-bench-{}", getpid())) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::shared_ptr<const Content> LoadShippedContent() {
    return LoadContent(GameTypes(), {.folders = {DefaultContentFolder()}});
}

std::unique_ptr<World> MakeServerWorld(std::shared_ptr<const Content> content, const std::filesystem::path& dataFolder,
                                       Log::Sink log) {
    auto world = std::make_unique<World>(WorldSetup{
        .content = std::move(content), .application = {ProgramVersion(), dataFolder}, .log = std::move(log)});
    world->AddScene(mainScene);
    Database::singleton(*world)->Connect();
    return world;
}

void Outfit(Player& player, int seed) {
    const Content& content = player.content();
    // Gear and bag draw from this one sequence, so a change to the slots or the wearable items can
    // change the bag's goods as well.
    Random draws(static_cast<uint32_t>(seed));

    if (auto* gear = player.object().Get<PlayerEquipment>()) {
        const std::vector<const EquipmentItem*> wearable = SortedByName<EquipmentItem>(content);
        for (size_t slot = 0; slot < gear->slotInfo.size(); ++slot) {
            std::vector<const EquipmentItem*> fitting;
            for (const EquipmentItem* item : wearable) {
                if (item->FitsSlot(gear->slotInfo[slot].requiredCategory, static_cast<int>(slot), false))
                    fitting.push_back(item);
            }
            // A slot that nothing fits stays as it was and takes no draw.
            if (fitting.empty()) continue;
            const EquipmentItem& chosen =
                *fitting[static_cast<size_t>(draws.Range(0, static_cast<int>(fitting.size())))];
            gear->slots.Set(static_cast<int>(slot), ItemSlot(Item(chosen), 1));
        }
    }

    std::vector<const ScriptableItem*> goods = SortedByName<ScriptableItem>(content);
    // Stack sizes are drawn from 1 up to but not including maxStack + 1: a maxStack of 20 gives 1
    // to 20, while 0 would leave an empty range.
    std::erase_if(goods, [](const ScriptableItem* item) { return item->maxStack < 1; });
    PlayerInventory& bag = *player.inventory;
    for (int i = 0; i < std::min(goodsCarried, bag.slots.size()); ++i) {
        const ScriptableItem& chosen = *goods[static_cast<size_t>(draws.Range(0, static_cast<int>(goods.size())))];
        bag.slots.Set(i, ItemSlot(Item(chosen), draws.Range(1, chosen.maxStack + 1)));
    }

    if (player.level) player.level->current = characterLevel;
    player.SetGold(characterGold);
}

std::vector<Player*> MakeCharacters(World& world, int count, std::string_view prefix) {
    NetworkManagerMMO& manager = *NetworkManagerMMO::singleton(world);
    std::vector<Player*> made;
    for (int i = 0; i < count; ++i) {
        const std::string name = fmt::format("{}{}", prefix, i);
        // With three classes, characters 0, 3 and 6 share the first one; the manager must have at
        // least one class.
        const Prefab<Player>& playerClass =
            manager.playerClasses[static_cast<size_t>(i) % manager.playerClasses.size()];
        Player& player = manager.CreateCharacter(playerClass, name, name);
        Outfit(player, i);
        made.push_back(&player);
    }
    return made;
}

}  // namespace qinglan::bench
