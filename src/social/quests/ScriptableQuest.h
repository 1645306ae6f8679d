// A quest as authored: who may take it, and the quest that must be finished before it. Quests of a daily template
// leave a character at its first load on a new day.
#pragma once

#include <cstdint>

#include "platform/scene/Asset.h"

namespace qinglan {

class ScriptableQuest : public Asset {
public:
    int32_t requiredLevel = 1;
    const ScriptableQuest* predecessor = nullptr;
    bool dailyQuest = false;

    void Describe(Fields& f) override;
};

}  // namespace qinglan
