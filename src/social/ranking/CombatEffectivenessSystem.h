// The server's list of the strongest characters by combat power, strongest first. A character enters it, or renews
// its row, each time it is loaded at the list's level or above; nothing else changes it, and it is never stored, so
// it starts empty with every server. Each loaded player takes a copy home.
#pragma once

#include <cstddef>

#include "core/entity/PlayerOwnerSyncVar.h"

namespace qinglan {

class Player;
class World;

class CombatEffectivenessSystem {
public:
    static constexpr size_t MaxRows = 100;
    static constexpr int32_t RankLevel = 30;

    static CombatEffectivenessSystem& Of(World& world);

    CombatEffectivenessRankList rankList;

    // Enters or renews the player's row with its current combat power.
    void tryAdd(const Player& player);
    // The same for a row already built. A new row goes below every row of at least its power, so that of equal
    // powers the one entered earlier stays above; a full list takes it only when it beats the last row.
    void tryAdd(CombatEffectiveness row);
};

// The row of a player: its name, its class as players read it, its guild ("-" in none), power and level.
CombatEffectiveness CombatEffectivenessOf(const Player& player);

// What every character load does: a character of the list's level enters it, and every character takes a copy of
// the list that reaches its client with its first state.
void LoadRankList(Player& player);

}  // namespace qinglan
