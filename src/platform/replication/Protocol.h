// The replication layer's own messages.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/base/Geometry.h"

namespace qinglan {

struct ReadyMessage {
    static constexpr auto wire = std::tuple{};
};

struct PingMessage {
    double clientTime = 0;
    static constexpr auto wire = std::tuple{&PingMessage::clientTime};
};

struct PongMessage {
    double clientTime = 0;
    double serverTime = 0;
    static constexpr auto wire = std::tuple{&PongMessage::clientTime, &PongMessage::serverTime};
};

// Followed by the full state of each component that the receiver may see.
struct SpawnMessage {
    uint32_t netId = 0;
    int32_t templateHash = 0;
    int32_t part = 0;  // 0, or the number of an object placed in the scene that the template is
    bool isOwned = false;
    bool isLocalPlayer = false;
    Vec2 position{};
    float rotation = 0;
    static constexpr auto wire = std::tuple{
        &SpawnMessage::netId,         &SpawnMessage::templateHash, &SpawnMessage::part,    &SpawnMessage::isOwned,
        &SpawnMessage::isLocalPlayer, &SpawnMessage::position,     &SpawnMessage::rotation};
};

struct DespawnMessage {
    uint32_t netId = 0;
    static constexpr auto wire = std::tuple{&DespawnMessage::netId};
};

// Followed, for each component that changed, by its index and its delta.
struct StateMessage {
    uint32_t netId = 0;
    static constexpr auto wire = std::tuple{&StateMessage::netId};
};

// Followed by the arguments.
struct CallMessage {
    uint32_t netId = 0;
    uint8_t component = 0;
    uint8_t call = 0;
    static constexpr auto wire = std::tuple{&CallMessage::netId, &CallMessage::component, &CallMessage::call};
};

}  // namespace qinglan
