/*
 * Walks one peer through the operator's login screen: it starts a dedicated server, stops it, then
 * starts a host and ends in the character selection. All of it happens on a single stage, so each
 * phase begins from the state the last one left.
 */
#include <gtest/gtest.h>

#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "support/Shipped.h"
#include "support/Shots.h"
#include "ui/ConnectionScreens.h"
#include "ui/connection/UICharacterSelection.h"
#include "ui/connection/UILoginExtended.h"
#include "ui/connection/UIStartSetting.h"

namespace qinglan {
namespace {

TEST(ShippedServer, TheOperatorRunsTheServerAloneOrAsAHostAndOpensItsGates) {
    Stage stage{ShippedContent(), "Main", Stage::Start::Nothing};
    Peer& operatorPeer = stage.server;
    auto& manager = static_cast<NetworkManagerMMO&>(operatorPeer.manager());
    manager.loginExtended->accessSystem = AccessSystem::full;
    The<UIStartSetting>(operatorPeer).SetServerStart();
    stage.Frames(2);
    UILoginExtended& login = The<UILoginExtended>(operatorPeer);
    ASSERT_TRUE(Shown(login.panelServer));
    ASSERT_TRUE(Shown(Ref<Object>{&login.toggleServerOpen->object()}));
    EXPECT_TRUE(login.toggleServerOpen->isOn());
    login.toggleRegistrationOpen->SetIsOn(false);
    EXPECT_FALSE(manager.loginExtended->openRegistration);

    // Held by reference because the same button starts and stops the server, and its caption is
    // read again after each press.
    Text& caption = *login.dedicatedButton->object().GetInChildren<Text>();
    Press(login.dedicatedButton);
    stage.Frames(1);
    ScreenShooter{operatorPeer, {1280, 720}}.Take("connection-server");
    EXPECT_TRUE(manager.isNetworkActive());
    EXPECT_EQ(caption.text, "Stop Server");
    EXPECT_EQ(login.statusTextServer->text, "Server running");
    stage.Frames(1);
    EXPECT_FALSE(login.hostButton->interactable);  // the server runs already
    // The server has to be down again before hosting, as the host button is disabled while it
    // runs.
    Press(login.dedicatedButton);
    EXPECT_FALSE(manager.isNetworkActive());
    EXPECT_EQ(caption.text, "Server Only");

    login.serverAccountInput->SetText("keeper_1");
    login.serverPasswordInput->SetText("secret123");
    stage.Frames(1);
    Press(login.hostButton);
    // The lobby is not reached at the press itself, so frames run until the state arrives or the
    // limit of 10 fails the test.
    ASSERT_TRUE(stage.RunUntil([&] { return manager.state == NetworkState::Lobby; }, 10));
    EXPECT_FALSE(Shown(login.panelServer));
    EXPECT_TRUE(Shown(The<UICharacterSelection>(operatorPeer).panel));
}

}  // namespace
}  // namespace qinglan
