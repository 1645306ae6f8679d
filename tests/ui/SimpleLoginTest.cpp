/*
 * Runs the plain login scene against a real server: which account names enable the buttons, how a
 * login ends in the lobby or in a popup, and how the chosen server survives a restart. Each client
 * is a peer of the stage that begins through its start setting, and two frames pass before its
 * widgets are used. Accounts are written straight into the server's database, so a test must seed
 * one before a client tries to log in with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/device/Preferences.h"
#include "support/Shipped.h"
#include "support/Shots.h"
#include "ui/ConnectionScreens.h"
#include "ui/UIPopup.h"
#include "ui/connection/UICharacterSelection.h"
#include "ui/connection/UILogin.h"
#include "ui/connection/UIStartSetting.h"

namespace qinglan {
namespace {

// The plain login, in a scene of its own.
class SimpleClient : public testing::Test {
protected:
    Stage stage{ShippedContent(), "SimpleLogin"};

    // The handshake lets in only stored accounts.
    void Seed(const std::string& account, const std::string& password) {
        auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
        // The password is hashed by the server's own authenticator, so the stored value matches
        // what the handshake compares.
        Database::singleton(stage.server)
            ->Registration(account, manager.auth->PasswordHash(account, password), "", 0, "192.0.2.1");
    }

    // Each call adds another peer, so one test can hold several clients with screens of their own.
    Peer& Started() {
        Peer& peer = stage.AddPeer();
        The<UIStartSetting>(peer).SetClientStart();
        stage.Frames(2);
        return peer;
    }
};

TEST_F(SimpleClient, TheAccountRuleGatesLoginAndHostButNotTheServerAlone) {
    Peer& client = Started();
    UILogin& login = The<UILogin>(client);
    ASSERT_TRUE(Shown(login.panel));
    ScreenShooter{client, {1280, 720}}.Take("connection-simple-login");
    // The first name has 17 letters and is refused, while the third has 16 and passes. A space is
    // refused, an underscore and digits are fine.
    for (const auto& [account, allowed] : std::vector<std::pair<std::string, bool>>{
             {"abcdefghijklmnopq", false}, {"two words", false}, {"abcdefghijklmnop", true}, {"hero_5", true}}) {
        login.accountInput->SetText(account);
        client.Frames(1);
        EXPECT_EQ(login.loginButton->interactable, allowed) << account;
        EXPECT_EQ(login.hostButton->interactable, allowed) << account;
        EXPECT_TRUE(login.dedicatedButton->interactable) << account;
    }
}

TEST_F(SimpleClient, AStoredAccountLogsInAndAWrongPasswordIsRefusedInThePopup) {
    Seed("hero_6", "secret123");
    Peer& first = Started();
    The<UILogin>(first).accountInput->SetText("hero_6");
    The<UILogin>(first).passwordInput->SetText("secret123");
    first.Frames(1);
    Press(The<UILogin>(first).loginButton);
    auto& firstManager = static_cast<NetworkManagerMMO&>(first.manager());
    ASSERT_TRUE(stage.RunUntil([&] { return firstManager.state == NetworkState::Lobby; }, 10));
    stage.Frames(2);
    EXPECT_FALSE(Shown(The<UILogin>(first).panel));
    EXPECT_TRUE(Shown(The<UICharacterSelection>(first).panel));

    // The first client is still in the lobby with this account, but the popup reports an invalid
    // account because the password is wrong.
    Peer& second = Started();
    The<UILogin>(second).accountInput->SetText("hero_6");
    The<UILogin>(second).passwordInput->SetText("wrong-one");
    second.Frames(1);
    Press(The<UILogin>(second).loginButton);
    stage.Run(1);
    const UIPopup& popup = *UIPopup::singleton(second);
    EXPECT_TRUE(Shown(popup.panel));
    EXPECT_THAT(popup.messageText->text, testing::StartsWith("无效的账户"));
    EXPECT_EQ(static_cast<NetworkManagerMMO&>(second.manager()).state, NetworkState::Offline);
    EXPECT_TRUE(Shown(The<UILogin>(second).panel));
}

TEST_F(SimpleClient, TheServerChosenLastIsChosenAgainAtTheNextStart) {
    const TemporaryFolder folder;
    const auto start = [&]() -> Peer& {
        Peer& peer = stage.AddPeer();
        // The preferences file and the extra server must be in place before the client starts,
        // because the saved choice is restored during the start.
        Preferences::Of(peer).Open(folder.path() / "preferences");
        static_cast<NetworkManagerMMO&>(peer.manager()).serverList.push_back({"远方", "127.0.0.2"});
        The<UIStartSetting>(peer).SetClientStart();
        stage.Frames(2);
        return peer;
    };
    Peer& first = start();
    // Index 1 is the entry pushed in start, behind the one already in the list.
    The<UILogin>(first).serverDropdown->SetValue(1);
    stage.Frames(1);
    EXPECT_EQ(first.manager().networkAddress, "127.0.0.2");
    stage.Remove(first);  // the player quits

    Peer& second = start();
    EXPECT_EQ(The<UILogin>(second).serverDropdown->value(), 1);
    EXPECT_EQ(second.manager().networkAddress, "127.0.0.2");
}

}  // namespace
}  // namespace qinglan
