// The frame of the creature the local player has selected (or is about to select): its health, name and level, who
// owns it, its buffs, and for another player the buttons that invite it into the party or the guild and the one that
// opens a look at what it wears.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/hud/UIBuffs.h"

namespace qinglan {

class Entity;
class Player;

class UITarget : public Component {
public:
    Ref<Object> panel;
    Ref<Image> healthSlider;
    Ref<Text> nameText;
    Ref<Text> attackText;  // the loot owner of a monster
    Ref<Object> buffsPanel;
    Prefab<UIBuffSlot> buffSlotPrefab;
    Ref<Button> equipmentButton;
    Ref<Button> guildInviteButton;  // for a player, while the local player is in a guild
    Ref<Button> partyInviteButton;  // for a player
    Ref<Button> tradeButton;  // for a player
    Ref<Object> equipmentPanel;  // the target's equipment window; the world's one when not set

    void Describe(Fields& f) override;
    void Update() override;

    // The creature the frame shows: the one about to be selected, else the selected one; none for oneself.
    static Entity* Shown(Player& local);

private:
    void RefreshGuildInvite(Player& local, Player* other);
    void RefreshPartyInvite(Player& local, Player& other);
    void RefreshTrade(Player& local, Player& other);
};

// "史莱姆 Lv.3": a player by its character name, any other creature by its kind's name.
std::string TargetName(const Entity& entity);

}  // namespace qinglan
