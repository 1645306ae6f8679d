/*
 * Hands the view's types to the registry in two calls, AnimatorController and SpriteSheet in the
 * first and the components in the second. Tween is a component too, but is in neither call.
 */
#include "platform/view/ViewTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/Animator.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Camera.h"
#include "platform/view/Image.h"
#include "platform/view/Joystick.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/SpriteSheet.h"
#include "platform/view/Text.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TileLayer.h"

namespace qinglan {

void AddViewTypes(TypeRegistry& types) {
    types.Add<AnimatorController, SpriteSheet>();
    types.Add<Animator, AudioSource, Camera, Image, Joystick, SpriteRenderer, Text, TextLabel, TileLayer>();
}

}  // namespace qinglan
