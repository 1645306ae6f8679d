#include "ui/UiTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIPopup.h"
#include "ui/UIShowToolTip.h"
#include "ui/UISmallBehaviours.h"
#include "ui/UIWindow.h"
#include "ui/UniversalSlot.h"
#include "ui/connection/UICharacterCreation.h"
#include "ui/connection/UICharacterSelection.h"
#include "ui/connection/UILogin.h"
#include "ui/connection/UILoginExtended.h"
#include "ui/connection/UIStartSetting.h"

namespace qinglan {

// One line for each area of panels, so that areas are added side by side.
void AddUiTypes(TypeRegistry& types) {
    types.Add<UIShowToolTip, UIDragAndDropable, UIWindow, UniversalSlot, UIPopup, UIConfirmation, UIInfoPanel,
              UIKeepInScreen, UIImageMouseoverColor, DisableAfter>();
    types.Add<UIStartSetting, UILogin, UILoginExtended, UICharacterSelection, UICharacterCreation>();
}

}  // namespace qinglan
