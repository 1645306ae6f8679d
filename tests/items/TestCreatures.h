// The smallest player and monster that the item rules can be tried on.
#pragma once

#include <string>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerEquipment.h"
#include "platform/scene/Object.h"

namespace qinglan {

class TestPlayer : public Player {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}

    // What the creature's own description does not link.
    void Awake() override { equipment = object().Get<PlayerEquipment>(); }
};

class TestMonster : public Monster {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

}  // namespace qinglan
