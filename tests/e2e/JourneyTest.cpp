/*
 * Runs the server program as a separate process and plays on it through a client world living in
 * the test's own process. The client steps its world until a condition holds, since what the
 * server does shows up only in messages that arrive later. The first server run registers an
 * account, makes a character, wins a fight and takes a snapshot of the character before the server
 * is told to stop. A second run on the same data folder and port logs in again without
 * registering, and its snapshot must match the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "platform/replication/Network.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/scene/World.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/FreePort.h"
#include "support/Places.h"
#include "support/Program.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Takes what stands between the first space and the end of the first line, so "game 1.2.3"
// followed by a newline gives "1.2.3". Without a space, find returns npos, adding 1 wraps to 0,
// and the whole first line is kept.
std::string VersionOfProgram() {
    Program program{{"--version"}};
    EXPECT_EQ(program.Wait(), 0);
    std::string text = program.output();
    text = text.substr(text.find(' ') + 1);
    return text.substr(0, text.find('\n'));
}

// A client of the shipped content in this process, talking to the real server over the real transport in real time.
class Client {
public:
    // The log callback and both reply handlers capture this, so a Client has to stay at one
    // address for as long as its world lives.
    Client(const std::shared_ptr<const Content>& content, const std::string& version, uint16_t port)
        : world({.content = content,
                 .application = {version, folder.path()},
                 .log = [this](LogLevel, const std::string& line) { lines.push_back(line); }}) {
        Network::Of(world).transport = std::make_shared<EnetTransport>();
        Network::Of(world).portOverride = port;
        world.AddScene("Main");
        MessageHandlers& handlers = Network::Of(world).client.handlers;
        // The handlers only store the reply, and the test polls the optional from StepUntil.
        // Neither optional is cleared again, so a second wait on the same one would succeed at
        // once on the old reply.
        handlers.Add<RegistrationReplyMsgtoClient>(
            [this](Connection&, const RegistrationReplyMsgtoClient& reply) { registration = reply; }, Access::Anyone);
        handlers.Add<TryLoginMsgtoClient>([this](Connection&, const TryLoginMsgtoClient& reply) { preLogin = reply; },
                                          Access::Anyone);
    }

    NetworkManagerMMO& manager() { return *NetworkManagerMMO::singleton(world); }
    NetworkClient& client() { return Network::Of(world).client; }

    [[nodiscard]] bool StepUntil(const std::function<bool()>& done) {
        // Generous: under the sanitizers, with every other test running beside it, a fight takes a while.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        // The condition is tested before the clock, so one that already holds returns true without
        // a step. It runs again on every pass and may therefore act as well as look, as the fight
        // does. Each pass sleeps 10 ms and advances the world by 0.01 s, which keeps game time
        // close to real time for the server on the other side.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(10ms);
            world.Step(0.01);
        }
        return true;
    }

    // Members are built in the order they are declared: folder and lines come before world because
    // its initialiser reads the folder's path and its log callback writes to lines.
    TemporaryFolder folder;
    std::vector<std::string> lines;
    World world;
    std::optional<RegistrationReplyMsgtoClient> registration;
    std::optional<TryLoginMsgtoClient> preLogin;
};

// What a relog must bring back of a character, as its own client sees it. Health and mana recover by the second
// while the server runs, so the store's own tests compare those.
struct Snapshot {
    int64_t experience = 0;
    int32_t level = 0;
    int64_t gold = 0;
    int64_t skillExperience = 0;
    std::vector<std::string> bag;  // name x amount, slot by slot
    std::vector<std::string> worn;
    std::vector<int32_t> skillLevels;
    Vec2 place{};

    // An empty slot stays in the list as an empty string, so position counts: two swords in the
    // first of two slots give {"木剑 x2", ""}, and the same swords in the second slot would not
    // compare equal.
    static std::vector<std::string> SlotsOf(const SyncList<ItemSlot>& slots) {
        std::vector<std::string> shown;
        for (const ItemSlot& slot : slots) {
            shown.push_back(slot.amount > 0 ? fmt::format("{} x{}", slot.item.name(), slot.amount) : "");
        }
        return shown;
    }

    static Snapshot Of(const Player& player) {
        Snapshot taken{.experience = player.experience->current(),
                       .level = player.level->current,
                       .gold = player.gold(),
                       .skillExperience = static_cast<const PlayerSkills&>(*player.skills).skillExperience,
                       .bag = SlotsOf(player.object().Get<PlayerInventory>()->slots),
                       .worn = SlotsOf(player.object().Get<PlayerEquipment>()->slots),
                       .place = player.position()};
        // Filled after the initialiser, which leaves the list empty; the order is that of the
        // character's skills, so levels are compared skill by skill.
        for (const Skill& skill : player.skills->skills) taken.skillLevels.push_back(skill.level);
        return taken;
    }
};

// The nearest living monster that the client sees.
Monster* NearestPrey(Client& client, const Player& hunter) {
    // Stays null when no living monster is spawned on this client, which callers must expect. On
    // equal distances the first one found is kept.
    Monster* nearest = nullptr;
    for (const auto& [netId, identity] : client.client().spawned()) {
        Monster* monster = identity->object().Get<Monster>();
        if (!monster || monster->health->current() == 0) continue;
        if (!nearest ||
            Distance(monster->position(), hunter.position()) < Distance(nearest->position(), hunter.position())) {
            nearest = monster;
        }
    }
    return nearest;
}

TEST(Journey, ACharacterMadeAndFoughtOnTheRealServerIsThereAgainAfterARestart) {
    const std::string version = VersionOfProgram();
    const auto content = LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    const TemporaryFolder data;
    const uint16_t port = FreePort();
    Snapshot before;
    // Both server runs get these same flags. The shared data folder is what carries the account
    // and the character across the restart.
    const std::vector<std::string> flags = {"--server", "--port", std::to_string(port), "--data-dir", data.path()};

    {
        Program server{flags};
        ASSERT_TRUE(server.WaitForOutput("server started")) << server.output();
        Client player(content, version, port);

        // This first connection serves only registration and the login check; it is closed before
        // StartClient opens the one that is played on.
        player.manager().StartProbe();
        ASSERT_TRUE(player.StepUntil([&] { return player.client().isConnected(); }));
        player.client().Send(RegistrationMsg{"walter", "secret", ""});
        ASSERT_TRUE(player.StepUntil([&] { return player.registration.has_value(); }));
        EXPECT_EQ(player.registration->reply, RegistrationError::none);
        player.client().Send(TryLoginMsg{"walter", player.manager().auth->PasswordHash("walter", "secret"), version});
        ASSERT_TRUE(player.StepUntil([&] { return player.preLogin.has_value(); }));
        EXPECT_EQ(player.preLogin->error, LoginError::none);
        player.manager().StopClient();

        player.manager().auth->loginAccount = "walter";
        player.manager().auth->loginPassword = "secret";
        player.manager().StartClient();
        ASSERT_TRUE(player.StepUntil([&] { return player.manager().state == NetworkState::Lobby; })) << server.output();
        player.client().Send(CharacterCreateMsg{"Ann", 0});
        ASSERT_TRUE(player.StepUntil([&] { return !player.manager().charactersAvailableMsg.characters.empty(); }))
            << server.output();
        player.client().Ready();
        player.client().Send(CharacterSelectMsg{0});
        ASSERT_TRUE(player.StepUntil([&] { return player.manager().state == NetworkState::World; })) << server.output();

        // A fight on the meadow: out of the village toward the slimes, then strike the nearest until it falls.
        Player& me = *Player::localPlayer(player.world);
        auto& skills = static_cast<PlayerSkills&>(*me.skills);
        me.movement->Navigate({24, 5}, 0);
        // Null until a monster has come into the client's view, so the wait below repeats the
        // search on each step while the character walks.
        Ref<Monster> prey;
        ASSERT_TRUE(player.StepUntil([&] { return (prey = NearestPrey(player, me)) != nullptr; }));
        me.CmdSetTarget(Ref<Object>(prey->object()));
        // Struck until it falls, as the client sees it; the experience comes with the kill, in its own message.
        ASSERT_TRUE(player.StepUntil([&] {
            // Strikes only once the chosen target has come back as the prey. If the prey's
            // reference is empty, the condition stays false and the wait ends at its deadline.
            if (prey && prey->health->current() > 0 && me.target.value().get() == prey.get()) skills.TryUse(0);
            return prey && prey->health->current() == 0;
        })) << server.output();
        // The kill's skill experience is synchronised apart from its experience: the snapshot waits for both.
        ASSERT_TRUE(player.StepUntil([&] {
            // Experience alone would not do: a kill that exactly fills level 1 could leave level 2
            // with 0 experience.
            return (me.experience->current() > 0 || me.level->current > 1) && skills.skillExperience > 0;
        })) << server.output();

        // Its gold is the killer's to take.
        me.object().Get<PlayerLooting>()->TakeAll(*prey);
        ASSERT_TRUE(player.StepUntil([&] { return me.gold() > 0; })) << server.output();
        // The snapshot includes the position, so it waits until the walk is over.
        ASSERT_TRUE(player.StepUntil([&] { return !me.movement->IsMoving(); }));
        player.world.Step(0.2);
        before = Snapshot::Of(me);

        // Just out of a fight, so waiting out the combat logout: the stop saves it all the same.
        player.manager().StopClient();
        player.world.Step(0.01);
        // The server is another process and needs real time, not world steps, to notice the
        // departure before the signal comes.
        std::this_thread::sleep_for(100ms);
        server.Signal(SIGTERM);
        // Waiting for the exit first means that the output searched next is that of a finished
        // run.
        EXPECT_EQ(server.Wait(), 0);
        EXPECT_THAT(server.output(), HasSubstr("saved 1 player(s)"));
    }

    // The first server and client were destroyed at the end of the block above, so the port is
    // free for this one.
    Program server{flags};
    ASSERT_TRUE(server.WaitForOutput("server started")) << server.output();
    Client player(content, version, port);
    player.manager().auth->loginAccount = "walter";
    player.manager().auth->loginPassword = "secret";
    player.manager().StartClient();
    ASSERT_TRUE(player.StepUntil([&] { return player.manager().state == NetworkState::Lobby; })) << server.output();
    const auto& characters = player.manager().charactersAvailableMsg.characters;
    // Stops the test here if the list is empty, as the lines below index its first entry.
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].name, "Ann");
    EXPECT_EQ(characters[0].className, "Warrior");
    ASSERT_FALSE(characters[0].equipment.empty());
    EXPECT_EQ(characters[0].equipment[0].item.name(), "木剑");
    player.client().Ready();
    player.client().Send(CharacterSelectMsg{0});
    ASSERT_TRUE(player.StepUntil([&] { return player.manager().state == NetworkState::World; })) << server.output();
    const Snapshot after = Snapshot::Of(*Player::localPlayer(player.world));
    EXPECT_EQ(after.experience, before.experience);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.gold, before.gold);
    EXPECT_EQ(after.skillExperience, before.skillExperience);
    EXPECT_EQ(after.bag, before.bag);
    EXPECT_EQ(after.worn, before.worn);
    EXPECT_EQ(after.skillLevels, before.skillLevels);
    // The position may differ by less than one unit, while everything above must match exactly.
    EXPECT_LT(Distance(after.place, before.place), 1) << "back where it fought, not at the village's start";
}

}  // namespace
}  // namespace qinglan
