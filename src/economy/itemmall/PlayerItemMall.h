// A player's mall coins, which buy what gold cannot: among them the paid warp.
#pragma once

#include <cstdint>

#include "platform/replication/Synced.h"

namespace qinglan {

class PlayerItemMall : public Replicated {
public:
    Synced<int64_t> coins{this};

    void Describe(Fields& f) override;
};

}  // namespace qinglan
