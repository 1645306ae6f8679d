/*
 * Sets the VIP end as date and text together, server only.
 */
#include "core/entity/PlayerOwnerSyncVar.h"

namespace qinglan {

void PlayerOwnerSyncVar::SetVipEndTime(DateTime end) {
    if (!ServerOnly()) return;
    vipEndTime = end;
    vipEndTime_ = end.ShortDateText();
}

}  // namespace qinglan
