// The position of a player, which its own client decides: the client reports where it walks, the server walks its
// agent there along the mesh at the server's speed, and pulls the client back when the two drift too far apart.
#pragma once

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class Entity;
class NavAgent;

class NetworkNavAgentRubberbanding2D : public Replicated {
public:
    Ref<NavAgent> agent;
    Ref<Entity> entity;
    Vec2 lastSentPosition{};
    double lastSentTime = 0;

    Command<Vec2> CmdMoved{this, "CmdMoved", &NetworkNavAgentRubberbanding2D::Moved};
    Rpc<Vec2> RpcWarp{this, "RpcWarp", &NetworkNavAgentRubberbanding2D::WarpOnClient};
    TargetRpc<Vec2> TargetResetMovement{this, "TargetResetMovement", &NetworkNavAgentRubberbanding2D::ResetOnClient};

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnSerialize(Writer& writer, bool initial) override;
    void OnDeserialize(Reader& reader, bool initial) override;

    // Stops the player where the server has it, on both sides.
    void ResetMovement();

private:
    bool IsValidDestination(Vec2 position) const;
    void Moved(Vec2 position);
    void WarpOnClient(Vec2 position);
    void ResetOnClient(Vec2 position);
};

}  // namespace qinglan
