#include "social/ranking/CombatEffectivenessSystem.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "platform/scene/World.h"
#include "social/guild/PlayerGuild.h"

namespace qinglan {

CombatEffectivenessSystem& CombatEffectivenessSystem::Of(World& world) {
    return world.Service<CombatEffectivenessSystem>();
}

namespace {

// Players know a character by its career; a career that the table lacks falls back to the class's own title, as a
// loaded character's class name is only its template's.
std::string ClassTitle(const Player& player) {
    std::string career = player.CareerName();
    if (!career.empty()) return career;
    return player.entitieName.empty() ? player.className : player.entitieName;
}

}  // namespace

CombatEffectiveness CombatEffectivenessOf(const Player& player) {
    const std::string& guildName = player.guild ? player.guild->guild.value().name : std::string{};
    return CombatEffectiveness{
        .playername = player.name(),
        .className = ClassTitle(player),
        .guild = guildName.empty() ? "-" : guildName,
        .combatEffectiveness = player.combatEffectiveness,
        .level = player.level ? player.level->current : 0,
    };
}

void CombatEffectivenessSystem::tryAdd(const Player& player) {
    tryAdd(CombatEffectivenessOf(player));
}

void CombatEffectivenessSystem::tryAdd(CombatEffectiveness row) {
    const auto same = std::ranges::find(rankList, row.playername, &CombatEffectiveness::playername);
    if (same != rankList.end()) rankList.erase(same);
    if (rankList.size() >= MaxRows && rankList.back().combatEffectiveness >= row.combatEffectiveness) return;

    // Below the last row that is at least as strong; the top when none is.
    const auto below = std::ranges::find_if(rankList.rbegin(), rankList.rend(), [&](const CombatEffectiveness& held) {
                           return held.combatEffectiveness >= row.combatEffectiveness;
                       }).base();
    rankList.insert(below, std::move(row));
    if (rankList.size() > MaxRows) rankList.pop_back();
}

void LoadRankList(Player& player) {
    CombatEffectivenessSystem& system = CombatEffectivenessSystem::Of(player.world());
    // A class made without combat has no power to rank; its load must not fail for that.
    const bool canFight = player.combat && player.health && player.mana;
    if (canFight && player.level && player.level->current >= CombatEffectivenessSystem::RankLevel) {
        player.CalculateCombatEffectiveness();
        system.tryAdd(player);
    }
    if (player.ownerSyncVar) player.ownerSyncVar->SetRankList(system.rankList);
}

}  // namespace qinglan
