/*
 * Forwards named hooks to the windows they open. Each method looks its window up through the world
 * singleton at the call, so nothing is stored here and a window absent from the world is skipped.
 * Storage, guild, quests and ranking also hide the dialogue, whether or not their own window was
 * found.
 */
#include "ui/npc/WindowLinks.h"

#include "platform/scene/Fields.h"
#include "ui/guild/UINpcGuildManagement.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/quests/UINpcQuestExtended.h"
#include "ui/ranking/UIRankList.h"
#include "ui/stall/UIPlayerShop.h"
#include "ui/storage/UILoot.h"
#include "ui/storage/UIStorage.h"

namespace qinglan {

void WindowLinks::Describe(Fields& f) {
    f.listener("ShowDialogue", &WindowLinks::ShowDialogue);
    f.listener("ShowStorage", &WindowLinks::ShowStorage);
    f.listener("ShowQuests", &WindowLinks::ShowQuests);
    f.listener("ShowLoot", &WindowLinks::ShowLoot);
    f.listener("ShowRankList", &WindowLinks::ShowRankList);
    f.listener("ShowGuildManagement", &WindowLinks::ShowGuildManagement);
    f.listener("ShowStall", &WindowLinks::ShowStall);
}

void WindowLinks::ShowDialogue() {
    // Show itself tests the target and the reach, so the hook may fire for a character too far
    // away without opening anything.
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Show();
}

void WindowLinks::ShowStorage() {
    if (UIStorage* storage = UIStorage::singleton(world())) storage->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

void WindowLinks::ShowGuildManagement() {
    if (UINpcGuildManagement* management = UINpcGuildManagement::singleton(world())) management->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

void WindowLinks::ShowStall() {
    // Unlike the services above, the stall leaves the dialogue as it is.
    if (UIPlayerShop* stall = UIPlayerShop::singleton(world())) stall->Show();
}

void WindowLinks::ShowQuests() {
    if (UINpcQuestExtended* quests = UINpcQuestExtended::singleton(world())) quests->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

void WindowLinks::ShowLoot() {
    // The dialogue is not touched here either.
    if (UILoot* loot = UILoot::singleton(world())) loot->Show();
}

void WindowLinks::ShowRankList() {
    if (UIRankList* ranks = UIRankList::singleton(world())) ranks->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

}  // namespace qinglan
