/*
 * Buys potence tokens with skill experience, moves and merges them in the bag, wears them and adds
 * up their bonuses. On the client a drop is only filtered by slot number and sent on as a command;
 * the command's handler then checks it in full and rewrites the slots of the two synced lists.
 * Both lists keep empty tokens as free places, so an index that a list does not have is refused.
 * Bonuses are summed on request from the worn tokens and the character's level, with health and
 * mana kept in a cache.
 */
#include "economy/potence/PlayerPotence.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

std::string PotenceTypeName(PotenceType type) {
    // The enum value is the index, so the names must stand in the enum's order. A count raised
    // without a new name would leave a null entry, from which no std::string can be built.
    static constexpr std::array<const char*, potenceTypeCount> names = {
        "无",   "生命", "魔法", "攻击",     "物攻",     "魔攻",     "防御",    "命中",
        "闪避", "暴击", "格挡", "躲避暴击", "突破格挡", "暴击伤害", "格挡强度"};
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < potenceTypeCount ? names[static_cast<size_t>(index)] : std::string{};
}

namespace {

// A drawn number from 1 to 1,024 and the level it buys: each level is four times rarer than the one below.
int32_t LevelOfDraw(int r) {
    // The bounds are tested from the top down. Of the 1,024 draws, 683 give level 1, 256 level 2,
    // 64 level 3, 16 level 4, 4 level 5 and a single one level 6.
    if (r >= 342) return 1;
    if (r >= 86) return 2;
    if (r >= 22) return 3;
    if (r >= 6) return 4;
    if (r >= 2) return 5;
    return 6;
}

// Relies on the enum numbering these types 1 to 6 without a gap.
bool IsPercentType(PotenceType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= static_cast<int32_t>(PotenceType::生命) && value <= static_cast<int32_t>(PotenceType::防御);
}

}  // namespace

void PlayerPotence::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.listener("OnDragAndDrop_PotenceSlot_PotenceSlot", &PlayerPotence::OnDragAndDrop_PotenceSlot_PotenceSlot);
    f.listener("OnDragAndDrop_PotenceSlot_UsePotenceSlot", &PlayerPotence::OnDragAndDrop_PotenceSlot_UsePotenceSlot);
    f.listener("OnDragAndDrop_UsePotenceSlot_PotenceSlot", &PlayerPotence::OnDragAndDrop_UsePotenceSlot_PotenceSlot);
}

// A loaded character already has its full lists; one made without the store gets them empty.
void PlayerPotence::OnStartServer() {
    while (inventoryPotence.size() < inventorySize) inventoryPotence.Add({});
    while (equipmentPotence.size() < equipmentSize) equipmentPotence.Add({});
}

PlayerSkills* PlayerPotence::Skills() const {
    return player ? player->skills.As<PlayerSkills>().get() : nullptr;
}

int32_t PlayerPotence::CharacterLevel() const {
    return player && player->level ? player->level->current.value() : 0;
}

// Watches the two inputs that poolBonuses depends on, the worn list and the level. Without a
// player or level at the time of the call, only the worn list is watched.
void PlayerPotence::TellOnChange(Energy& pool) {
    pool.Watch(equipmentPotence);
    if (player && player->level) pool.Watch(player->level->current);
}

int32_t PlayerPotence::OpenWornSlots() const {
    // Integer division: level 29 opens no slot, level 95 opens three, and from level 150 on the
    // count stays at five.
    return std::min(CharacterLevel() / levelsPerWornSlot, equipmentSize);
}

int PlayerPotence::CanAddInventoryPotence() const {
    for (int i = 0; i < inventoryPotence.size() && i < inventorySize; ++i)
        if (inventoryPotence[i].isEmpty()) return i;
    return -1;
}

void PlayerPotence::AddPotence(const Potence& token) {
    const int slot = CanAddInventoryPotence();
    if (slot >= 0) inventoryPotence.Set(slot, token);
}

bool PlayerPotence::ExchangeOnce() {
    PlayerSkills* skills = Skills();
    // Room is checked before the price is taken, because AddPotence drops the token silently when
    // the bag is full.
    if (!skills || skills->skillExperience < exchangeCost || CanAddInventoryPotence() < 0) return false;
    skills->skillExperience -= exchangeCost;
    Random& random = world().random();
    // The upper bound is exclusive, so types 1 to 14 are drawn and the empty type 0 never is.
    const auto type = static_cast<PotenceType>(random.Range(1, potenceTypeCount));
    const int32_t level = LevelOfDraw(random.Range(1, 1025));
    AddPotence(Potence{type, level});
    return true;
}

void PlayerPotence::Exchange() {
    if (!ServerOnly()) return;
    ExchangeOnce();
}

void PlayerPotence::OneKeyExchange() {
    if (!ServerOnly()) return;
    // Stops at the first purchase that fails: 4,600 skill experience buys three tokens and leaves
    // 100.
    for (int i = 0; i < oneKeyExchanges; ++i)
        if (!ExchangeOnce()) return;
}

void PlayerPotence::Merge(int from, int to) {
    if (from == to || !inventoryPotence.Has(from) || !inventoryPotence.Has(to)) return;
    const Potence source = inventoryPotence[from];
    Potence target = inventoryPotence[to];
    if (source.isEmpty() || target.isEmpty()) return;
    // A target below the source's level is refused, so a strong token is not used up on a weak
    // one; a target at the top level has nothing left to gain.
    if (target.potenceLevel >= Potence::maxLevel || target.potenceLevel < source.potenceLevel) return;

    inventoryPotence.Set(from, Potence{});
    // The source counts its own progress plus 2^level. A fresh level 3 token is worth 8, which
    // lifts a fresh level 3 target of its type to level 4; with another type it is worth 4, and
    // the target stays at level 3 with 4 of the 8 it needs.
    int64_t gain = int64_t{source.potenceExperience} + source.Requirement();
    // A token of another type is worth half: merging is meant to gather one stat, not to turn any token into it.
    if (source.potencetype != target.potencetype) gain /= 2;
    int64_t experience = target.potenceExperience + gain;
    // The requirement doubles with each level gained, so it is read again on every pass. At the
    // top level the loop ends and the remaining experience stays on the token.
    while (target.potenceLevel < Potence::maxLevel && experience >= target.Requirement()) {
        experience -= target.Requirement();
        ++target.potenceLevel;
    }
    target.potenceExperience = static_cast<int32_t>(std::min<int64_t>(experience, std::numeric_limits<int32_t>::max()));
    inventoryPotence.Set(to, target);
}

void PlayerPotence::Swap(int32_t fromIndex, int32_t toIndex) {
    if (!ServerOnly()) return;
    if (fromIndex < 0 || fromIndex >= inventorySize || toIndex < 0 || toIndex >= inventorySize) return;
    if (!inventoryPotence.Has(fromIndex) || !inventoryPotence.Has(toIndex)) return;
    // An occupied target means a merge, so two tokens never trade places in the bag; only a move
    // into an empty slot reaches the lines below.
    if (!inventoryPotence[toIndex].isEmpty()) return Merge(fromIndex, toIndex);
    const Potence moved = inventoryPotence[fromIndex];
    inventoryPotence.Set(fromIndex, inventoryPotence[toIndex]);
    inventoryPotence.Set(toIndex, moved);
}

void PlayerPotence::OneKeyUpgrade() {
    if (!ServerOnly()) return;
    if (!inventoryPotence.Has(1) || inventoryPotence[1].isEmpty()) return;
    for (int from = 1; from < inventorySize && from < inventoryPotence.size(); ++from) {
        const Potence& token = inventoryPotence[from];
        // Merge judges each token against slot 0 as the earlier merges have left it, so the order
        // in the bag matters: a token refused for its higher level is not tried again in the same
        // run.
        if (!token.isEmpty() && token.potenceLevel <= oneKeyMergeLevel) Merge(from, 0);
    }
}

bool PlayerPotence::IsWornType(PotenceType type) const {
    return equipmentPotence.FindIndex([type](const Potence& worn) { return worn.potencetype == type; }) >= 0;
}

void PlayerPotence::Use(int32_t fromIndex, int32_t toIndex) {
    if (!ServerOnly()) return;
    if (fromIndex < 0 || fromIndex >= inventorySize || !inventoryPotence.Has(fromIndex)) return;
    if (toIndex < 0 || toIndex >= OpenWornSlots() || !equipmentPotence.Has(toIndex)) return;
    // One token per type; an empty bag slot matches an empty worn slot, so nothing is worn from an empty slot
    // while a worn slot stands empty.
    const Potence carried = inventoryPotence[fromIndex];
    // This also covers the token in the target slot itself: a level 5 token cannot directly
    // replace a worn level 2 token of its type, which has to be taken off first.
    if (IsWornType(carried.potencetype)) return;
    inventoryPotence.Set(fromIndex, equipmentPotence[toIndex]);
    equipmentPotence.Set(toIndex, carried);
}

void PlayerPotence::Disuse(int32_t fromIndex, int32_t toIndex) {
    if (!ServerOnly()) return;
    if (fromIndex < 0 || fromIndex >= equipmentSize || !equipmentPotence.Has(fromIndex)) return;
    if (toIndex < 0 || toIndex >= inventorySize || !inventoryPotence.Has(toIndex)) return;
    // The bag's token takes the worn one's place, so the place must be one that the level has opened.
    const Potence carried = inventoryPotence[toIndex];
    if (!carried.isEmpty() && fromIndex >= OpenWornSlots()) return;
    inventoryPotence.Set(toIndex, equipmentPotence[fromIndex]);
    equipmentPotence.Set(fromIndex, carried);
}

void PlayerPotence::OnDragAndDrop_PotenceSlot_PotenceSlot(std::array<int32_t, 2> slotIndices) {
    const auto [from, to] = slotIndices;
    if (from < 0 || to < 0) return;
    CmdSwapPotence(from, to);
}

void PlayerPotence::OnDragAndDrop_PotenceSlot_UsePotenceSlot(std::array<int32_t, 2> slotIndices) {
    const auto [from, to] = slotIndices;
    // Spares the server a request that it would refuse. The five-slot limit is not applied here
    // but in Use, through OpenWornSlots.
    if (from < 0 || to < 0 || to >= CharacterLevel() / levelsPerWornSlot) return;
    CmdUsePotence(from, to);
}

void PlayerPotence::OnDragAndDrop_UsePotenceSlot_PotenceSlot(std::array<int32_t, 2> slotIndices) {
    const auto [from, to] = slotIndices;
    if (from < 0 || to < 0) return;
    CmdDisusePotence(from, to);
}

int32_t PlayerPotence::WholeBonus(PotenceType type, int32_t tokenLevel, int32_t characterLevel) {
    const auto L = static_cast<float>(characterLevel);
    const auto l = static_cast<float>(tokenLevel);
    if (type == PotenceType::无) return 0;
    // At character level 100 a level 3 token gives 1.5 * 3 = 4.5, cut to 4, for a percent type,
    // and 3 * 3 = 9 for the others.
    return Truncate(IsPercentType(type) ? (L / 200 + 1) * l : (L / 100 + 2) * l);
}

const PlayerPotence::PoolBonuses& PlayerPotence::poolBonuses() const {
    const int32_t level = CharacterLevel();
    const uint64_t revision = equipmentPotence.revision();
    // The sums are redone when the worn list's revision or the level differs. The summed flag
    // forces the first run, when both could still equal their initial zeros.
    if (!_poolBonuses.summed || _poolBonuses.revision != revision || _poolBonuses.level != level) {
        _poolBonuses = {.health = PercentSum(PotenceType::生命),
                        .mana = PercentSum(PotenceType::魔法),
                        .revision = revision,
                        .level = level,
                        .summed = true};
    }
    return _poolBonuses;
}

float PlayerPotence::PercentSum(PotenceType type) const {
    return static_cast<float>(WholeSum(type));
}

int32_t PlayerPotence::WholeSum(PotenceType type) const {
    const int32_t L = CharacterLevel();
    int32_t sum = 0;
    for (const Potence& worn : equipmentPotence)
        if (worn.potencetype == type) sum = WrapAdd(sum, WholeBonus(type, worn.potenceLevel, L));
    return sum;
}

float PlayerPotence::ChanceSum(PotenceType type) const {
    const auto L = static_cast<float>(CharacterLevel());
    float sum = 0;
    for (const Potence& worn : equipmentPotence)
        if (worn.potencetype == type) sum += (L / 100 + 2) * static_cast<float>(worn.potenceLevel) / 100;
    return sum;
}

}  // namespace qinglan
