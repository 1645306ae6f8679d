// Sends the state of a server-walked creature's agent to the clients that see it: the destination while it has a
// path, else its velocity. A record goes out only when that changes, so a walk to a fixed point costs one record.
#pragma once

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class NavAgent;

class NetworkNavAgent2D : public Replicated {
public:
    Ref<NavAgent> agent;
    Vec2 requiredVelocity{};  // on clients: kept up while the server reports no path
    Vec2 lastSerializedDestination{};
    Vec2 lastSerializedVelocity{};
    bool hadPath = false;

    Rpc<Vec2> RpcWarp{this, "RpcWarp", &NetworkNavAgent2D::WarpOnClient};

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnStirred() override { SetUpdating(Phase::Update, true); }
    void OnSerialize(Writer& writer, bool initial) override;
    void OnDeserialize(Reader& reader, bool initial) override;

private:
    bool HasPath() const;
    void WarpOnClient(Vec2 position);
};

}  // namespace qinglan
