/*
 * Turns layer names into indexes and fills the masks that Touch reads; the built-in names come
 * first, so content's first name has index 2.
 */
#include "platform/scene/Layers.h"

#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr std::array<std::string_view, 2> builtInNames{"Default", "Ignore Raycast"};

}  // namespace

void Layers::Describe(Fields& f) {
    f.value("names", _names);
    f.value("ignore", _ignore);
}

void Layers::OnValidate(Validation& check) {
    if (builtInNames.size() + _names.size() > capacity) {
        check.Fail(fmt::format("too many layers, expected at most {}", capacity - builtInNames.size()));
    }
    for (const std::vector<std::string>& row : _ignore) {
        for (const std::string& layerName : row) {
            if (!Find(layerName)) check.Fail(fmt::format("unknown layer '{}', expected one of names", layerName));
        }
        // Both directions are set because Touch reads only its first argument's mask: "Default",
        // "Ignore Raycast" sets bit 1 in mask 0 and bit 0 in mask 1. An unknown name, already
        // reported, counts as index 0.
        for (size_t i = 1; i < row.size(); ++i) {
            const auto a = static_cast<size_t>(Find(row[0]).value_or(Layer::Default));
            const auto b = static_cast<size_t>(Find(row[i]).value_or(Layer::Default));
            _ignored[a] |= 1U << b;
            _ignored[b] |= 1U << a;
        }
    }
}

std::optional<Layer> Layers::Find(std::string_view layerName) const {
    // Stops at capacity, so an index fits _ignored even with too many names.
    for (size_t i = 0; i < std::min(builtInNames.size() + _names.size(), capacity); ++i) {
        const std::string_view known = i < builtInNames.size() ? builtInNames[i] : _names[i - builtInNames.size()];
        if (known == layerName) return static_cast<Layer>(i);
    }
    return std::nullopt;
}

}  // namespace qinglan
