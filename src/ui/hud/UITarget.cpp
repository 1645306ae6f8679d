/*
 * Fills the target frame on each update for the entity that Shown picks, and hides it when there
 * is none. Update draws what any entity may have (health, name, buffs), then tells by dynamic_cast
 * what else applies: an owner line for monsters and gathering places, the equipment button and the
 * invitations and trade for other players. The guild, party and trade helpers each enable one
 * button by their own conditions, tested anew every time, and bind it to a command of the local
 * player.
 */
#include "ui/hud/UITarget.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/trading/PlayerTrading.h"
#include "platform/scene/Fields.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/PlayerParty.h"
#include "ui/character/UIEquipment.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

// Players are called by their object's name, everything else by entitieName. An entity without a
// level component reads as level 0, as in "Wolf lv.0".
std::string TargetName(const Entity& entity) {
    const std::string& name = dynamic_cast<const Player*>(&entity) ? entity.object().name : entity.entitieName;
    return name + " lv." + std::to_string(entity.level ? static_cast<int32_t>(entity.level->current) : 0);
}

void UITarget::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("healthSlider", healthSlider);
    f.value("nameText", nameText);
    f.value("attackText", attackText);
    f.value("buffsPanel", buffsPanel);
    f.value("buffSlotPrefab", buffSlotPrefab);
    f.value("equipmentButton", equipmentButton);
    f.value("equipmentPanel", equipmentPanel);
    f.value("guildInviteButton", guildInviteButton);
    f.value("partyInviteButton", partyInviteButton);
    f.value("tradeButton", tradeButton);
}

// A pending nextTarget wins over target, so the frame changes as soon as a new choice is waiting.
// The local player is never shown: if nextTarget is the player itself the result is null, even
// when target still holds someone else.
Entity* UITarget::Shown(Player& local) {
    Entity* shown = local.nextTarget.get() ? local.nextTarget.get() : local.target.get();
    return shown == &local ? nullptr : shown;
}

// Hides the button unless the local player is in a guild and `other` is a player; null stands for
// any other kind of target. When shown, it may still be disabled, for instance while the other is
// out of reach or already in a guild. The caller must have checked guildInviteButton, which is
// dereferenced at once.
void UITarget::RefreshGuildInvite(Player& local, Player* other) {
    const PlayerGuild* own = local.guild.get();
    const bool offered = other && own && own->InGuild();
    ShowObject(Ref<Object>{&guildInviteButton->object()}, offered);
    if (!offered) return;
    guildInviteButton->interactable =
        other->guild && !other->guild->InGuild() && own->guild->CanInvite(local.name(), other->name()) &&
        now() >= local.nextRiskyActionTime && Utils::ClosestDistance(local, *other) <= local.interactionRange;
    const Ref<PlayerGuild> sender = local.guild;
    guildInviteButton->onClick.SetListener([sender] {
        if (sender) sender->CmdInviteTarget();
    });
}

void UITarget::Update() {
    const Ref<Player> local = Player::localPlayer(world());
    Entity* shown = local ? Shown(*local) : nullptr;
    ShowObject(panel, shown != nullptr);
    if (!shown) return;

    if (shown->health) SetFill(healthSlider, shown->health->Percent());
    SetText(nameText, TargetName(*shown));

    // Under the bar, whose the target is: a monster's loot, or a gathering place's claim. A bare name there would
    // not say what it means.
    const auto* monster = dynamic_cast<const Monster*>(shown);
    const auto* place = dynamic_cast<const GatheringPlace*>(shown);
    // An unset attackText is passed on as an empty Ref, because its object cannot be asked for
    // through an empty one.
    ShowObject(attackText ? Ref<Object>{&attackText->object()} : Ref<Object>{}, monster || place);
    if (monster || place) {
        // attackedBy yields something whose object must still be asked for, while gatheringBy
        // holds the object itself; both branches end in an object pointer, null when nobody has a
        // claim. The line then stays visible but blank.
        const Object* owner = monster ? (monster->attackedBy() ? &monster->attackedBy()->object() : nullptr)
                                      : place->gatheringBy.value().get();
        SetText(attackText, owner ? "归属：" + owner->name : std::string{});
    }

    if (shown->skills && buffsPanel) ShowBuffs(*shown->skills, buffSlotPrefab, *buffsPanel, now());

    const bool isPlayer = dynamic_cast<const Player*>(shown) != nullptr;
    if (equipmentButton) {
        ShowObject(Ref<Object>{&equipmentButton->object()}, isPlayer);
        equipmentButton->onClick.SetListener([this] {
            // A panel named by content goes first; the UITargetEquipment window is tried only when
            // there is none.
            if (equipmentPanel) {
                equipmentPanel->SetActive(!equipmentPanel->activeSelf());
            } else if (UITargetEquipment* window = UITargetEquipment::singleton(world())) {
                window->Toggle();
            }
        });
    }

    // Called for targets that are not players as well, with null, since the helper does the hiding
    // itself. The party and trade buttons are shown or hidden here, and their helpers run only for
    // a player.
    if (guildInviteButton) RefreshGuildInvite(*local, dynamic_cast<Player*>(shown));
    if (partyInviteButton) {
        ShowObject(Ref<Object>{&partyInviteButton->object()}, isPlayer);
        if (auto* other = dynamic_cast<Player*>(shown)) RefreshPartyInvite(*local, *other);
    }
    if (tradeButton) {
        ShowObject(Ref<Object>{&tradeButton->object()}, isPlayer);
        if (auto* other = dynamic_cast<Player*>(shown)) RefreshTrade(*local, *other);
    }
}

// Any member may invite, into its own party, a player in none who stands within reach, once the last try's pause
// is over.
void UITarget::RefreshPartyInvite(Player& local, Player& other) {
    // Being in no party counts as not full, so a player without one can still invite. On the other
    // side, a missing party component counts as not free and disables the button.
    const bool full = local.party && local.party->InParty() && local.party->party.value().IsFull();
    const bool free = other.party && !other.party->InParty();
    partyInviteButton->interactable = !full && free && now() >= local.nextRiskyActionTime.value() &&
                                      Utils::ClosestDistance(local, other) <= local.interactionRange;
    const Ref<PlayerParty> own = local.party;
    // The name is copied into the listener, so a later click does not reach back to `other`, which
    // is only a reference for this call.
    partyInviteButton->onClick.SetListener([own, name = other.name()] {
        if (own) own->CmdInvite(name);
    });
}

// A trade asks the selected player; the frame may show the one about to be selected, which the request would miss.
void UITarget::RefreshTrade(Player& local, Player& other) {
    const Ref<PlayerTrading> own = local.trading;
    // `own` is tested first because the last condition calls through it. The middle one compares
    // with target alone, so the button is disabled while the frame shows a nextTarget that is not
    // yet the target.
    tradeButton->interactable = own && local.target.get() == &other && own->CanStartTradeWith(&other);
    tradeButton->onClick.SetListener([own] {
        if (own) own->CmdSendRequest();
    });
}

}  // namespace qinglan
