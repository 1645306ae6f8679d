/*
 * Two hooks, reachable by their registered names, find a game's window and the dialogue through
 * their world singletons.
 */
#include "ui/npc/MinigameLinks.h"

#include "minigames/battleship/UIBattleShip.h"
#include "minigames/wheel/PickerWheel.h"
#include "platform/scene/Fields.h"
#include "ui/npc/UINpcDialogue.h"

namespace qinglan {

void MinigameLinks::Describe(Fields& f) {
    f.listener("ShowBattleShip", &MinigameLinks::ShowBattleShip);
    f.listener("ShowPickerWheel", &MinigameLinks::ShowPickerWheel);
}

// The two lookups are independent: a missing game window is skipped, and the dialogue is hidden
// all the same.
void MinigameLinks::ShowBattleShip() {
    if (UIBattleShip* game = UIBattleShip::singleton(world())) game->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

void MinigameLinks::ShowPickerWheel() {
    if (PickerWheel* wheel = PickerWheel::singleton(world())) wheel->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

}  // namespace qinglan
