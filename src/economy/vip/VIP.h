// The VIP contracts: the values a player's VIP may take and their names, the mall coins each brings, and the colour
// each is drawn in, a table that content places in the scene.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Names.h"
#include "platform/scene/Component.h"

namespace qinglan {

// The contracts a VIP level may name; a level between them is a bare number.
enum class VIPType : int32_t {
    无契约 = 0,
    史莱姆 = 1,
    花蘑菇 = 2,
    小青蛇 = 3,
    鬼脸草 = 5,
    皇灵 = 10,
    海妖 = 15,
    伊芙利特 = 25
};

constexpr auto NamesOf(VIPType) {
    using enum VIPType;
    return std::array{Named{无契约, "无契约"}, Named{史莱姆, "史莱姆"},    Named{花蘑菇, "花蘑菇"},
                      Named{小青蛇, "小青蛇"}, Named{鬼脸草, "鬼脸草"},    Named{皇灵, "皇灵"},
                      Named{海妖, "海妖"},     Named{伊芙利特, "伊芙利特"}};
}

class VIP : public Component {
public:
    struct VIPColor {
        int32_t vip = 0;
        Color color{1, 1, 1, 1};

        void Describe(Fields& f);
    };

    std::vector<VIPColor> types;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // The first table placed in the world; none when its scene has none.
    static const VIP* singleton(World& world);

    // The colour of the first row of that level; white for a level without a row, or a world without the table.
    static Color GetVipColor(World& world, int32_t vip);
    Color ColorOf(int32_t vip) const;

    // The name of the contract of that level; the bare number for a level that names none.
    static std::string NameOf(int32_t vip);

    // The coins a contract of this value is worth; 0 for a value that names no contract.
    static int32_t GetCoinBonus(int32_t vip) {
        switch (vip) {
            case 1: return 100;
            case 2: return 300;
            case 3: return 500;
            case 5: return 1000;
            case 10: return 2000;
            case 15: return 3000;
            case 25: return 5000;
            default: return 0;
        }
    }
};

}  // namespace qinglan
