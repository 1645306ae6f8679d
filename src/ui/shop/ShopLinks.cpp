/*
 * Binds three named listeners to the trading, honor shop and revive windows, each of which is
 * asked to show itself before the npc dialogue is hidden.
 */
#include "ui/shop/ShopLinks.h"

#include "platform/scene/Fields.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/shop/UINpcRevive.h"
#include "ui/shop/UINpcTrading.h"

namespace qinglan {
namespace {

// The two singletons are tested separately, so the dialogue closes even in a world that lacks the
// requested window.
template <class Window>
void ShowInsteadOfDialogue(World& world) {
    if (Window* window = Window::singleton(world)) window->Show();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world)) dialogue->Hide();
}

}  // namespace

void ShopLinks::Describe(Fields& f) {
    f.listener("ShowNpcTrading", &ShopLinks::ShowNpcTrading);
    f.listener("ShowNpcHonorShop", &ShopLinks::ShowNpcHonorShop);
    f.listener("ShowNpcRevive", &ShopLinks::ShowNpcRevive);
}

void ShopLinks::ShowNpcTrading() {
    ShowInsteadOfDialogue<UINpcTrading>(world());
}

void ShopLinks::ShowNpcHonorShop() {
    ShowInsteadOfDialogue<UINpcHonorShop>(world());
}

void ShopLinks::ShowNpcRevive() {
    ShowInsteadOfDialogue<UINpcRevive>(world());
}

}  // namespace qinglan
