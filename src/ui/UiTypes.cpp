#include "ui/UiTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "ui/controls/ActivateObjects.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UIMobileControl.h"
#include "ui/controls/UISetting.h"
#include "ui/controls/UIShortcuts.h"
#include "ui/controls/UISkillbar.h"
#include "ui/controls/UISkillbarSlot.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/npc/UINpcHelp.h"
#include "ui/npc/WindowLinks.h"
#include "ui/pets/UIPet.h"
#include "ui/storage/UILoot.h"
#include "ui/storage/UIStorage.h"

namespace qinglan {

// One line for each area of panels, so that areas are added side by side.
void AddUiTypes(TypeRegistry& types) {
    types.Add<ActivateObjects, PlayerSkillbar, UISkillbar, UISkillbarSlot, UIMobileControl, UIShortcuts, UISetting,
              MusicControler, UILoot, UILootSlot, UIStorage, UIPet, UIPetStatus, UINpcDialogue, UINpcHelp, NpcHelp,
              WindowLinks>();
}

}  // namespace qinglan
