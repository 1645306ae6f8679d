// One quest of a character: which template, how far along, and whether it is done. A small value, copied like an
// item: to change a quest, write the whole record back into the list.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/scene/Asset.h"
#include "social/quests/ScriptableQuest.h"

namespace qinglan {

struct Quest {
    AssetKey<ScriptableQuest> hash;
    int32_t progress = 0;
    bool completed = false;

    static constexpr auto wire = std::tuple{&Quest::hash, &Quest::progress, &Quest::completed};

    Quest() = default;
    explicit Quest(const ScriptableQuest& data) : hash(data) {}

    bool operator==(const Quest&) const = default;

    // Throws std::out_of_range when the hash names no template.
    const ScriptableQuest& data() const;
    const std::string& name() const { return data().name(); }
};

}  // namespace qinglan
