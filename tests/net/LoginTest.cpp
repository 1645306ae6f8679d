/*
 * Drives registration, pre-login, verification, recovery and the login handshake between client
 * peers and a server on one stage. Probe connections send single messages and keep the replies in
 * an inbox, while LogIn starts a full client that goes through its own authenticator. Messages
 * travel only as the stage advances, so a test settles it after sending and before checking. The
 * outcome is then read from the reply, the server's lobby, the database and the logs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/LoginExtended.h"
#include "net/NetTypes.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The server and the client peers run the same kind of manager, which is why the helpers below can
// cast either side's manager to NetworkManagerMMO.
std::shared_ptr<const Content> LobbyContent() {
    TypeRegistry types;
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Lobby
NetworkManagerMMO:
  onStartServer: [NetworkManagerMMO.OnStartServer_Registration]
NetworkAuthenticatorMMO:
LoginExtended:
Database:
  onConnected: [Database.Connect_Auction, Database.Connect_DailyRewards, Database.Connect_GatheringSkills,
                Database.Connect_Storage]
)");
}

// What a probe connection was answered, the last of each kind.
struct Inbox {
    // An empty optional means that no such message came, which differs from a reply full of
    // default values. The resend checks depend on that.
    std::optional<RegistrationReplyMsgtoClient> registration;
    std::optional<TryLoginMsgtoClient> preLogin;
    std::optional<UpdateVerificationMsgtoClient> verification;
    std::optional<AccountRecoveryMsgtoClient> recovery;
    std::optional<ErrorMsg> error;
    // A count rather than a flag, so that a second success on one connection would show.
    int loginSuccesses = 0;
};

// Offers two ways in: Ask and its wrappers share one lasting probe, while Probe and LogIn open a
// new peer on every call. Use a new peer where the server is expected to hang up or where a
// connection's login state matters.
struct Accounts : testing::Test {
    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(stage.server.manager()); }
    NetworkAuthenticatorMMO& auth() { return *manager().auth; }
    LoginExtended& settings() { return *manager().loginExtended; }
    Database& database() { return *Database::singleton(stage.server); }
    // The account name is part of the hash, so a hash made for one account does not fit another.
    // Tests use the server's authenticator to get the value a client would send.
    std::string Hash(const std::string& account, const std::string& password) {
        return auth().PasswordHash(account, password);
    }

    // A registered account, made through the store so that the limit of accounts per address is not spent.
    void Seed(const std::string& account, const std::string& password, int32_t verification = 0) {
        database().Registration(account, Hash(account, password), "", verification, "192.0.2.1");
    }

    // A connection without the handshake, as the login panel opens before it logs in.
    Peer& Probe() {
        Peer& peer = stage.AddPeer();
        // Each inbox has its own allocation because the handlers below hold references into it,
        // and those must stay valid when the vector grows.
        auto& inbox = inboxes.emplace_back(std::make_unique<Inbox>());
        MessageHandlers& handlers = peer.network().client.handlers;
        // The message type is deduced from the optional passed in, so each call below registers
        // the handler for its own kind. Access::Anyone lets the handlers run although the
        // connection has not logged in.
        const auto keep = [&handlers]<class Message>(std::optional<Message>& into) {
            handlers.Add<Message>([&into](Connection&, const Message& message) { into = message; }, Access::Anyone);
        };
        keep(inbox->registration);
        keep(inbox->preLogin);
        keep(inbox->verification);
        keep(inbox->recovery);
        keep(inbox->error);
        handlers.Add<LoginSuccessMsg>(
            [&inbox = *inbox](Connection&, const LoginSuccessMsg&) { ++inbox.loginSuccesses; }, Access::Anyone);
        // A probe that logs in is sent its character list too. This handler accepts the message
        // and drops it.
        handlers.Add<CharactersAvailableMsg>([](Connection&, const CharactersAvailableMsg&) {}, Access::Anyone);
        peer.manager().StartProbe();
        // The frames let the connection open, so the caller can send at once.
        stage.Frames(3);
        return peer;
    }
    template <class Message>
    Inbox& Ask(const Message& message) {
        // The probe is opened on the first question and then kept, so all questions of a test come
        // over one connection.
        if (!probe) {
            probe = &Probe();
            // The inbox is remembered here because a later call to Probe adds another one, and
            // inboxes.back() would then belong to a different peer.
            probeInbox = inboxes.back().get();
        }
        Inbox& inbox = *probeInbox;
        // Emptying the inbox keeps an earlier reply from passing as the answer to this message.
        // The object itself stays, as the handlers refer to it. The next Ask clears it again, so
        // callers copy what they need right away.
        inbox = {};
        probe->network().client.Send(message);
        stage.Settle();
        return inbox;
    }

    // The message carries the password itself, since the server checks its length and characters;
    // PreLogin sends a hash instead.
    RegistrationError Register(const std::string& account, const std::string& password, const std::string& email = "") {
        const auto reply = Ask(RegistrationMsg{account, password, email}).registration;
        EXPECT_TRUE(reply) << "no reply to the registration of " << account;
        // Without a reply the expectation above has already failed the test. The value returned
        // here just lets it run on.
        return reply ? reply->reply : RegistrationError::none;
    }

    // The default version "test" is the one the server accepts, so a test names a version only
    // when it wants to be refused as outdated.
    TryLoginMsgtoClient PreLogin(const std::string& account, const std::string& password,
                                 const std::string& version = "test") {
        const auto reply = Ask(TryLoginMsg{account, Hash(account, password), version}).preLogin;
        EXPECT_TRUE(reply) << "no reply to the pre-login of " << account;
        return reply.value_or(TryLoginMsgtoClient{});
    }

    // A real client's login, through the handshake.
    Peer& LogIn(const std::string& account, const std::string& password) {
        Peer& client = stage.AddPeer();
        auto& clientAuth = *static_cast<NetworkManagerMMO&>(client.manager()).auth;
        // Account and password must be set before StartClient, because the handshake sends them
        // without asking again.
        clientAuth.loginAccount = account;
        clientAuth.loginPassword = password;
        client.manager().StartClient();
        stage.Settle();
        // The peer is returned whether or not the login worked; the caller finds out from its
        // state and its log.
        return client;
    }
    static NetworkManagerMMO& ManagerOf(Peer& client) { return static_cast<NetworkManagerMMO&>(client.manager()); }

    Stage stage{LobbyContent(), "Lobby"};
    std::vector<std::unique_ptr<Inbox>> inboxes;
    // Both pointers stay null until the first Ask and are then set together.
    Peer* probe = nullptr;
    Inbox* probeInbox = nullptr;
};

TEST_F(Accounts, RegistrationChecksItsRulesInOrder) {
    Seed("taken_1", "secret");
    struct Case {
        const char* account;
        const char* password;
        RegistrationError reply;
    };
    // Names and passwords may have 6 to 16 characters: "short" has 5, "seventeen_letters" 17 and
    // "sixteen_letters_" exactly 16. Letters, digits and the underscore pass, while a dash, an
    // exclamation mark, a line break at the end or Chinese characters do not. The length errors
    // also stand for forbidden characters.
    const Case cases[] = {
        {"short", "secret", RegistrationError::accountLengthIsNotCorrect},
        {"seventeen_letters", "secret", RegistrationError::accountLengthIsNotCorrect},
        {"with-dash", "secret", RegistrationError::accountLengthIsNotCorrect},
        {"line_break\n", "secret", RegistrationError::accountLengthIsNotCorrect},
        {"青岚青岚青岚", "secret", RegistrationError::accountLengthIsNotCorrect},
        {"walter", "five5", RegistrationError::passwordLengthIsNotCorrect},
        {"walter", "secret!", RegistrationError::passwordLengthIsNotCorrect},
        {"walter", "seventeen_letters", RegistrationError::passwordLengthIsNotCorrect},
        {"taken_1", "secret", RegistrationError::loginIsNotFree},
        {"sixteen_letters_", "sixteen_letters_", RegistrationError::none},
    };
    for (const Case& c : cases) EXPECT_EQ(Register(c.account, c.password), c.reply) << c.account << " " << c.password;

    // Only the last case made an account through the probe, so the address allowance is not
    // reached in this test.
    const accounts made = database().LoadAccount("sixteen_letters_").value();
    // The stored value must equal the hash that the login side computes, or the new account could
    // not log in.
    EXPECT_EQ(made.password, Hash("sixteen_letters_", "sixteen_letters_"));
    EXPECT_EQ(made.createFromIP, "127.0.0.1");
    EXPECT_EQ(made.verification, 0);
    // Account and password are the same text here, so one search of the log covers both.
    EXPECT_EQ(stage.server.logged.Take("sixteen_letters_"), 0) << "nothing of a password is logged";
}

TEST_F(Accounts, AnAddressRegistersThreeAccountsAtMost) {
    for (const char* account : {"first_1", "second", "third_"})
        EXPECT_EQ(Register(account, "secret"), RegistrationError::none);
    EXPECT_EQ(Register("fourth", "secret"), RegistrationError::IPIsNotFree);
    EXPECT_FALSE(database().CheckAccountAvailable("fourth"));
    // The limit concerns registration alone; an account from a full address can still log in.
    EXPECT_EQ(PreLogin("third_", "secret").error, LoginError::none);
}

TEST_F(Accounts, TheAccessModeGatesRegistrationAndPreLogin) {
    Seed("walter", "secret");
    struct Case {
        AccessSystem mode;
        bool openServer;
        bool openRegistration;
        bool registers;
        bool preLogs;
    };
    // With mode none both switches are ignored. onlyForConnections refuses registration and lets
    // openServer decide on the pre-login. onlyForRegistration refuses the pre-login and lets
    // openRegistration decide on registration. Under full, each action follows its own switch, as
    // the last two rows show by opening one at a time.
    const Case cases[] = {
        {AccessSystem::none, false, false, true, true},
        {AccessSystem::onlyForConnections, true, true, false, true},
        {AccessSystem::onlyForConnections, false, true, false, false},
        {AccessSystem::onlyForRegistration, true, true, true, false},
        {AccessSystem::onlyForRegistration, true, false, false, false},
        {AccessSystem::full, true, false, false, true},
        {AccessSystem::full, false, true, true, false},
    };
    int made = 0;
    for (const Case& c : cases) {
        // The settings are changed while the server runs, so they must be read for each request
        // and not just at the start.
        settings().accessSystem = c.mode;
        settings().openServer = c.openServer;
        settings().openRegistration = c.openRegistration;
        const std::string account = "made_" + std::to_string(made);
        // Each registration would spend the address's allowance; the failing ones are all that matter here.
        const RegistrationError registered = Register(c.registers ? "walter" : account, "secret");
        // loginIsNotFree proves that the gate was open, because the request got as far as the name
        // check and stopped at the seeded walter. serverNotReady means that the gate itself
        // refused.
        EXPECT_EQ(registered, c.registers ? RegistrationError::loginIsNotFree : RegistrationError::serverNotReady)
            << NameOf(c.mode) << c.openServer << c.openRegistration;
        EXPECT_EQ(PreLogin("walter", "secret").error, c.preLogs ? LoginError::none : LoginError::serverNotReady)
            << NameOf(c.mode) << c.openServer << c.openRegistration;
    }
}

TEST_F(Accounts, PreLoginChecksVersionThenAccountThenPassword) {
    Seed("walter", "secret");
    // A nonzero verification value marks an account whose code is still to be entered; 0 marks a
    // verified one.
    Seed("pending", "secret", settings().verificationCode);
    EXPECT_EQ(PreLogin("walter", "secret", "old").error, LoginError::outdated);
    // An unknown account with an old version still gets outdated, so the version is checked before
    // the account is looked up.
    EXPECT_EQ(PreLogin("nobody", "secret", "old").error, LoginError::outdated);
    EXPECT_EQ(PreLogin("nobody", "secret").error, LoginError::invalidAccountOrPassword);
    // A wrong password gets the same answer as an unknown name, so the reply does not tell which
    // of the two was wrong.
    EXPECT_EQ(PreLogin("walter", "wrong").error, LoginError::invalidAccountOrPassword);

    const TryLoginMsgtoClient passed = PreLogin("walter", "secret");
    EXPECT_EQ(passed.error, LoginError::none);
    EXPECT_EQ(passed.verification, 0);
    EXPECT_EQ(passed.endBanTime, "");

    // The reply tells that a code is pending, and never the code, which would make the mail pointless.
    const TryLoginMsgtoClient pending = PreLogin("pending", "secret");
    EXPECT_EQ(pending.error, LoginError::none);
    EXPECT_EQ(pending.verification, 1);
}

TEST_F(Accounts, VerificationTakesOnlyThePendingCodeAndResendsOnlyAPendingOne) {
    // With this on, a registration stores the server's code in the account instead of 0.
    settings().verificationRequired = true;
    EXPECT_EQ(Register("walter", "secret"), RegistrationError::none);
    const int32_t code = settings().verificationCode;
    EXPECT_EQ(database().LoadAccount("walter")->verification, code);

    // One more than the real code is sure to be wrong. The refusal must also leave the stored code
    // in place, so that the right one still works afterwards.
    EXPECT_THAT(Ask(UpdateVerificationMsg{"walter", code + 1, false}).verification,
                testing::Optional(testing::Field(&UpdateVerificationMsgtoClient::verificationSucces, false)));
    EXPECT_EQ(database().LoadAccount("walter")->verification, code);
    // The last field set to true asks for the code to be sent again. Even for a pending account
    // that brings no verification reply.
    EXPECT_EQ(Ask(UpdateVerificationMsg{"walter", 0, true}).verification, std::nullopt);
    EXPECT_THAT(Ask(UpdateVerificationMsg{"walter", code, false}).verification,
                testing::Optional(testing::Field(&UpdateVerificationMsgtoClient::verificationSucces, true)));
    EXPECT_EQ(database().LoadAccount("walter")->verification, 0);

    // A resend for a verified account, or anyone else's, must not lock it out.
    Seed("victim", "secret");
    // Walter was verified by code, victim never had one pending, and nobody does not exist.
    // Writing a new code for the first two would make their next login fail as pending.
    for (const char* account : {"walter", "victim", "nobody"}) {
        EXPECT_EQ(Ask(UpdateVerificationMsg{account, 0, true}).verification, std::nullopt);
    }
    EXPECT_EQ(database().LoadAccount("walter")->verification, 0);
    EXPECT_EQ(database().LoadAccount("victim")->verification, 0);
    EXPECT_FALSE(database().CheckAccountAvailable("nobody"));
    // 0 is what a verified account holds, so an unknown account must not count as verified by
    // sending it.
    EXPECT_THAT(Ask(UpdateVerificationMsg{"nobody", 0, false}).verification,
                testing::Optional(testing::Field(&UpdateVerificationMsgtoClient::verificationSucces, false)));
}

TEST_F(Accounts, RecoveryAnswersWhetherTheAddressIsKnown) {
    // The two accounts share the address, which shows that recovery copes with more than one
    // match.
    database().Registration("first_1", "HASH", "same@mail.example", 0, "192.0.2.1");
    database().Registration("second", "HASH", "same@mail.example", 0, "192.0.2.1");
    EXPECT_THAT(Ask(AccountRecoveryMsg{"same@mail.example"}).recovery,
                testing::Optional(testing::Field(&AccountRecoveryMsgtoClient::findEmail, true)));
    // One request logs one mail, although two accounts match.
    EXPECT_EQ(stage.server.logged.Take("Send Email same@mail.example"), 1);
    EXPECT_THAT(Ask(AccountRecoveryMsg{"other@mail.example"}).recovery,
                testing::Optional(testing::Field(&AccountRecoveryMsgtoClient::findEmail, false)));
}

TEST_F(Accounts, WithoutTheEmailRuleTwoAccountsShareAnAddressAndWithItTheyDoNot) {
    EXPECT_EQ(Register("first_1", "secret", "same@mail.example"), RegistrationError::none);
    EXPECT_EQ(Register("second", "secret", "same@mail.example"), RegistrationError::none);
    settings().emailRequiredForRegistration = true;
    // Two accounts have been made from this address so far, so the limit of three cannot be the
    // reason for the refusal.
    EXPECT_EQ(Register("third_", "secret", "same@mail.example"), RegistrationError::emailIsNotFree);
}

TEST_F(Accounts, TheSamePasswordHashesDifferentlyUnderTwoAccounts) {
    EXPECT_NE(Hash("walter", "secret"), Hash("walt3r", "secret"));
    // MatchesRegex must match the whole text: exactly 40 digits, with the letters in upper case.
    // Hashes are compared as text, so lower case would be another value.
    EXPECT_THAT(Hash("walter", "secret"), testing::MatchesRegex("[0-9A-F]{40}"));
}

TEST_F(Accounts, ALoginEntersTheLobbyAndGetsItsCharacterList) {
    Seed("walter", "secret");
    // Seeding already set lastlogin to the current time. An hour later, the check at the end can
    // tell the login's own update from that first value.
    stage.server.clock->utc = stage.server.clock->utc.AddSeconds(3600);
    Peer& client = LogIn("walter", "secret");

    EXPECT_EQ(ManagerOf(client).state, NetworkState::Lobby) << "the list arrives after the success, or it is refused";
    EXPECT_TRUE(ManagerOf(client).charactersAvailableMsg.characters.empty());
    EXPECT_EQ(client.logged.Take("characters available:0"), 1);
    // An assertion rather than an expectation, as the next line reads the first entry and an empty
    // lobby has none.
    ASSERT_EQ(manager().lobby.size(), 1u);
    // The lobby maps each connection to its account name.
    EXPECT_EQ(manager().lobby.begin()->second, "walter");
    EXPECT_EQ(stage.server.logged.Take("login successful: walter"), 1);
    EXPECT_EQ(database().LoadAccount("walter")->lastlogin, stage.server.clock->utc);

    // A lobby connection that closes leaves the lobby, and says so once.
    int left = 0;
    // The listener counts on the server's side, so it shows that the server noticed the client
    // leaving and raised the event a single time.
    manager().onServerDisconnect.AddListener([&](Connection*) { ++left; });
    client.manager().StopClient();
    stage.Settle();
    EXPECT_TRUE(manager().lobby.empty());
    EXPECT_EQ(left, 1);
}

TEST_F(Accounts, TheHandshakeRefusesWithTheFirstFailingCheck) {
    Seed("walter", "secret");
    Seed("pending", "secret", settings().verificationCode);
    // The banned account goes in by a direct insert, because Registration has no argument for a
    // ban. Its hash is right, which leaves the ban as the reason for the refusal.
    database().connection().Insert(accounts{.name = "banned", .password = Hash("banned", "secret"), .banned = true});
    // One text serves an unknown name, a wrong password, a pending code and a ban, so the client
    // cannot tell them apart.
    const std::string invalid = "无效的账户";
    struct Case {
        std::string account;
        std::string password;
        std::string version;
        std::string error;
    };
    // The second row fails on both version and name and must report the version, which shows the
    // order. The rows with a dash, no name, 17 characters or a line break are refused for their
    // form, before the account is looked up.
    const std::vector<Case> cases = {
        {"walter", "secret", "old", "请更新至最新版本"},
        {"with-dash", "secret", "old", "请更新至最新版本"},
        {"with-dash", "secret", "test", "账户名称不合法"},
        {"", "secret", "test", "账户名称不合法"},
        {"seventeen_letters", "secret", "test", "账户名称不合法"},
        {"walter\n", "secret", "test", "账户名称不合法"},
        {"nobody", "secret", "test", invalid},
        {"walter", "wrong", "test", invalid},
        {"pending", "secret", "test", invalid},
        {"banned", "secret", "test", invalid},
    };
    for (const Case& c : cases) {
        // Every case needs a new connection, since the server closes the one it has refused.
        // Sending LoginMsg by hand also skips whatever the client would check first.
        Peer& peer = Probe();
        peer.network().client.Send(LoginMsg{c.account, Hash(c.account, c.password), c.version});
        stage.Settle();
        const Inbox& inbox = *inboxes.back();
        EXPECT_THAT(inbox.error, testing::Optional(testing::Field(&ErrorMsg::text, c.error))) << c.account;
        EXPECT_THAT(inbox.error, testing::Optional(testing::Field(&ErrorMsg::causesDisconnect, true))) << c.account;
        EXPECT_EQ(inbox.loginSuccesses, 0) << c.account;
        // This probe ignores the error; the server hangs up all the same.
        EXPECT_FALSE(peer.network().client.active()) << c.account;
    }
    // This differs from Database::TryLogin, which does make an unknown account.
    EXPECT_FALSE(database().CheckAccountAvailable("nobody")) << "a login never makes an account";
    EXPECT_TRUE(manager().lobby.empty());

    // With the server closed to connections, even the right account and hash are refused, and with
    // the same general text.
    settings().accessSystem = AccessSystem::onlyForConnections;
    settings().openServer = false;
    Peer& closed = Probe();
    closed.network().client.Send(LoginMsg{"walter", Hash("walter", "secret"), "test"});
    stage.Settle();
    EXPECT_THAT(inboxes.back()->error, testing::Optional(testing::Field(&ErrorMsg::text, invalid)));
}

TEST_F(Accounts, ARefusedClientShowsTheTextAndGoesOffline) {
    Seed("walter", "secret");
    Peer& client = LogIn("walter", "wrong");
    // A full client reacts to the error by logging its text and stopping itself, while the probes
    // above merely store it.
    EXPECT_EQ(client.logged.Take("OnClientError: 无效的账户"), 1);
    EXPECT_EQ(ManagerOf(client).state, NetworkState::Offline);
    EXPECT_FALSE(client.network().client.active());
    EXPECT_TRUE(manager().lobby.empty());
}

TEST_F(Accounts, ASecondLoginOfALobbyAccountIsRefusedAndTheFirstStays) {
    Seed("walter", "secret");
    Peer& first = LogIn("walter", "secret");
    Peer& second = LogIn("walter", "secret");
    // The raw string holds a backslash and an n as two characters: the log writes the line break
    // of the message in escaped form. The probe below receives the real line break.
    EXPECT_EQ(second.logged.Take(R"(OnClientError: 该帐户已登录\n(如直接从后台关闭游戏,需等待5s重新登录))"), 1);
    EXPECT_EQ(ManagerOf(second).state, NetworkState::Offline);
    EXPECT_EQ(ManagerOf(first).state, NetworkState::Lobby);

    // A probe sees the message as it was sent, so the exact text can be compared without the
    // client's log in between.
    Peer& third = Probe();
    third.network().client.Send(LoginMsg{"walter", Hash("walter", "secret"), "test"});
    stage.Settle();
    EXPECT_THAT(inboxes.back()->error, testing::Optional(testing::Field(
                                           &ErrorMsg::text, "该帐户已登录\n(如直接从后台关闭游戏,需等待5s重新登录)")));
    ASSERT_EQ(manager().lobby.size(), 1u);
    // The remaining entry must still have an open connection; a size of 1 alone would not show
    // that the first login survived.
    EXPECT_TRUE(manager().lobby.begin()->first->isOpen());
}

TEST_F(Accounts, ALoginOnAnAuthenticatedConnectionIsIgnored) {
    Seed("walter", "secret");
    Seed("second", "secret");
    Peer& peer = Probe();
    peer.network().client.Send(LoginMsg{"walter", Hash("walter", "secret"), "test"});
    stage.Settle();
    // Same connection, other account, valid hash: nothing but the earlier login stands in the way.
    // Acting on it would swap the account under a connection that is already in the lobby.
    peer.network().client.Send(LoginMsg{"second", Hash("second", "secret"), "test"});
    stage.Settle();
    EXPECT_EQ(inboxes.back()->loginSuccesses, 1);
    ASSERT_EQ(manager().lobby.size(), 1u);
    EXPECT_EQ(manager().lobby.begin()->second, "walter");
}

TEST(Host, ChecksItsOwnAccountThenLogsInLikeAnyClient) {
    // The stage starts nothing by itself, since the host has to prepare its account before its
    // server runs. That is also why this test does without the fixture.
    Stage stage(LobbyContent(), "Lobby", Stage::Start::Nothing);
    auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
    Database& database = *Database::singleton(stage.server);
    NetworkAuthenticatorMMO& auth = *manager.auth;

    // The host button's own check makes the host's account on its first start.
    database.Connect();
    ASSERT_TRUE(database.TryLogin("keeper", auth.PasswordHash("keeper", "secret")));
    // The host also acts as a client of its own server and sends these values through the normal
    // handshake, so they must match the account made above.
    auth.loginAccount = "keeper";
    auth.loginPassword = "secret";
    manager.StartHost();
    stage.Settle();

    EXPECT_EQ(manager.state, NetworkState::Lobby);
    // The host takes one lobby place under its account name, like a client from outside.
    ASSERT_EQ(manager.lobby.size(), 1u);
    EXPECT_EQ(manager.lobby.begin()->second, "keeper");
    // These are the same 20 tables that the database tests list by name, so the early Connect and
    // the host start together left no extra ones.
    EXPECT_EQ(database.connection().Scalar<int>(
                  "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"),
              20);
}

}  // namespace
}  // namespace qinglan
