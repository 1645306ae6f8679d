/*
 * Places the rider's sprite on the seat of a living mount at each late update, and back at its own
 * origin otherwise.
 */
#include "core/pets/PlayerMountControl.h"

#include "core/entity/Player.h"
#include "core/pets/Mount.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerMountControl::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("spriteToOffsetWhenMounted", spriteToOffsetWhenMounted);
    f.value("seatOffsetY", seatOffsetY);
}

bool PlayerMountControl::IsMounted() const {
    return activeMount && activeMount->health->current() > 0;
}

void PlayerMountControl::LateUpdate() {
    if (!spriteToOffsetWhenMounted) return;
    if (IsMounted() && activeMount->seat) {
        spriteToOffsetWhenMounted->SetPosition(activeMount->seat->position() + Vec2{0, seatOffsetY});
    } else {
        // Also taken when the mount has died or has no seat, so the sprite never stays behind in
        // the air.
        spriteToOffsetWhenMounted->SetLocalPosition({});
    }
}

}  // namespace qinglan
