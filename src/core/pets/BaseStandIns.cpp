// Plain bodies for the combat component, so that the creatures build and run on their own. The full definitions
// replace this file.
#include "core/combat/Combat.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void Combat::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("onDamageDealtTo", onDamageDealtTo);
    f.value("onKilledEnemy", onKilledEnemy);
}
void Combat::DealDamageAt(Entity&, int32_t, float, float) {}
void Combat::OnReceivedDamaged(int32_t, DamageType) {}

}  // namespace qinglan
