#include "economy/crafting/PlayerCrafting.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerCrafting::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("onCraft", onCraft);
}

void PlayerCrafting::Craft() {
    if (!ServerOnly()) return;
    onCraft.Invoke();
}

}  // namespace qinglan
