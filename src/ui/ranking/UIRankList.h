// The rank list as the player's client received it on entering the world, ten rows a page. The rank-list keeper
// opens it and its close button shuts it; it follows the player anywhere, since the list is the player's own copy.
#pragma once

#include <vector>

#include "ui/UIPanel.h"

namespace qinglan {

class Text;

// One line of the list.
class CombatEffectivenessSlot : public Component {
public:
    Ref<Text> ranking;
    Ref<Text> playerName;
    Ref<Text> className;
    Ref<Text> guildNmae;
    Ref<Text> level;
    Ref<Text> combatEffectiveness;

    void Describe(Fields& f) override;
};

class UIRankList : public UIPanel {
public:
    static constexpr int PageRows = 10;
    static constexpr int LastPageStart = 90;

    std::vector<Ref<CombatEffectivenessSlot>> slots;
    Ref<Text> rangeText;
    int initialIndex = 0;  // the first row shown, a whole page from the top

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UIRankList* singleton(World& world);

    void PageUp();
    void PageDown();

protected:
    void Refresh(Player& player) override;
};

}  // namespace qinglan
