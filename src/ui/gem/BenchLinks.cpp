/*
 * Handles the two hooks by opening the matching bench window first and then hiding the dialogue.
 * Each window is looked up in this object's world at the moment of the call, so one that the world
 * does not have is skipped.
 */
#include "ui/gem/BenchLinks.h"

#include "platform/scene/Fields.h"
#include "ui/awakening/UIRarityUpgrade.h"
#include "ui/gem/UIGemUpgrade.h"
#include "ui/npc/UINpcDialogue.h"

namespace qinglan {

void BenchLinks::Describe(Fields& f) {
    f.listener("ShowRarityUpgrade", &BenchLinks::ShowRarityUpgrade);
    f.listener("ShowGemUpgrade", &BenchLinks::ShowGemUpgrade);
}

void BenchLinks::ShowRarityUpgrade() {
    if (UIRarityUpgrade* bench = UIRarityUpgrade::singleton(world())) bench->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

void BenchLinks::ShowGemUpgrade() {
    if (UIGemUpgrade* bench = UIGemUpgrade::singleton(world())) bench->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

}  // namespace qinglan
