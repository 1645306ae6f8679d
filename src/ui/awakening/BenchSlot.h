// One slot of the awakening and gem benches: it shows the bag slot that its entry names, or an empty frame.
#pragma once

#include <functional>

namespace qinglan {

class Player;
class UIUpgradeSlot;
struct ItemSlot;

// A filled slot's click runs `onTakeOff`; it never drags and never shows a counter. Its drag element is named 0,
// the entry that drops on it report.
void DrawBenchSlot(UIUpgradeSlot& shown, const ItemSlot* held, const Player& player,
                   const std::function<void()>& onTakeOff);

}  // namespace qinglan
