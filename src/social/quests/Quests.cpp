/*
 * Lists the fields shared by all quest kinds, finds the template behind a quest record and decides
 * whether a player may take a quest. A record holds only a key to its template, so names and
 * levels are read through data().
 */
#include <fmt/format.h>

#include <stdexcept>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "platform/scene/Fields.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/Quest.h"
#include "social/quests/ScriptableQuest.h"

namespace qinglan {

void ScriptableQuest::Describe(Fields& f) {
    f.value("requiredLevel", requiredLevel);
    f.value("predecessor", predecessor);
    f.value("dailyQuest", dailyQuest);
}

const ScriptableQuest& Quest::data() const {
    // Throwing here lets data() return a reference; code that may meet an unknown hash tests
    // asset() first, as GetIndexByName does.
    if (!hash.asset()) {
        throw std::out_of_range(
            fmt::format("There is no ScriptableQuest with hash={}. Make sure that all "
                        "ScriptableQuests are in the Resources folder so they are loaded properly.",
                        hash.value()));
    }
    return *hash.asset();
}

void PlayerQuests::Describe(Fields& f) {
    f.link("player", player);
    f.value("activeQuestLimit", activeQuestLimit);
}

int PlayerQuests::GetIndexByName(std::string_view questName) const {
    for (int i = 0; i < quests.size(); ++i) {
        if (quests[i].hash.asset() && quests[i].name() == questName) return i;
    }
    return -1;
}

bool PlayerQuests::CanAccept(const ScriptableQuest& quest) const {
    int active = 0;
    for (const Quest& taken : quests) active += taken.completed ? 0 : 1;
    if (active >= activeQuestLimit) return false;
    if (!player || player->level->current < quest.requiredLevel) return false;
    // Any entry of that name refuses the quest, open or finished.
    if (GetIndexByName(quest.name()) != -1) return false;
    if (!quest.predecessor) return true;
    const int before = GetIndexByName(quest.predecessor->name());
    // Holding the predecessor is not enough: it must have been handed in.
    return before != -1 && quests[before].completed;
}

}  // namespace qinglan

namespace qinglan {
// TODO(quests): kill progress.
void PlayerQuests::OnKilledEnemy(Entity*) {}
}  // namespace qinglan
