#include "core/movement/NetworkNavAgentRubberbanding2D.h"

#include "core/entity/Entity.h"
#include "core/shared/Utils.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "platform/base/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float onMeshTolerance = 0.1f;

}  // namespace

void NetworkNavAgentRubberbanding2D::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("agent", agent);
    f.link("entity", entity);
}

void NetworkNavAgentRubberbanding2D::Start() {
    // A still agent only walks once it is sent somewhere, which brings the record back. Nothing else it hears of
    // does: other news of the player (and a walking player has news in every frame) passes it by.
    if (agent) agent->onSetOff.AddListener(*this, [this] { SetUpdating(Phase::Update, true); });
}

void NetworkNavAgentRubberbanding2D::Update() {
    const bool reports = isOwned() && isClient();
    if (isServer()) {
        // While the server's agent still walks to the reported point, observers follow it.
        const NavAgent& walker = *agent;  // looked up once: this runs for every player in every frame
        if (walker.hasPath() || walker.pathPending()) {
            SetDirty(1);
        } else if (!reports) {
            // Standing, it has nothing to send until the agent is given a way again.
            SetUpdating(Phase::Update, false);
            return;
        }
    }
    if (!reports) return;
    const Vec2 position = object().position();
    if (now() < lastSentTime + syncInterval || IsNear(position, lastSentPosition)) return;
    if (isServer()) {
        SetDirty(1);
    } else {
        CmdMoved(position);
    }
    lastSentTime = now();
    lastSentPosition = position;
}

void NetworkNavAgentRubberbanding2D::OnSerialize(Writer& writer, bool) {
    const Vec2 position = object().position();
    writer.Put(position.x, position.y, agent->speed);
}

void NetworkNavAgentRubberbanding2D::OnDeserialize(Reader& reader, bool initial) {
    const Vec2 position{reader.Get<float>(), reader.Get<float>()};
    const float speed = reader.Get<float>();
    if (initial) agent->Warp(position);
    if (!agent->isOnNavMesh()) {
        log().Warning(
            "NetworkNavAgentRubberbanding2D.OnDeserialize: agent not on NavMesh, name={} position={} new "
            "position={}",
            name(), object().position(), position);
        return;
    }
    if (!Navigation::Of(world()).Sample(position, onMeshTolerance)) {
        log().Info("NetworkNavAgentRubberbanding2D.OnDeserialize: new position not on NavMesh, name={} new position={}",
                   name(), position);
        return;
    }
    // Others' players walk to their reported point; the owner walks by itself and is only pulled back from afar.
    if (!isOwned()) {
        agent->stoppingDistance = 0;
        agent->speed = speed;
        agent->SetDestination(position);
    }
    if (Distance(object().position(), position) > agent->speed * 2) agent->Warp(position);
}

void NetworkNavAgentRubberbanding2D::ResetMovement() {
    if (!ServerOnly()) return;
    Extensions::ResetMovement(*agent);
    TargetResetMovement(object().position());
    SetDirty(1);
}

// Only a living player that stands or walks may be moved, and only to a real point.
bool NetworkNavAgentRubberbanding2D::IsValidDestination(Vec2 position) const {
    return IsFinite(position) && entity->health->current() > 0 &&
           (entity->state() == EntityState::idle || entity->state() == EntityState::moving);
}

void NetworkNavAgentRubberbanding2D::Moved(Vec2 position) {
    if (IsValidDestination(position)) {
        agent->stoppingDistance = 0;
        agent->SetDestination(position);
    }
    // Also when refused: the reply is what pulls a drifted client back.
    SetDirty(1);
}

void NetworkNavAgentRubberbanding2D::WarpOnClient(Vec2 position) {
    if (Navigation::Of(world()).Sample(position, onMeshTolerance)) {
        agent->Warp(position);
    } else {
        log().Info(
            "RpcWarp for {} ignored because destination is not on NavMesh: {}. This can happen if a NavMesh "
            "player next to us walked into an instance.",
            name(), position);
    }
}

void NetworkNavAgentRubberbanding2D::ResetOnClient(Vec2 position) {
    Extensions::ResetMovement(*agent);
    agent->Warp(position);
}

}  // namespace qinglan
