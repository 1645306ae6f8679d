// The VIP contracts: the values a player's VIP may take, and the mall coins each brings.
#pragma once

#include <cstdint>

namespace qinglan {

struct VIP {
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
