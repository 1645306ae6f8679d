#include "platform/view/Visibility.h"

#include "platform/scene/Object.h"

namespace qinglan {

bool IsShown(const Object& object) {
    return object.isActive();
}

}  // namespace qinglan
