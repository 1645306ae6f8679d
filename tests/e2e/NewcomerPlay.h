// A new character played on the shipped world the way its client plays it: by commands over the stage's connection
// on the stage's clock, walking, fighting, looting, shopping and crafting as the village's errands ask, and keeping
// count of what the play has cost.
#pragma once

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/DamageSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/shop/NpcShops.h"
#include "economy/shop/PlayerNpcTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/scene/content/ContentNode.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Stage.h"

namespace qinglan {

// One character's play: the server's player, the client's own copy through which every command goes, and what the
// play has cost so far.
class Play {
public:
    explicit Play(int classIndex) {
        Database& database = *Database::singleton(stage.server);
        auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
        database.Registration("newcomer", manager.auth->PasswordHash("newcomer", "secret"), "", 0, "192.0.2.1");
        client = &stage.AddPeer();
        auto& auth = *static_cast<NetworkManagerMMO&>(client->manager()).auth;
        auth.loginAccount = "newcomer";
        auth.loginPassword = "secret";
        client->manager().StartClient();
        stage.Settle();
        client->network().client.Send(CharacterCreateMsg{"小青", classIndex});
        stage.Settle();
        const auto& lobby = static_cast<NetworkManagerMMO&>(client->manager()).charactersAvailableMsg.characters;
        if (!lobby.empty()) madeClass = lobby[0].className;
        client->network().client.Ready();
        client->network().client.Send(CharacterSelectMsg{0});
        stage.Settle();
        me = Player::onlinePlayers(stage.server).at("小青");
        mine = Player::localPlayer(*client);
        started = stage.server.now();
    }

    Stage stage{ShippedContent(), "Main"};
    Peer* client = nullptr;
    Ref<Player> me;  // on the server
    Ref<Player> mine;  // the client's
    double started = 0;
    int deaths = 0;
    std::string madeClass;  // as the lobby shows it

    double played() const { return stage.server.now() - started; }

    std::string Bag() {
        std::string shown;
        for (const ItemSlot& slot : me->inventory->slots) {
            shown += slot.amount > 0 ? fmt::format("{}x{} ", slot.item.name(), slot.amount) : "_ ";
        }
        return shown;
    }

    // Where the play stands, for a failure's message.
    std::string State() {
        const Entity* target = me->target.value().get();
        const float away = target ? Distance(target->position(), me->position()) : 0;
        return fmt::format(
                   "at ({:.1f}, {:.1f}) {} after {:.0f} s, level {}, health {}/{}, target {} {:.1f} away {} "
                   "client {} deaths {}, gold {}",
                   me->position().x, me->position().y, me->state(), played(), static_cast<int>(me->level->current),
                   me->health->current(), me->health->max(), target ? target->entitieName : "none", away,
                   target ? target->state() : "", mine->state(), deaths, me->gold()) +
               ", bag " + Bag();
    }
    PlayerSkills& skills() { return static_cast<PlayerSkills&>(*mine->skills); }

    // Runs the clock until `done`, as a player who keeps an eye on the health bar: a potion below half, and back to
    // life at the village after a death.
    [[nodiscard]] bool Until(const std::function<bool()>& done, double seconds) {
        return stage.RunUntil(
            [&] {
                if (me->health->current() == 0) {
                    if (!_dead) ++deaths;
                    _dead = true;
                    if (stage.server.now() > _lastCare + 1) {
                        mine->CmdRespawn();
                        _lastCare = stage.server.now();
                    }
                    return false;
                }
                _dead = false;
                if (me->health->current() * 2 < me->health->max() && stage.server.now() > _lastCare + 1) {
                    const int potion = me->inventory->GetItemIndexByName("小红药");
                    if (potion >= 0) mine->inventory->CmdUseItem(potion);
                    _lastCare = stage.server.now();
                }
                return done();
            },
            seconds);
    }

    // Walks there by the navigation, as a click on the ground does.
    [[nodiscard]] bool WalkTo(Vec2 place, float near = 0.3f) {
        return Until(
            [&] {
                if (Distance(me->position(), place) <= near + 0.2f) return true;
                // Clicked again whenever it stands, as a player does after a fight or a stop.
                if (!mine->movement->IsMoving()) mine->movement->Navigate(place, near * 0.5f);
                return false;
            },
            120);
    }

    qinglan::Npc& Villager(std::string_view name) {
        for (qinglan::Npc* npc : stage.server.FindAll<qinglan::Npc>()) {
            if (npc->entitieName == name) return *npc;
        }
        throw std::logic_error("no " + std::string{name} + " in the world");
    }

    // Up to a villager and chooses them, which is what every service of theirs asks.
    [[nodiscard]] bool TalkTo(std::string_view name) {
        qinglan::Npc& npc = Villager(name);
        const bool near = Until(
            [&] {
                if (Distance(me->position(), npc.position()) < 1.5f && !me->movement->IsMoving()) return true;
                if (!mine->movement->IsMoving()) mine->movement->Navigate(npc.position(), 1.2f);
                return false;
            },
            120);
        if (!near) return false;
        const Ref<qinglan::Npc> seen = client->See(npc);
        if (!seen) return false;
        mine->CmdSetTarget(Ref<Object>(seen->object()));
        return Until([&] { return me->target.value().get() == &npc; }, 2);
    }

    const Quest* Held(std::string_view name) {
        const int index = me->quests->GetIndexByName(name);
        return index == -1 ? nullptr : &me->quests->quests[index];
    }

    int OfferIndex(std::string_view giver, std::string_view quest) {
        const auto* offers = dynamic_cast<const NpcQuests*>(Villager(giver).quests.get());
        return offers ? offers->GetIndexByName(quest) : -1;
    }

    // A button pressed again every half second until it has done its work, as an impatient player does: a press
    // in the frame that a walk ends meets a player not yet standing.
    [[nodiscard]] bool Clicking(const std::function<void()>& press, const std::function<bool()>& done) {
        double last = -1;
        return Until(
            [&] {
                if (done()) return true;
                if (stage.server.now() > last + 0.5) {
                    press();
                    last = stage.server.now();
                }
                return false;
            },
            3);
    }

    [[nodiscard]] bool Accept(std::string_view giver, std::string_view quest) {
        if (!TalkTo(giver)) return false;
        return Clicking([&] { mine->quests->CmdAccept(OfferIndex(giver, quest)); },
                        [&] { return Held(quest) != nullptr; });
    }

    [[nodiscard]] bool HandIn(std::string_view taker, std::string_view quest, int reward = 0) {
        if (!TalkTo(taker)) return false;
        return Clicking([&] { mine->quests->CmdComplete(OfferIndex(taker, quest), reward); },
                        [&] { return Held(quest) && Held(quest)->completed; });
    }

    int Count(std::string_view item) {
        return me->inventory->Count(Item{*stage.server.content().Find<ScriptableItem>(item)});
    }
    int BagIndex(std::string_view item) { return me->inventory->GetItemIndexByName(item); }

    // Beats the nearest creature of that kind that the client sees, around `ground`, and takes what it leaves, until
    // `done`. The attack is the class's first skill, as the attack button uses it; a skill it has learned comes first.
    [[nodiscard]] bool Hunt(std::string_view kind, Vec2 ground, const std::function<bool()>& done, int skill = 0) {
        Ref<Monster> prey;
        Ref<Monster> corpse;
        double corpseSince = 0;
        bool alternate = false;
        return Until(
            [&] {
                if (done() && !corpse) return true;
                if (corpse) {
                    // Its chest, before it fades: walk up and take all.
                    if (corpse->health->current() > 0 || stage.server.now() > corpseSince + 20) {
                        corpse = nullptr;
                    } else if (Distance(me->position(), corpse->position()) > 1.2f) {
                        if (!mine->movement->IsMoving()) mine->movement->Navigate(corpse->position(), 0.6f);
                    } else {
                        const Ref<Monster> seen = client->See(*corpse);
                        if (seen) {
                            if (!(me->target.value().get() == corpse.get())) {
                                mine->CmdSetTarget(Ref<Object>(seen->object()));
                            } else {
                                mine->object().Get<PlayerLooting>()->TakeAll(*seen);
                                corpse = nullptr;
                            }
                        }
                    }
                    return false;
                }
                if (prey && prey->health->current() == 0) {
                    corpse = prey;
                    corpseSince = stage.server.now();
                    prey = nullptr;
                    return false;
                }
                if (!prey) {
                    prey = Nearest(kind);
                    if (!prey) {
                        if (!mine->movement->IsMoving() && Distance(me->position(), ground) > 2) {
                            mine->movement->Navigate(ground, 1);
                        }
                        return false;
                    }
                }
                const Ref<Monster> seen = client->See(*prey);
                if (!seen) {
                    prey = nullptr;
                    return false;
                }
                if (!(mine->target.value().get() == seen.get())) {
                    mine->CmdSetTarget(Ref<Object>(seen->object()));
                    return false;
                }
                if (me->state() == EntityState::idle) {
                    // The learned skill and the first by turns, when the learned one strikes too. A cry that
                    // strengthens oneself is left out: trying it chooses oneself on the client alone, and the
                    // server, whose choice has not changed, never sends the prey back.
                    const Skill& learned = skills().skills[skill];
                    const bool strikes = dynamic_cast<const DamageSkill*>(&learned.data()) != nullptr;
                    alternate = !alternate;
                    const int use =
                        alternate && strikes && skill > 0 && learned.level > 0 && learned.CheckSelf(*mine) ? skill : 0;
                    const float reach = skills().skills[use].castRange();
                    // Up to it first: from inside the village no one strikes, so the skill would not walk there.
                    // Close by, the skill itself steps into reach, measured between the two bodies.
                    if (Distance(me->position(), prey->position()) > reach + 1.5f) {
                        if (!mine->movement->IsMoving()) mine->movement->Navigate(prey->position(), reach * 0.7f);
                    } else {
                        skills().TryUse(use);
                    }
                }
                return false;
            },
            300);
    }

    Monster* Nearest(std::string_view kind) {
        Monster* nearest = nullptr;
        for (Monster* monster : stage.server.FindAll<Monster>()) {
            if (monster->entitieName != kind || monster->health->current() == 0) continue;
            if (!client->See(*monster)) continue;
            if (!nearest ||
                Distance(monster->position(), me->position()) < Distance(nearest->position(), me->position())) {
                nearest = monster;
            }
        }
        return nearest;
    }

    // Puts on the bag's first of that item, with a click on it, as the bag does: each piece goes where it belongs.
    [[nodiscard]] bool Wear(std::string_view item) {
        const int from = BagIndex(item);
        if (from < 0) return false;
        mine->inventory->CmdUseItem(from);
        return Until([&] { return Worn(item); }, 2);
    }
    bool Worn(std::string_view item) {
        return std::ranges::any_of(me->object().Get<PlayerEquipment>()->slots,
                                   [&](const ItemSlot& slot) { return slot.amount > 0 && slot.item.name() == item; });
    }

private:
    bool _dead = false;
    double _lastCare = -10;
};

}  // namespace qinglan
