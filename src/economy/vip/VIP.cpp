#include "economy/vip/VIP.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

constexpr Color white{1, 1, 1, 1};

constexpr std::array<std::pair<int32_t, std::string_view>, 8> vipNames{{{0, "无契约"},
                                                                        {1, "史莱姆"},
                                                                        {2, "花蘑菇"},
                                                                        {3, "小青蛇"},
                                                                        {5, "鬼脸草"},
                                                                        {10, "皇灵"},
                                                                        {15, "海妖"},
                                                                        {25, "伊芙利特"}}};

}  // namespace

void VIP::VIPColor::Describe(Fields& f) {
    f.value("vip", vip);
    f.value("color", color);
}

void VIP::Describe(Fields& f) {
    f.value("types", types);
}

void VIP::Awake() {
    ClaimSingleton(*this);
}

void VIP::OnDestroy() {
    ReleaseSingleton(*this);
}

const VIP* VIP::singleton(World& world) {
    return world.Singleton<VIP>().get();
}

Color VIP::GetVipColor(World& world, int32_t vip) {
    const VIP* table = singleton(world);
    return table ? table->ColorOf(vip) : white;
}

Color VIP::ColorOf(int32_t vip) const {
    for (const VIPColor& row : types) {
        if (row.vip == vip) return row.color;
    }
    return white;
}

std::string VIP::NameOf(int32_t vip) {
    for (const auto& [value, name] : vipNames) {
        if (value == vip) return std::string{name};
    }
    return std::to_string(vip);
}

}  // namespace qinglan
