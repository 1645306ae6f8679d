// Routines that every panel shares.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Object;
class RectTransform;
class World;

namespace UIUtils {

// Makes `parent` hold exactly `amount` instances of `slot`: new ones come last, and the last ones go first. A list
// that shrinks from 36 to 30 loses its children 35 down to 30 and keeps the rest as they were.
void BalanceSlots(const Prefab<>& slot, int amount, Object& parent);

// A text field has the keyboard: hot keys, key movement and key confirmations are off.
bool AnyInputActive(World& world);

// Drops the selection, unless a mouse button is held (the player is about to press something).
void DeselectCarefully(World& world);

// The canvas drawn above all others, where tooltips and dragged icons go; none without a running canvas.
Object* TopCanvas(World& world);

// Makes every graphic of the object and its children let the pointer through to what lies below, as a tooltip or a
// dragged icon must, lest it take the pointer from the slots it passes over.
void LetPointerThrough(Object& object);

// Moves the box so that its pivot stands at the screen point.
void PlaceAtScreenPoint(RectTransform& box, Vec2 screenPoint);

}  // namespace UIUtils
}  // namespace qinglan
