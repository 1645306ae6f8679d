// The player's side of riding: which mount is out, and the lift of the rider's sprite onto its seat.
#pragma once

#include "platform/replication/Synced.h"

namespace qinglan {

class Mount;

class PlayerMountControl : public Replicated {
public:
    Ref<Object> spriteToOffsetWhenMounted;
    float seatOffsetY = 0.25f;
    Synced<Ref<Mount>> activeMount{this};

    void Describe(Fields& f) override;
    void LateUpdate() override;

    bool IsMounted() const;
};

}  // namespace qinglan
