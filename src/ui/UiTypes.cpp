#include "ui/UiTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "ui/chat/UIChat.h"
#include "ui/chat/UIChatEntry.h"

namespace qinglan {

// One line for each area of panels, so that areas are added side by side.
void AddUiTypes([[maybe_unused]] TypeRegistry& types) {
    types.Add<UIChat, UIChatEntry>();
}

}  // namespace qinglan
