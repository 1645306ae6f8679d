#include "economy/itemmall/PlayerItemMall.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerItemMall::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("coins", coins);
}

}  // namespace qinglan
