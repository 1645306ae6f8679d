/*
 * Ties a lobby picture to the manager's selection: a press writes this index there, and each
 * update compares the two for the bold flag, so the picture chosen before loses its bold at its
 * own next update.
 */
#include "net/SelectableCharacter.h"

#include "core/entity/Player.h"
#include "net/NetworkManagerMMO.h"
#include "platform/scene/Fields.h"
#include "platform/view/TextLabel.h"

namespace qinglan {

void SelectableCharacter::Describe(Fields& f) {
    f.value("index", index);
}

void SelectableCharacter::Update() {
    const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world());
    const Player* player = object().Get<Player>();
    if (!manager || !player || !player->nameOverlay) return;
    player->nameOverlay->bold = manager->selection == index;
}

void SelectableCharacter::OnPointerDown() {
    if (const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world())) manager->selection = index;
}

}  // namespace qinglan
