/*
 * Finds the highest level that the game or an item asks for, then reports each player template
 * whose cap lies below it.
 */
#include "app/LevelCap.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/potence/PlayerPotence.h"
#include "items/UsableItem.h"
#include "platform/scene/Content.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

std::vector<std::string> LevelCapProblems(const Content& content) {
    // What the game itself asks: the last worn potence slot.
    int32_t needed = PlayerPotence::levelsPerWornSlot * PlayerPotence::equipmentSize;
    std::string neededBy = "the fifth worn potence slot";
    for (const UsableItem* item : content.All<UsableItem>()) {
        // Only a strictly higher level replaces the last, so of several items at the same level
        // the first is named.
        if (item->minLevel <= needed) continue;
        needed = item->minLevel;
        neededBy = "the item " + item->name();
    }

    std::vector<std::string> problems;
    for (const auto& found : content.templates()) {
        const Object& root = found->root();
        const Level* level = root.Get<Level>();
        // Templates without a Player or a Level are passed over. With 60 needed, a cap of 60
        // passes and 50 is reported.
        if (!root.Get<Player>() || !level || level->max >= needed) continue;
        problems.push_back(fmt::format("{}: the highest level is {}, but {} needs level {}", found->name(), level->max,
                                       neededBy, needed));
    }
    return problems;
}

}  // namespace qinglan
