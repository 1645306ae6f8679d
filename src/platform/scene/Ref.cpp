/*
 * Makes links from objects and components: null leaves the link empty, and a component is stored
 * as its object's handle and its index, to be looked up when read.
 */
#include "platform/scene/Ref.h"

#include <stdexcept>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace qinglan {

AnyRef::AnyRef(const Object* object) {
    if (object) _handle = object->handle();
}

AnyRef::AnyRef(const Component* component) {
    if (!component) return;
    _handle = component->object().handle();
    _index = component->index();
}

void AnyRef::ThrowMissing(const std::type_info& type) {
    throw std::logic_error("the " + TypeName(type) + " that was needed is not there");
}

}  // namespace qinglan
