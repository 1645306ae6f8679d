// The small number lists that an item's values are read as: rarity, the stat that identification attached, the
// quality grade, the wear stage and the tier. Their names are the texts players read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/Names.h"

namespace qinglan {

// The numbers are stored in items and chosen by case in Item::rarityBonus, so a value must keep
// its number. On an equipment template 默认 means that the copy's own itemRarity decides.
enum class ItemRarity : int32_t {
    默认 = 0,
    普通 = 1,
    高级 = 2,
    稀有 = 3,
    罕见 = 4,
    史诗 = 5,
    传说 = 6,
    远古 = 7,
    传承 = 8,
    套装 = 9,
    限定 = 10,
    神器 = 11,
    神话 = 12,
};

// The parameter has no name because only its type matters: it picks the list that belongs to the
// enum.
constexpr auto NamesOf(ItemRarity) {
    using enum ItemRarity;
    return std::array{Named{默认, "默认"}, Named{普通, "普通"}, Named{高级, "高级"}, Named{稀有, "稀有"},
                      Named{罕见, "罕见"}, Named{史诗, "史诗"}, Named{传说, "传说"}, Named{远古, "远古"},
                      Named{传承, "传承"}, Named{套装, "套装"}, Named{限定, "限定"}, Named{神器, "神器"},
                      Named{神话, "神话"}};
}

// What identification attached, with 未鉴定 for nothing yet. ModifierSize switches on these numbers,
// so moving one would give existing items another stat size.
enum class ItemModifier : int32_t {
    未鉴定 = 0,
    生命 = 1,
    魔法 = 2,
    生命回复 = 3,
    魔法回复 = 4,
    攻击 = 5,
    物攻 = 6,
    魔攻 = 7,
    防御 = 8,
    命中 = 9,
    闪避 = 10,
    暴击 = 11,
    格挡 = 12,
    躲避暴击 = 13,
    突破格挡 = 14,
    暴击伤害 = 15,
    格挡强度 = 16,
};

constexpr auto NamesOf(ItemModifier) {
    using enum ItemModifier;
    return std::array{Named{未鉴定, "未鉴定"},     Named{生命, "生命"},         Named{魔法, "魔法"},
                      Named{生命回复, "生命回复"}, Named{魔法回复, "魔法回复"}, Named{攻击, "攻击"},
                      Named{物攻, "物攻"},         Named{魔攻, "魔攻"},         Named{防御, "防御"},
                      Named{命中, "命中"},         Named{闪避, "闪避"},         Named{暴击, "暴击"},
                      Named{格挡, "格挡"},         Named{躲避暴击, "躲避暴击"}, Named{突破格挡, "突破格挡"},
                      Named{暴击伤害, "暴击伤害"}, Named{格挡强度, "格挡强度"}};
}

// The grade is worked out by Item::GetItemQuality when it is shown. An item keeps the finer signed
// number instead, so 极品 stands for any quality above 90.
enum class ItemQuality : int32_t {
    废品 = 0,
    下下品 = 1,
    下中品 = 2,
    下上品 = 3,
    中下品 = 4,
    中中品 = 5,
    中上品 = 6,
    上下品 = 7,
    上中品 = 8,
    上上品 = 9,
    极品 = 10,
};

constexpr auto NamesOf(ItemQuality) {
    using enum ItemQuality;
    return std::array{Named{废品, "废品"},     Named{下下品, "下下品"}, Named{下中品, "下中品"},
                      Named{下上品, "下上品"}, Named{中下品, "中下品"}, Named{中中品, "中中品"},
                      Named{中上品, "中上品"}, Named{上下品, "上下品"}, Named{上中品, "上中品"},
                      Named{上上品, "上上品"}, Named{极品, "极品"}};
}

// Equipment and rings keep this stage in summonedHealth, where a higher number means more wear.
// The percentage shown beside the name is worked out from the stage and is not stored.
enum class ItemAbrasion : int32_t {
    珍藏 = 0,
    崭新 = 1,
    完好 = 2,
    略磨 = 3,
    精良 = 4,
    优良 = 5,
    普通 = 6,
    粗糙 = 7,
    破损 = 8,
    残破 = 9,
    损坏 = 10,
};

constexpr auto NamesOf(ItemAbrasion) {
    using enum ItemAbrasion;
    return std::array{Named{珍藏, "珍藏"}, Named{崭新, "崭新"}, Named{完好, "完好"}, Named{略磨, "略磨"},
                      Named{精良, "精良"}, Named{优良, "优良"}, Named{普通, "普通"}, Named{粗糙, "粗糙"},
                      Named{破损, "破损"}, Named{残破, "残破"}, Named{损坏, "损坏"}};
}

// Counted from zero, so the number is one less than the tier in the name: 三阶 is 2.
enum class ItemStage : int32_t {
    一阶 = 0,
    二阶 = 1,
    三阶 = 2,
    四阶 = 3,
    五阶 = 4,
};

constexpr auto NamesOf(ItemStage) {
    using enum ItemStage;
    return std::array{Named{一阶, "一阶"}, Named{二阶, "二阶"}, Named{三阶, "三阶"}, Named{四阶, "四阶"},
                      Named{五阶, "五阶"}};
}

// The name of a value, or its decimal number when the list has none: instance fields come from saves and the wire,
// and may hold any number.
template <NamedEnum Enum>
std::string EnumText(Enum value) {
    // An empty name marks a value that is not in the list: rarity 42 reads as "42".
    const std::string_view name = NameOf(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string{name};
}

// For numbers straight from an item's fields. The enum cannot be deduced from an integer, so
// callers must spell it out, as in EnumText<ItemQuality>(5), which gives 中中品.
template <NamedEnum Enum>
std::string EnumText(int32_t value) {
    // The cast is defined for every number, listed or not, because these enums fix int32_t as
    // their underlying type.
    return EnumText(static_cast<Enum>(value));
}

}  // namespace qinglan
