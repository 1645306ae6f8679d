/*
 * Hurts players on contact and moves or toggles traps in time with a shared clock. Damage is
 * decided on the server alone, in Trap::OnTriggerEnter, which the other kinds inherit. Their
 * Update methods compute the state from the current time instead of accumulating steps, so it
 * cannot drift with the frame rate.
 */
#include "core/world/Traps.h"

#include <cmath>

#include "core/entity/Player.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "platform/base/Numbers.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/view/SpriteRenderer.h"

namespace qinglan {

void Trap::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("percentDamage", percentDamage);
}

// Only a player's body, which is its one circle, is hurt: not its other triggers, nor other creatures.
void Trap::OnTriggerEnter(Collider& other) {
    if (!isServer() || other.shape() != ColliderShape::Circle) return;
    Player* player = other.object().GetInParents<Player>();
    if (!player) return;
    Health& health = *player->health;
    // The share is of the maximum, not of what is left: 10 percent of 250 takes 25. From 20 that
    // gives -5, which SetCurrent raises to 0 while reporting the pool empty.
    health.SetCurrent(WrapSubtract(health.current(), WrapMultiply(health.max(), percentDamage) / 100));
}

void TrapOpen::Describe(Fields& f) {
    Trap::Describe(f);
    f.value("spriteOpen", spriteOpen);
    f.value("spriteClose", spriteClose);
    f.value("speed", speed);
    f.value("spriteRenderer", spriteRenderer);
    f.value("box", box);
}

void TrapOpen::OnValidate(Validation& check) {
    Trap::OnValidate(check);
    // Update indexes both lists by the renderer's position, so a shorter box list would be read
    // past its end.
    if (box.size() < spriteRenderer.size()) check.Fail("fewer boxes than sprite renderers; expected one box for each");
}

void TrapOpen::Update() {
    isOpen = std::sin(speed * static_cast<float>(now())) > 0;
    for (size_t k = 0; k < spriteRenderer.size(); ++k) {
        const bool odd = k % 2 == 1;
        // While open, box 0 is active and box 1 is not; while closed, they swap.
        const bool active = isOpen != odd;
        if (box[k]) box[k]->SetEnabled(active);
        if (isClient() && spriteRenderer[k]) spriteRenderer[k]->sprite = active ? spriteOpen : spriteClose;
    }
}

void TrapX::Describe(Fields& f) {
    Trap::Describe(f);
    f.value("distance", distance);
    f.value("speed", speed);
}

void TrapX::Update() {
    // A distance of 3 swings between -3 and 3 around the parent's origin, and local y is reset to
    // 0 each time.
    object().SetLocalPosition({distance * std::sin(speed * static_cast<float>(now())), 0});
}

}  // namespace qinglan
