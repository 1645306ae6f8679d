// A new character's first quarter of an hour on the shipped world, for every class the game offers: made in the
// lobby, then led by the village's errands from the first slime through loot, a worn cap, a shop, a new skill, the
// quarry, the smith's crafting and his bench, to the wolves. Everything is done the way a client does it, by its
// commands over the stage's connection on the stage's clock, and every step is checked on the server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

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
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> ShippedContent() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

// The classes that the lobby offers, in its order, as the main scene lists them: a class added there is played too.
std::vector<std::string> OfferedClasses() {
    const std::filesystem::path path = ProjectFolder() / "content" / "scenes" / "Main.yaml";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    ContentProblems problems;
    const std::vector<ContentNode> documents = ParseYaml(path.string(), text.str(), problems);
    std::vector<std::string> classes;
    for (const ContentNode& document : documents) {
        const ContentNode* manager = document.Find("NetworkManagerMMO");
        const ContentNode* listed = manager ? manager->Find("playerClasses") : nullptr;
        if (!listed) continue;
        for (const ContentNode& entry : listed->children) classes.push_back(entry.text);
    }
    return classes;
}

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

class FirstQuarterHour : public testing::TestWithParam<std::string> {};

TEST_P(FirstQuarterHour, TheVillageErrandsLeadANewcomerFromTheFirstSlimeToTheWolves) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<std::string> classes = OfferedClasses();
    const auto found = std::ranges::find(classes, GetParam());
    ASSERT_NE(found, classes.end());
    Play play(static_cast<int>(found - classes.begin()));
    ASSERT_TRUE(play.me && play.mine) << "the character made in the lobby enters the world";
    Player& me = *play.me;
    EXPECT_EQ(play.madeClass, GetParam());
    const Vec2 meadow{30, 6};  // the slimes' ground, just outside the east gate

    // The hunter's first errand: three slimes.
    ASSERT_TRUE(play.Accept("猎人", "清理史莱姆")) << play.State();
    ASSERT_TRUE(play.Hunt("史莱姆", meadow, [&] { return play.Held("清理史莱姆")->progress >= 3; })) << play.State();
    ASSERT_TRUE(play.HandIn("猎人", "清理史莱姆")) << play.State();
    EXPECT_GE(play.Count("小红药"), 3);

    // Loot: three jellies from their chests; the hunter pays with a cap, worn at once.
    ASSERT_TRUE(play.Accept("猎人", "史莱姆凝胶")) << play.State();
    ASSERT_TRUE(play.Hunt("史莱姆", meadow, [&] { return play.Count("史莱姆凝胶") >= 3; })) << play.State();
    ASSERT_TRUE(play.HandIn("猎人", "史莱姆凝胶")) << play.State();
    ASSERT_EQ(play.Count("皮帽"), 1);
    ASSERT_TRUE(play.Wear("皮帽"));

    // The stone bridge east over the meadow, then the herbalist.
    ASSERT_TRUE(play.Accept("猎人", "石桥探秘")) << play.State();
    ASSERT_TRUE(play.WalkTo({53, 23.5f}, 1)) << play.State();
    ASSERT_TRUE(play.Until([&] { return play.Held("石桥探秘")->progress == 1; }, 2));
    ASSERT_TRUE(play.HandIn("猎人", "石桥探秘")) << play.State();
    ASSERT_TRUE(play.Accept("猎人", "拜访药师")) << play.State();
    ASSERT_TRUE(play.HandIn("药师", "拜访药师")) << play.State();
    ASSERT_TRUE(play.Accept("药师", "药师的委托")) << play.State();
    ASSERT_GE(me.gold(), 100);
    ASSERT_TRUE(play.HandIn("药师", "药师的委托", 1)) << play.State();
    EXPECT_EQ(play.Count("皮靴"), 1);
    ASSERT_TRUE(play.Wear("皮靴"));

    // A shop: two blue potions from the grocer.
    ASSERT_TRUE(play.Accept("药师", "采购药水")) << play.State();
    ASSERT_TRUE(play.TalkTo("杂货商")) << play.State();
    const auto& grocer = *play.Villager("杂货商").object().Get<NpcTrading>();
    const auto blue = std::ranges::find_if(grocer.saleItems, [](const auto& item) { return item->name() == "小蓝药"; });
    ASSERT_NE(blue, grocer.saleItems.end());
    const int64_t goldBeforeShop = me.gold();
    ASSERT_TRUE(play.Clicking(
        [&] {
            play.mine->object().Get<PlayerNpcTrading>()->CmdBuyItem(static_cast<int>(blue - grocer.saleItems.begin()),
                                                                    2);
        },
        [&] { return play.Count("小蓝药") >= 2; }))
        << play.State();
    EXPECT_EQ(me.gold(), goldBeforeShop - 2 * (*blue)->buyPrice);
    ASSERT_TRUE(play.HandIn("药师", "采购药水")) << play.State();

    // A skill: seven more slimes, and then the class's first skill still to learn, paid with the skill experience
    // of the kills so far.
    ASSERT_TRUE(play.Accept("猎人", "练习新招")) << play.State();
    ASSERT_TRUE(play.Hunt("史莱姆", meadow, [&] { return play.Held("练习新招")->progress >= 7; })) << play.State();
    auto& skills = static_cast<PlayerSkills&>(*me.skills);
    int learned = -1;
    for (int i = 0; i < static_cast<int>(skills.skills.size()); ++i) {
        if (skills.skills[i].level == 0) {
            learned = i;
            break;
        }
    }
    ASSERT_GE(learned, 0) << "the class has a skill to learn";
    ASSERT_TRUE(play.Until([&] { return skills.CanUpgrade(skills.skills[learned]); }, 2))
        << "level " << me.level->current << ", skill experience " << skills.skillExperience;
    play.skills().CmdUpgrade(learned);
    ASSERT_TRUE(play.Until([&] { return skills.skills[learned].level == 1; }, 2));
    ASSERT_TRUE(play.HandIn("猎人", "练习新招")) << play.State();
    ASSERT_EQ(play.Count("铁镐"), 1);

    // Mining: the pickaxe in the weapon's place, and copper out of the veins by the quarry.
    ASSERT_TRUE(play.Accept("猎人", "东门矿场")) << play.State();
    const auto& worn = *me.object().Get<PlayerEquipment>();
    const std::string weapon = worn.slots[0].item.name();
    ASSERT_TRUE(play.Wear("铁镐"));
    std::vector<GatheringPlace*> veins;
    for (GatheringPlace* place : play.stage.server.FindAll<GatheringPlace>()) {
        if (place->entitieName == "铜矿脉") veins.push_back(place);
    }
    ASSERT_FALSE(veins.empty());
    ASSERT_TRUE(play.WalkTo({22, 11.2f}, 1)) << play.State();  // through the east gate
    for (size_t next = 0; play.Count("铜矿石") < 3; ++next) {
        ASSERT_LT(next, veins.size() * 2) << "the veins gave too little";
        GatheringPlace& vein = *veins[next % veins.size()];
        ASSERT_TRUE(play.WalkTo(vein.position() - Vec2{0, 0.9f}, 0.3f)) << play.State();
        if (!play.Until([&] { return me.gathering->place() == &vein; }, 2)) continue;
        // Mines on while the vein gives, as the gathering window does.
        (void)play.Until(
            [&] {
                if (!vein.hasTimesLeft() || play.Count("铜矿石") >= 3) return true;
                if (me.state() == EntityState::idle && !me.gathering->requestPending) {
                    play.mine->gathering->CmdGatheringStart();
                }
                return false;
            },
            40);
    }
    ASSERT_TRUE(play.HandIn("矿工", "东门矿场")) << play.State();
    EXPECT_EQ(play.Count("萝卜种子"), 3);

    // Crafting: the smith hands over the ore and the jelly, and the crafting window makes the shield.
    ASSERT_TRUE(play.Wear(weapon)) << "the weapon back in hand";
    ASSERT_TRUE(play.Accept("矿工", "铁匠的手艺")) << play.State();
    ASSERT_TRUE(play.HandIn("铁匠", "铁匠的手艺")) << play.State();
    ASSERT_TRUE(play.Accept("铁匠", "强化铜盾")) << play.State();
    ASSERT_GE(play.Count("铜矿石"), 3);
    ASSERT_GE(play.Count("史莱姆凝胶"), 2);
    play.mine->crafting->CmdCraft("铜盾配方", {play.BagIndex("铜矿石"), play.BagIndex("史莱姆凝胶"), -1, -1, -1, -1});
    // Made equipment comes out with a rarity of its own, so it is found by its name.
    ASSERT_TRUE(play.Until([&] { return play.BagIndex("铜盾") >= 0; }, 10)) << "a sure recipe; " << play.State();

    // Enhancement at the smith's bench, with a stone bought from him; a failed try costs a stone and is tried again.
    const auto& smith = *play.Villager("铁匠").object().Get<NpcTrading>();
    const auto stone = std::ranges::find_if(smith.saleItems, [](const auto& item) { return item->name() == "强化石"; });
    ASSERT_NE(stone, smith.saleItems.end());
    const int shield = play.BagIndex("铜盾");
    for (int attempt = 0; me.inventory->slots[shield].item.itemLevel < 1; ++attempt) {
        ASSERT_LT(attempt, 5) << "nine in ten succeed; " << play.State();
        if (play.Count("强化石") == 0) {
            ASSERT_TRUE(play.Clicking(
                [&] {
                    play.mine->object().Get<PlayerNpcTrading>()->CmdBuyItem(
                        static_cast<int>(stone - smith.saleItems.begin()), 1);
                },
                [&] { return play.Count("强化石") > 0; }))
                << play.State();
        }
        // The bench holds the stones in their bag slot, locked, so they are counted there.
        const int stoneSlot = play.BagIndex("强化石");
        const int stones = me.inventory->slots[stoneSlot].amount;
        const auto spent = [&] { return me.inventory->slots[stoneSlot].amount < stones; };
        play.mine->upgrade->CmdSwapInventoryUpgrade(shield, PlayerUpgrade::equipmentEntry);
        play.mine->upgrade->CmdSwapInventoryUpgrade(stoneSlot, PlayerUpgrade::stoneEntry);
        ASSERT_TRUE(play.Until([&] { return me.upgrade->CanUpgrade(); }, 2)) << play.State();
        ASSERT_TRUE(play.Clicking([&] { play.mine->upgrade->CmdUpgrade(); },
                                  [&] { return me.upgrade->upgradePending || spent(); }));
        ASSERT_TRUE(play.Until(spent, 5)) << play.State();
        play.mine->upgrade->CmdClearUpgradeIndices();
        play.stage.Settle();
    }
    EXPECT_EQ(me.inventory->slots[shield].item.itemLevel, 1);
    ASSERT_TRUE(play.Wear("铜盾"));
    ASSERT_TRUE(play.HandIn("猎人", "强化铜盾")) << play.State();

    // The wolves, out on the eastern meadow.
    ASSERT_TRUE(play.Accept("猎人", "狼群出没")) << play.State();
    ASSERT_TRUE(play.Hunt(
        "灰狼", {58, 11}, [&] { return play.Held("狼群出没")->progress >= 2; }, learned))
        << play.State();
    ASSERT_TRUE(play.HandIn("猎人", "狼群出没")) << play.State();

    // What it all came to.
    EXPECT_EQ(worn.slots[0].item.name(), weapon);
    for (const char* piece : {"皮帽", "皮靴", "铜盾"}) EXPECT_TRUE(play.Worn(piece)) << piece;
    EXPECT_LE(play.deaths, 1);
    EXPECT_LE(play.played(), 15 * 60) << "simulated seconds";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s: %.0f s of play, %d death(s), level %d, %.1f s of wall time\n", GetParam().c_str(), play.played(),
                play.deaths, static_cast<int>(me.level->current), wall);
}

INSTANTIATE_TEST_SUITE_P(Classes, FirstQuarterHour, testing::ValuesIn(OfferedClasses()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qinglan
