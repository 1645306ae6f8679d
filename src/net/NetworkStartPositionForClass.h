// A start position that belongs to one class: new characters of that class begin here, while other start positions
// still serve as places of respawn for everyone.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Player;

class NetworkStartPositionForClass : public Component {
public:
    Prefab<Player> playerPrefab;

    void Describe(Fields& f) override;
};

}  // namespace qinglan
