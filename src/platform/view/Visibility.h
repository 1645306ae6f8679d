// Whether the person at this screen can see an object, and so point at it.
#pragma once

namespace qinglan {

class Object;

bool IsShown(const Object& object);

}  // namespace qinglan
