/*
 * Connects the smith's "ShowUpgrade" hook to the windows: the bench opens and the dialogue hides,
 * each skipped when its window does not exist.
 */
#include "ui/upgrade/UpgradeLinks.h"

#include "platform/scene/Fields.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/upgrade/UIUpgrade.h"

namespace qinglan {

void UpgradeLinks::Describe(Fields& f) {
    f.listener("ShowUpgrade", &UpgradeLinks::ShowUpgrade);
}

void UpgradeLinks::ShowUpgrade() {
    if (UIUpgrade* bench = UIUpgrade::singleton(world())) bench->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

}  // namespace qinglan
