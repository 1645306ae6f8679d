/*
 * Fills the registry that main hands to LoadContent, so that classes named in content can be
 * found. Platform classes are added here type by type, which is why their headers are included;
 * the game's own areas each add theirs through one function, and only its declaration is needed
 * here.
 */
#include "app/GameTypes.h"

#include "core/CoreTypes.h"
#include "economy/EconomyTypes.h"
#include "items/ItemTypes.h"
#include "minigames/MinigameTypes.h"
#include "net/NetTypes.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/AnimatedTile.h"
#include "platform/view/Animator.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/SpriteSheet.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TileLayer.h"
#include "platform/view/widgets/CameraView.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Dropdown.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Joystick.h"
#include "platform/view/widgets/Layouts.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/SocialTypes.h"
#include "ui/UiTypes.h"

namespace qinglan {
namespace {

// A new platform component that content should name needs both its header and an entry in one of
// these lists. They are grouped by area: navigation, physics, replication, drawing, sound and
// camera, then widgets.
void AddPlatform(TypeRegistry& types) {
    types.Add<NavAgent, NavObstacle, NavSurface>();
    types.Add<BoxCollider, CircleCollider, RigidBody>();
    types.Add<NetworkIdentity, NetworkManager, NetworkName, NetworkStartPosition>();
    types.Add<AnimatedTile, Animator, AnimatorController, SpriteRenderer, SpriteSheet, TextLabel, TileLayer>();
    types.Add<AudioSource, Camera>();
    types.Add<CanvasScaler, RectTransform, Image, Text, CameraView, Button, Toggle, Slider, InputField, Dropdown>();
    types.Add<ScrollRect, RectMask, RowLayout, ColumnLayout, GridLayout, LayoutElement, Joystick>();
}

}  // namespace

// Each call builds a new registry and returns it by value, so the caller owns it and nothing is
// shared.
TypeRegistry GameTypes() {
    TypeRegistry types;
    AddPlatform(types);
    // This one call brings in vitals, entities, skills, combat and creatures.
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    AddMinigameTypes(types);
    AddUiTypes(types);
    return types;
}

}  // namespace qinglan
