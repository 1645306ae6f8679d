// A potence token: one stat type and a level that merging raises. Tokens are bought with skill experience, merged
// into one another and worn for a bonus to their stat (see PlayerPotence).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

namespace qinglan {

// Each type gives one bonus; 0 marks an empty slot. The names are what players read.
enum class PotenceType : int32_t {
    无 = 0,
    生命 = 1,
    魔法 = 2,
    攻击 = 3,
    物攻 = 4,
    魔攻 = 5,
    防御 = 6,
    命中 = 7,
    闪避 = 8,
    暴击 = 9,
    格挡 = 10,
    躲避暴击 = 11,
    突破格挡 = 12,
    暴击伤害 = 13,
    格挡强度 = 14,
};

inline constexpr int32_t potenceTypeCount = 15;

// The player-facing name of a type; the empty text for a number outside the table.
std::string PotenceTypeName(PotenceType type);

struct Potence {
    static constexpr int32_t maxLevel = 12;

    PotenceType potencetype = PotenceType::无;
    int32_t potenceLevel = 0;  // 1 to 12 for a real token, 0 when empty
    int32_t potenceExperience = 0;  // towards the next level, which needs 2^potenceLevel

    static constexpr auto wire = std::tuple{&Potence::potencetype, &Potence::potenceLevel, &Potence::potenceExperience};

    Potence() = default;
    explicit Potence(PotenceType type) : potencetype(type), potenceLevel(type == PotenceType::无 ? 0 : 1) {}
    Potence(PotenceType type, int32_t level) : potencetype(type), potenceLevel(level) {}
    bool operator==(const Potence&) const = default;

    bool isEmpty() const { return potencetype == PotenceType::无; }
    // The experience that the next level asks: 2^level.
    int32_t Requirement() const { return PowerOfTwo(potenceLevel); }

    // 2^n, with n held to what 32 bits can shift, so that a level read from a damaged row cannot overflow.
    static int32_t PowerOfTwo(int32_t n) { return int32_t{1} << (n < 0 ? 0 : n > 30 ? 30 : n); }
};

}  // namespace qinglan
