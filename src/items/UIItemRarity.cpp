#include "items/UIItemRarity.h"

#include <fmt/format.h>
#include <algorithm>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

void UIItemRarity::Row::Describe(Fields& f) {
    f.value("rarity", rarity);
    f.value("color", color);
}

void UIItemRarity::Describe(Fields& f) {
    f.value("types", types);
}

void UIItemRarity::Awake() {
    world().Singleton<UIItemRarity>() = this;
}

void UIItemRarity::OnDestroy() {
    Ref<UIItemRarity>& registered = world().Singleton<UIItemRarity>();
    if (registered == this) registered = nullptr;
}

const UIItemRarity* UIItemRarity::singleton(World& world) {
    return world.Singleton<UIItemRarity>().get();
}

int UIItemRarity::IndexOf(int32_t rarity) const {
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        if (static_cast<int32_t>(types[i].rarity) == rarity) return i;
    }
    return -1;
}

std::string HexOf(Color color) {
    const auto channel = [](float value) { return RoundHalfEven(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

}  // namespace qinglan
