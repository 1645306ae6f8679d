// Targeting without touching: the attack button picks the nearest living monster, the pick-up button the nearest
// depleted object within reach.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class Player;
class PlayerIndicator;

class PlayerTabTargeting : public Component {
public:
    Ref<Player> player;
    Ref<PlayerIndicator> indicator;

    void Describe(Fields& f) override;

    void TargetNearest();
    void InteractNearest();
};

}  // namespace qinglan
