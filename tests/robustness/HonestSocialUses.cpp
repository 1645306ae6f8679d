// Honest uses of the social commands (guilds, parties, chat, trades, quests) and of the villagers' services.
#include "HostilePlayers.h"
#include "core/entity/Monster.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/pets/Summonable.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Level.h"
#include "economy/crafting/ScriptableRecipe.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/Fishing.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/itemmall/ScriptableItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/potence/PlayerPotence.h"
#include "economy/services/NpcServices.h"
#include "economy/shop/NpcShops.h"
#include "items/EquipmentItem.h"
#include "items/GatheringToolItem.h"
#include "items/GemItem.h"
#include "items/JewelryItem.h"
#include "items/MonsterInventory.h"
#include "items/PlainItems.h"
#include "items/SummonableItem.h"
#include "items/UsableItem.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "social/chat/ChatLog.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/Party.h"
#include "social/party/PlayerParty.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/QuestKinds.h"
#include "social/quests/ScriptableQuest.h"
namespace qinglan::hostile {

// Guilds, parties, chat and trades: the other seat is the partner.
void HostilePlayers::DescribeSocialUses() {
    uses["PlayerGuild.CmdCreate"] = [this](Seat& seat, Seat&) {
        // A player who already belongs to a guild has to leave it before founding another.
        LeaveGuild(*seat.player);
        Face(*seat.player, &Npc::guildManagement);
        seat.player->SetGold(std::max<int64_t>(seat.player->gold(), 1000000));
        // The counter goes up before it is used, so the names run 岚1, 岚2 and so on, and a repeated
        // use does not collide with a guild that an earlier one founded.
        Send(seat, "PlayerGuild", "CmdCreate", fmt::format("岚{}", ++guildsMade));
    };
    uses["PlayerGuild.CmdTerminate"] = [this](Seat& seat, Seat&) {
        // With a null partner the guild has the acting player as its sole member, so no one else
        // stands in the way of dissolving it.
        MakeGuild(*seat.player, nullptr);
        Face(*seat.player, &Npc::guildManagement);
        Send(seat, "PlayerGuild", "CmdTerminate");
    };
    uses["PlayerGuild.CmdPromote"] = [this](Seat& seat, Seat& other) {
        // MakeGuild puts its first player at the head and its second in as a member. The member is
        // then named in the command by character name, not by seat.
        MakeGuild(*seat.player, other.player.get());
        Send(seat, "PlayerGuild", "CmdPromote", other.player->name());
    };
    uses["PlayerGuild.CmdDemote"] = [this](Seat& seat, Seat& other) {
        MakeGuild(*seat.player, other.player.get());
        // A new member has to be raised before being lowered, so the promotion is done directly in
        // the guild system and only the demotion goes through a command. The guild's name is read
        // from the player after MakeGuild, since before that it could be another guild or none.
        GuildSystem::Of(stage.server)
            .PromoteMember(seat.player->guild->guild.value().name, seat.player->name(), other.player->name());
        Send(seat, "PlayerGuild", "CmdDemote", other.player->name());
    };
    uses["PlayerGuild.CmdKick"] = [this](Seat& seat, Seat& other) {
        MakeGuild(*seat.player, other.player.get());
        Send(seat, "PlayerGuild", "CmdKick", other.player->name());
    };
    uses["PlayerGuild.CmdLeave"] = [this](Seat& seat, Seat& other) {
        // The roles are turned round here: the partner heads the guild and the acting player is
        // the plain member who leaves.
        MakeGuild(*other.player, seat.player.get());
        Send(seat, "PlayerGuild", "CmdLeave");
    };
    for (const char* name : {"CmdInviteAccept", "CmdInviteDecline"}) {
        uses[fmt::format("PlayerGuild.{}", name)] = [this, name](Seat& seat, Seat& other) {
            MakeGuild(*other.player, nullptr);
            LeaveGuild(*seat.player);
            // The invitation is written straight into the player's state, so the partner need not
            // send one. It names the inviter, who was given a guild above, while the invited
            // player was taken out of any. Declining uses the same preparation as accepting.
            seat.player->guild->inviteFrom = other.player->name();
            Send(seat, "PlayerGuild", name);
        };
    }
    for (const char* name : {"CmdAcceptInvite", "CmdDeclineInvite"}) {
        uses[fmt::format("PlayerParty.{}", name)] = [this, name](Seat& seat, Seat& other) {
            // Both players leave their parties, the inviter included. Unlike the guild invitation,
            // this one comes from someone who has no group yet.
            LeaveParty(*seat.player);
            LeaveParty(*other.player);
            seat.player->party->inviteFrom = other.player->name();
            Send(seat, "PlayerParty", name);
        };
    }
    uses["PlayerParty.CmdDismiss"] = [this](Seat& seat, Seat& other) {
        // The first player given to MakeParty leads, so the acting player may dismiss the party
        // here and remove the partner in CmdKick.
        MakeParty(*seat.player, *other.player);
        Send(seat, "PlayerParty", "CmdDismiss");
    };
    uses["PlayerParty.CmdKick"] = [this](Seat& seat, Seat& other) {
        MakeParty(*seat.player, *other.player);
        Send(seat, "PlayerParty", "CmdKick", other.player->name());
    };
    uses["PlayerParty.CmdLeave"] = [this](Seat& seat, Seat& other) {
        // The partner leads this time, so the acting player leaves as a member and not as the
        // leader.
        MakeParty(*other.player, *seat.player);
        Send(seat, "PlayerParty", "CmdLeave");
    };
    uses["PlayerParty.CmdSetExperienceShare"] = [this](Seat& seat, Seat& other) {
        MakeParty(*seat.player, *other.player);
        // The opposite of the present setting is sent, so the command asks for a real change each
        // time: true becomes false and false becomes true. The setting is read after MakeParty,
        // when there is surely a party to read it from. CmdSetGoldShare works the same way.
        Send(seat, "PlayerParty", "CmdSetExperienceShare", !seat.player->party->party.value().shareExperience);
    };
    uses["PlayerParty.CmdSetGoldShare"] = [this](Seat& seat, Seat& other) {
        MakeParty(*seat.player, *other.player);
        Send(seat, "PlayerParty", "CmdSetGoldShare", !seat.player->party->party.value().shareGold);
    };
    // A line is said when some client's chat window shows it.
    const auto said = [this](const std::string& command, const std::string& line) {
        // The line is copied into the predicate, which is run after the entry has returned. Every
        // seat at the table is searched, the speaker's too, and seats without a client are
        // skipped. The text must match exactly.
        Watch(5, command, [this, line] {
            for (Seat& any : table) {
                if (!any.client) continue;
                for (const ChatMessage& message : ChatLog::Of(*any.client).lines()) {
                    if (message.message == line) return true;
                }
            }
            return false;
        });
    };
    uses["PlayerChat.CmdMsgLocal"] = [this, said](Seat& seat, Seat&) {
        // All four chat uses draw on the same counter, so each line is said once only: after 近处7
        // the next whisper is 悄悄8. Without the number, an older copy of the line in a chat window
        // would satisfy the watch at once.
        const std::string line = fmt::format("近处{}", ++linesSaid);
        Send(seat, "PlayerChat", "CmdMsgLocal", line);
        said("PlayerChat.CmdMsgLocal", line);
    };
    uses["PlayerChat.CmdMsgWhisper"] = [this, said](Seat& seat, Seat& other) {
        const std::string line = fmt::format("悄悄{}", ++linesSaid);
        // The receiver's name comes before the text.
        Send(seat, "PlayerChat", "CmdMsgWhisper", other.player->name(), line);
        said("PlayerChat.CmdMsgWhisper", line);
    };
    uses["PlayerChat.CmdMsgParty"] = [this, said](Seat& seat, Seat& other) {
        MakeParty(*seat.player, *other.player);
        const std::string line = fmt::format("队伍{}", ++linesSaid);
        // The party has just been made, so the line waits a little before it is spoken. The text
        // is fixed before the wait, and both it and the watching helper are copied into the
        // delayed step, which runs after this entry has returned.
        Then(2, [this, &seat, line, said] {
            Send(seat, "PlayerChat", "CmdMsgParty", line);
            said("PlayerChat.CmdMsgParty", line);
        });
    };
    uses["PlayerChat.CmdMsgGuild"] = [this, said](Seat& seat, Seat& other) {
        MakeGuild(*seat.player, other.player.get());
        const std::string line = fmt::format("公会{}", ++linesSaid);
        // Same delay as for the party line, here after the guild has been made.
        Then(2, [this, &seat, line, said] {
            Send(seat, "PlayerChat", "CmdMsgGuild", line);
            said("PlayerChat.CmdMsgGuild", line);
        });
    };
    // Trades that the honest use opens by itself and closes again.
    uses["PlayerTrading.CmdDeclineRequest"] = [this](Seat& seat, Seat& other) {
        // The request is written straight into the player's state, so there is something to
        // decline without the partner having to ask.
        seat.player->trading->requestFrom = other.player->name();
        Send(seat, "PlayerTrading", "CmdDeclineRequest");
    };
    // Opens a trade between two seats, runs the given step if the trade came about, and closes it
    // again. The step is kept by value because it runs after the caller has returned.
    const auto open = [this](Seat& seat, Seat& other, std::function<void()> then) {
        // A partner who is occupied, has no trading component or is already in a trade is left
        // alone, and then no command is sent at all.
        if (busy.contains(&other) || !other.player->trading || other.player->trading->IsTrading()) return;
        // The partner walks up first, and stays at the trade: trades are made within reach, and with the player
        // one has in view.
        honestPartner = &other;
        other.player->movement->Warp(seat.player->position() + Vec2{0.3f, 0});
        // Neither command below carries a name, so the targets tell each side whom it trades with.
        // Both have to be set before the request, and the request has to come before the
        // acceptance.
        seat.player->target = Ref<Entity>(*other.player);
        other.player->target = Ref<Entity>(*seat.player);
        Send(seat, "PlayerTrading", "CmdSendRequest");
        Send(other, "PlayerTrading", "CmdAcceptRequest");
        Then(3, [this, &seat, then] {
            if (seat.player->state() == EntityState::trading) then();
            // This cancel stands outside the test above, so it is sent whether or not the trade
            // opened, and a trade does not stay open because the step left it so.
            Then(2, [this, &seat] { Send(seat, "PlayerTrading", "CmdCancel"); });
        });
    };
    uses["PlayerTrading.CmdCancel"] = [this, open](Seat& seat, Seat& other) {
        // The step itself is the command under test. The closing cancel in the helper is sent
        // after it all the same.
        open(seat, other, [this, &seat] { Send(seat, "PlayerTrading", "CmdCancel"); });
    };
    uses["PlayerTrading.CmdClearOfferItem"] = [this, open](Seat& seat, Seat& other) {
        open(seat, other, [this, &seat] {
            Send(seat, "PlayerTrading", "CmdOfferItem", int32_t{TradableSlot(seat)}, int32_t{0});
            // A value of -1 marks an offer place with no item. If the offer was not taken up,
            // there is nothing to clear and the command is not sent.
            if (seat.player->trading->offerItems[0] == -1) return;
            Send(seat, "PlayerTrading", "CmdClearOfferItem", int32_t{0});
        });
    };
    uses["PlayerShop.CmdClearItem"] = [this](Seat& seat, Seat&) {
        const int slot = TradableSlot(seat);
        Send(seat, "PlayerInventory", "CmdOfferItem", int32_t{slot});
        Send(seat, "PlayerShop", "CmdAddItem", int32_t{slot}, int32_t{50}, std::string("摊"));
        // The last entry is cleared: with 3 goods on sale that is index 2. The test for an empty
        // list keeps the index from becoming -1.
        if (seat.player->shop->saleItems.size() > 0) {
            Send(seat, "PlayerShop", "CmdClearItem", int32_t{seat.player->shop->saleItems.size() - 1});
        }
    };
    // Quests at the villagers who give them.
    const auto offers = [this](Seat& seat, bool accept, bool complete) -> std::pair<Npc*, int32_t> {
        for (Npc* npc : villagers) {
            auto* given = dynamic_cast<NpcQuests*>(npc->quests.get());
            if (!given) continue;
            for (size_t i = 0; i < given->quests.size(); ++i) {
                const ScriptableQuestOffer& offer = given->quests[i];
                if (!offer.quest || (accept && !offer.acceptHere) || (complete && !offer.completeHere)) continue;
                // An offer being open here is not enough: the player's own quest component must
                // agree too, judged by the quests held at this moment.
                if (accept && !seat.player->quests->CanAccept(*offer.quest)) continue;
                seat.player->target = Ref<Entity>(*npc);
                return {npc, static_cast<int32_t>(i)};
            }
        }
        return {nullptr, -1};
    };
    uses["PlayerQuests.CmdAccept"] = [this, offers](Seat& seat, Seat&) {
        // The quest log is emptied before the search, since quests still held could make CanAccept
        // refuse an offer.
        PlayerQuests& quests = *seat.player->quests;
        while (quests.quests.size() > 0) quests.quests.RemoveAt(0);
        const auto [npc, index] = offers(seat, true, false);
        if (npc) Send(seat, "PlayerQuests", "CmdAccept", index);
    };
    uses["PlayerQuests.CmdComplete"] = [this](Seat& seat, Seat&) {
        PlayerQuests& quests = *seat.player->quests;
        for (Npc* npc : villagers) {
            auto* given = dynamic_cast<NpcQuests*>(npc->quests.get());
            // The null test sits in the loop condition, so a villager without a quest list of this
            // kind is passed over without a separate check.
            for (size_t i = 0; given && i < given->quests.size(); ++i) {
                const ScriptableQuestOffer& offer = given->quests[i];
                if (!offer.quest || !offer.completeHere) continue;
                while (quests.quests.size() > 0) quests.quests.RemoveAt(0);
                Quest held(*offer.quest);
                // The progress is set far beyond what a quest is likely to ask. Gathering quests
                // get their items put into the bag as well, in the amount the quest names.
                held.progress = 1000000;
                if (const auto* gather = dynamic_cast<const GatherQuest*>(offer.quest); gather && gather->gatherItem) {
                    Put(*seat.player, *gather->gatherItem, gather->gatherAmount);
                }
                quests.quests.Add(held);
                // The quest must already be in the log here, because CanComplete looks it up by
                // name. One that still cannot be completed is given up for the next offer, and its
                // entry is removed when the log is emptied again.
                if (!quests.CanComplete(offer.quest->name())) continue;
                for (int free = 0; free < 4; ++free) Free(*seat.player, -1);
                seat.player->target = Ref<Entity>(*npc);
                return Send(seat, "PlayerQuests", "CmdComplete", static_cast<int32_t>(i), int32_t{0});
            }
        }
    };
    uses["PlayerQuests.CmdCancelQuest"] = [this](Seat& seat, Seat&) {
        PlayerQuests& quests = *seat.player->quests;
        // A quest already held is used as it is. Only an empty log gets one, the first in the
        // content, added directly and without asking whether the player could accept it.
        if (quests.quests.size() == 0) {
            for (const ScriptableQuest* quest : content().All<ScriptableQuest>()) {
                quests.quests.Add(Quest(*quest));
                break;
            }
        }
        // The command takes the quest itself and not an index. The size is tested again because
        // the content might hold no quest at all.
        if (quests.quests.size() > 0) Send(seat, "PlayerQuests", "CmdCancelQuest", quests.quests[0]);
    };
}

// The villagers' services, the stalls and the wheel.
void HostilePlayers::DescribeServiceUses() {
    uses["PlayerShop.CmdBuyItem"] = [this](Seat& seat, Seat& other) { BuyAtStall(seat, other); };
    uses["PlayerBattleShip.CmdAddAward_PickerWheel"] = [this](Seat& seat, Seat&) {
        const PickerWheelTable* wheel = PickerWheelTable::singleton(stage.server);
        if (!wheel || !wheel->pickerItem) return;
        for (int32_t piece = 0; piece < static_cast<int32_t>(wheel->wheelPieces.size()); ++piece) {
            // The first piece that can be won is the one asked for. The item the wheel takes is
            // put into the bag only now, so a wheel with no such piece leaves the bag untouched.
            if (!wheel->CanWin(piece)) continue;
            Put(*seat.player, *wheel->pickerItem, 1);
            Free(*seat.player, -1);
            return Send(seat, "PlayerBattleShip", "CmdAddAward_PickerWheel", piece);
        }
    };
    uses["PlayerNpcTrading.CmdBuyItem"] = [this](Seat& seat, Seat&) {
        Face(*seat.player, &Npc::trading);
        // The purchase, one piece of the first article, needs an empty slot to land in.
        Free(*seat.player, -1);
        Send(seat, "PlayerNpcTrading", "CmdBuyItem", int32_t{0}, int32_t{1});
    };
    uses["PlayerNpcTrading.CmdSellItem"] = [this](Seat& seat, Seat&) {
        Face(*seat.player, &Npc::trading);
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            // Only an item that may be sold for a price above zero will do. Put returns the bag
            // slot it used, and that slot is what the command names.
            if (!item->sellable || item->sellPrice <= 0) continue;
            return Send(seat, "PlayerNpcTrading", "CmdSellItem", int32_t{Put(*seat.player, *item, 1)}, int32_t{1});
        }
    };
    uses["PlayerNpcTrading.CmdBuyHonorItem"] = [this](Seat& seat, Seat&) {
        Npc* npc = Villager(&Npc::honorShop);
        if (!npc) return;
        seat.player->target = Ref<Entity>(*npc);
        // The cast is to a reference, so a shop of another kind would throw std::bad_cast instead
        // of giving null. The villager must therefore be checked first, as it is above.
        const auto& shop = dynamic_cast<const NpcHonorShop&>(*npc->honorShop);
        if (!shop.coinType || shop.saleItems.empty()) return;
        // The price of the first article is put into the bag three times over, though one piece is
        // bought: at a price of 20 that makes three lots of 20 coins.
        for (int i = 0; i < 3; ++i) Put(*seat.player, *shop.coinType, shop.saleItems[0].requireCoin);
        Free(*seat.player, -1);
        Send(seat, "PlayerNpcTrading", "CmdBuyHonorItem", int32_t{0}, int32_t{1});
    };
    uses["PlayerNpcRevive.CmdRevive"] = [this](Seat& seat, Seat&) {
        Face(*seat.player, &Npc::revive);
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            const auto* kind = dynamic_cast<const SummonableItem*>(item);
            // The tests run from the item to its prefab to the prefab's health, and each guards
            // the next from a null pointer. Only something that has health can be revived.
            if (!kind || !kind->summonPrefab || !kind->summonPrefab->health) continue;
            const int at = Put(*seat.player, *item, 1);
            // The slot is copied, its health set to zero and the copy written back through Set, so
            // the list itself learns of the change. The zero is what makes the summoned creature
            // count as dead.
            ItemSlot slot = seat.player->inventory->slots[at];
            slot.item.summonedHealth = 0;
            seat.player->inventory->slots.Set(at, slot);
            return Send(seat, "PlayerNpcRevive", "CmdRevive", int32_t{at});
        }
    };
    uses["PlayerNpcTeleport.CmdNpcTeleport"] = [this](Seat& seat, Seat&) {
        Npc* npc = Villager(&Npc::teleport);
        if (!npc) return;
        const auto& teleport = dynamic_cast<const NpcTeleport&>(*npc->teleport);
        // The level is fitted into the range from minLevel up to, but not including, maxLevel, and
        // a limit of zero means none. With limits 10 and 20, level 5 becomes 10 and level 25
        // becomes 19.
        if (teleport.minLevel > 0 && seat.player->level->current < teleport.minLevel) {
            seat.player->level->current = teleport.minLevel;
        }
        if (teleport.maxLevel > 0 && seat.player->level->current >= teleport.maxLevel) {
            // The lower bound of 1 matters for a maxLevel of 1, where subtracting one would give
            // level 0.
            seat.player->level->current = std::max(1, teleport.maxLevel - 1);
        }
        // Villager only finds the villager, so the target is set by hand; the command has no
        // argument and does not name one.
        seat.player->target = Ref<Entity>(*npc);
        Send(seat, "PlayerNpcTeleport", "CmdNpcTeleport");
    };
}

}  // namespace qinglan::hostile
