/*
 * Choosing the character invokes the bound event only when ClientOnly() holds; otherwise the
 * choice does nothing.
 */
#include "social/ranking/NpcRankList.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void NpcRankList::Describe(Fields& f) {
    f.value("offerName", offerName);
    f.value("onOpenRankList", onOpenRankList);
}

void NpcRankList::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenRankList.Invoke();
}

}  // namespace qinglan
