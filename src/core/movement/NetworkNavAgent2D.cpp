#include "core/movement/NetworkNavAgent2D.h"

#include "core/shared/Utils.h"
#include "platform/base/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void NetworkNavAgent2D::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("agent", agent);
}

bool NetworkNavAgent2D::HasPath() const {
    return agent->hasPath() || agent->pathPending();
}

void NetworkNavAgent2D::Start() {
    // A still agent only moves once it is sent somewhere, which wakes a resting record.
    if (agent) agent->onSetOff.AddListener(*this, [this] { identity().Stir(); });
}

void NetworkNavAgent2D::Update() {
    if (isServer()) {
        const bool hasPath = HasPath();
        if (hasPath) {
            // A path that has just begun is news even when it leads where the last one did.
            if (!hadPath || !IsNear(agent->destination(), lastSerializedDestination)) SetDirty(1);
        } else if (!IsNear(agent->velocity(), lastSerializedVelocity) || hadPath) {
            SetDirty(1);
        } else if (IsZero(agent->velocity())) {
            // Standing still with that reported, it has nothing to send until the agent sets off.
            Rest();
            SetUpdating(Phase::Update, false);
        }
        hadPath = hasPath;
        return;
    }
    if (isClient() && !IsZero(requiredVelocity)) {
        Extensions::ResetMovement(*agent);
        agent->SetVelocity(requiredVelocity);
    }
}

void NetworkNavAgent2D::OnSerialize(Writer& writer, bool) {
    const Vec2 position = object().position();
    const bool hasPath = HasPath();
    writer.Put(position.x, position.y, agent->speed, hasPath);
    if (hasPath) {
        lastSerializedDestination = agent->destination();
        writer.Put(lastSerializedDestination.x, lastSerializedDestination.y, agent->stoppingDistance);
    } else {
        lastSerializedVelocity = agent->velocity();
        writer.Put(lastSerializedVelocity.x, lastSerializedVelocity.y);
    }
}

void NetworkNavAgent2D::OnDeserialize(Reader& reader, bool initial) {
    const Vec2 position{reader.Get<float>(), reader.Get<float>()};
    agent->speed = reader.Get<float>();
    if (initial) agent->Warp(position);
    if (reader.Get<bool>()) {
        const Vec2 destination{reader.Get<float>(), reader.Get<float>()};
        const float stoppingDistance = reader.Get<float>();
        if (agent->isOnNavMesh()) {
            agent->stoppingDistance = stoppingDistance;
            agent->SetDestination(destination);
        } else {
            log().Warning("NetworkNavAgent2D.OnDeserialize: agent not on NavMesh, name={} position={} destination={}",
                          name(), object().position(), destination);
        }
        requiredVelocity = {};
    } else {
        const Vec2 velocity{reader.Get<float>(), reader.Get<float>()};
        agent->ResetPath();
        requiredVelocity = velocity;
    }
    // Far off course, as after a warp the client missed: jump rather than walk.
    if (Distance(object().position(), position) > agent->speed * 2 && agent->isOnNavMesh()) agent->Warp(position);
}

void NetworkNavAgent2D::WarpOnClient(Vec2 position) {
    agent->Warp(position);
}

}  // namespace qinglan
