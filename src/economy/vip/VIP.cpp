/*
 * Gives callers a VIP level's colour and name. The component claims its world's singleton when it
 * wakes and releases it when destroyed; the static colour lookup goes through that claim.
 */
#include "economy/vip/VIP.h"

#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

constexpr Color white{1, 1, 1, 1};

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
    // VIPType has a fixed underlying type, so casting an unlisted level such as 4 is well defined;
    // the empty name becomes "4".
    const std::string_view name = qinglan::NameOf(static_cast<VIPType>(vip));
    return name.empty() ? std::to_string(vip) : std::string{name};
}

}  // namespace qinglan
