#include "economy/upgrade/PlayerUpgrade.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerUpgrade::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("onUpgrade", onUpgrade);
}

void PlayerUpgrade::Upgrade() {
    if (!ServerOnly()) return;
    onUpgrade.Invoke();
}

}  // namespace qinglan
