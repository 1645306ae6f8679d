// The named layers that objects lie on, and which of them pass through each other. Content holds at most one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Asset.h"

namespace qinglan {

// Content adds its own layers after these.
enum class Layer : uint8_t { Default, IgnoreRaycast };

class Layers : public Asset {
public:
    static constexpr size_t capacity = 32;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    std::optional<Layer> Find(std::string_view layerName) const;

    // Whether colliders on the two layers make trigger contacts.
    bool Touch(Layer a, Layer b) const { return (_ignored[static_cast<size_t>(a)] >> static_cast<size_t>(b) & 1) == 0; }

private:
    std::vector<std::string> _names;
    std::vector<std::vector<std::string>> _ignore;  // each row: a layer, then the layers that it does not touch
    std::array<uint32_t, capacity> _ignored{};
};

}  // namespace qinglan
