// On the player's object: where the gathering component's client hook leads, so that touching a claimed place opens
// the gathering window. The server carries it and never calls it.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class GatheringLinks : public Component {
public:
    void Describe(Fields& f) override;

    void ShowGathering();
};

}  // namespace qinglan
