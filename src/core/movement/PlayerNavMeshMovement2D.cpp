#include "core/movement/PlayerNavMeshMovement2D.h"

#include "core/entity/Player.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/shared/Utils.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/base/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Fields.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Joystick.h"

namespace qinglan {

void PlayerNavMeshMovement2D::Describe(Fields& f) {
    NavMeshMovement2D::Describe(f);
    f.link("player", player);
    f.link("rubberbanding", rubberbanding);
}

void PlayerNavMeshMovement2D::OnValidate(Validation& check) {
    // The reported position must be that of the frame before this one's steering.
    const auto* reporter = object().Get<NetworkNavAgentRubberbanding2D>();
    if (reporter && reporter->index() > index()) {
        check.Fail("NetworkNavAgentRubberbanding2D after PlayerNavMeshMovement2D, expected it before");
    }
}

void PlayerNavMeshMovement2D::OnStartLocalPlayer() {
    // The touch controls are still hidden while the player starts, as they show only for a local player: the stick
    // is looked for among hidden objects too.
    for (Joystick* stick : world().FindAll<Joystick>()) {
        for (const Object* holder = &stick->object(); holder; holder = holder->parent()) {
            if (holder->tag == "Joystick") {
                joystick = stick;
                return;
            }
        }
    }
}

void PlayerNavMeshMovement2D::Update() {
    if (!isLocalPlayer()) return;
    const Input& input = Input::Of(world());
    if (player->IsMovementAllowed() && !input.textInputFocused && joystick) {
        Steer({joystick->Horizontal(), joystick->Vertical()});
    }
    if (player->IsMovementAllowed() && !input.textInputFocused) {
        Steer({input.AxisRaw("Horizontal"), input.AxisRaw("Vertical")});
    }
}

void PlayerNavMeshMovement2D::Steer(Vec2 input) {
    if (input.x == 0 && input.y == 0) return;
    // A diagonal walks no faster than a straight line.
    if (Length(input) > 1) input = Normalized(input);
    Extensions::ResetMovement(*agent);
    agent->SetVelocity(input * agent->speed);
    player->useSkillWhenCloser = -1;
}

void PlayerNavMeshMovement2D::Reset() {
    if (isServer()) rubberbanding->ResetMovement();
    Extensions::ResetMovement(*agent);
}

void PlayerNavMeshMovement2D::Warp(Vec2 destination) {
    if (isServer()) rubberbanding->RpcWarp(destination);
    agent->Warp(destination);
}

}  // namespace qinglan
