/*
 * Plays the shipped game's connection screens from a player's side: registering, logging in,
 * making and choosing characters, entering the world, losing the connection and recovering an
 * account. A fixture puts a server and one client on a stage, and its helpers press the client's
 * buttons and run frames until the server's answer is back. Results are read from the client's
 * panels, texts and network state, and in places from the server. Order matters, since a button
 * must be interactable to be pressed and some become so after an earlier answer.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/device/Preferences.h"
#include "platform/orm/Store.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Camera.h"
#include "platform/view/Input.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/ConnectionScreens.h"
#include "ui/UIPopup.h"
#include "ui/connection/UICharacterCreation.h"
#include "ui/connection/UICharacterSelection.h"
#include "ui/connection/UILogin.h"
#include "ui/connection/UILoginExtended.h"
#include "ui/connection/UIStartSetting.h"

namespace qinglan {
namespace {

// A player's client of the shipped game, from its first screen.
class ShippedClient : public testing::Test {
protected:
    // Members are built in the order they are declared, and these need the one before: the client
    // is added to the stage, and the manager belongs to that client.
    Stage stage{ShippedContent(), "Main"};
    Peer& client = stage.AddPeer();
    NetworkManagerMMO& manager = static_cast<NetworkManagerMMO&>(client.manager());

    UILoginExtended& login() { return The<UILoginExtended>(client); }

    // Writes an account straight into the server's database, past the registration form. The
    // server's own authenticator hashes the password, so a later login with the plain one finds a
    // matching hash. A code such as 52417 leaves the account waiting for that number at login.
    void Seed(const std::string& account, const std::string& password, int32_t code, const std::string& email = "") {
        auto& onServer = static_cast<NetworkManagerMMO&>(stage.server.manager());
        Database::singleton(stage.server)
            ->Registration(account, onServer.auth->PasswordHash(account, password), email, code, "192.0.2.1");
    }

    void StartClientScreens() {
        The<UIStartSetting>(client).SetClientStart();
        ASSERT_TRUE(Probed());
    }

    // The login screen reaches the server before it logs in.
    [[nodiscard]] bool Probed() {
        // The comma expression runs one more frame after the connection stands, so that the screen
        // can take notice of it, and then yields true. On a timeout && stops before that frame and
        // the answer is false.
        return stage.RunUntil([&] { return client.network().client.isConnected(); }, 10) && (stage.Frames(1), true);
    }
    UICharacterSelection& selection() { return The<UICharacterSelection>(client); }
    UICharacterCreation& creation() { return The<UICharacterCreation>(client); }

    // Chooses to play, registers the account through the registration form and logs in with it.
    void IntoLobby(const std::string& account, const std::string& password) {
        The<UIStartSetting>(client).SetClientStart();
        stage.Frames(2);
        ASSERT_TRUE(Shown(login().panelClients));
        ASSERT_TRUE(Probed());

        // Two buttons with like names: registerButton on the login screen opens the registration
        // form, and buttonRegister on that form sends it. Probed comes first because Press insists
        // on an interactable button.
        Press(login().registerButton);
        login().accountInputRegister->SetText(account);
        login().passwordInputRegister->SetText(password);
        Press(login().buttonRegister);
        stage.Settle();
        EXPECT_EQ(login().statusTextRegister->text, "注册成功！");
        stage.Run(login().timeInfoMessage + 0.1);
        EXPECT_FALSE(Shown(login().panelRegistration));
        EXPECT_EQ(login().accountInput->text(), account);  // the new account is ready to log in

        // No password is typed here. The login works because registering carried it over along
        // with the account name; an empty one would be refused.
        Press(login().loginButton);
        ASSERT_TRUE(stage.RunUntil([&] { return manager.state == NetworkState::Lobby; }, 10));
        stage.Frames(2);
    }

    // Needs a free seat, because Press fails on a createButton that is not interactable. The index
    // follows the order of the dropdown's options: 0 is 战士, 1 is 弓手 and 2 is 法师, so 1 comes back
    // from the server as Archer and 2 as Mage.
    void Create(const std::string& name, int classIndex) {
        Press(selection().createButton);
        stage.Frames(1);
        creation().nameInput->SetText(name);
        creation().classDropdown->SetValue(classIndex);
        stage.Frames(1);
        // Counted before the press, so that the wait is for one more character and not for a fixed
        // number: for the second one this is 1 and the wait ends at 2.
        const size_t before = manager.charactersAvailableMsg.characters.size();
        Press(creation().createButton);
        ASSERT_TRUE(stage.RunUntil([&] { return manager.charactersAvailableMsg.characters.size() > before; }, 5));
        stage.Frames(2);
    }

    // As a player does: a click on the character standing at that seat.
    void Choose(int seat) {
        const Object* standing = manager.selectionLocations.at(seat)->children().front();
        const Ref<Camera> camera = Camera::main(client);
        ASSERT_TRUE(camera);
        // The click goes through the camera and the input, unlike Press, so the character must
        // really be found at that point of the screen. A frame follows the move, the press and the
        // release, so that the game sees them as separate states.
        Input::Of(client).MoveMouse(camera->WorldToScreen(standing->position()));
        stage.Frames(1);
        Input::Of(client).PressMouse();
        stage.Frames(1);
        Input::Of(client).ReleaseMouse();
        stage.Frames(1);
        ASSERT_EQ(manager.selection, seat);
    }
};

TEST_F(ShippedClient, APlayerRegistersLogsInMakesACharacterAndEntersTheWorld) {
    IntoLobby("hero_01", "secret123");
    EXPECT_FALSE(Shown(login().panelClients));
    EXPECT_TRUE(Shown(selection().panel));
    EXPECT_FALSE(selection().startButton->object().activeSelf());  // nobody chosen yet
    EXPECT_FALSE(selection().deleteButton->object().activeSelf());
    EXPECT_TRUE(selection().createButton->interactable);

    Press(selection().createButton);
    stage.Frames(1);
    EXPECT_TRUE(creation().IsVisible());
    EXPECT_FALSE(Shown(selection().panel));
    EXPECT_EQ(creation().classDropdown->options(), (std::vector<std::string>{"战士", "弓手", "法师"}));
    // Refused are thirteen letters, seven Chinese characters, a name with a space and an empty
    // one, while the six Chinese characters further down pass. Bytes cannot be the measure: the
    // thirteen letters take 13 in UTF-8 and the accepted name takes 18. Counting a Chinese
    // character as two gives 13 and 14 for the long names and 12 for the accepted one.
    for (const char* refused : {"abcdefghijklm", "青岚青岚青岚青", "two words", ""}) {
        creation().nameInput->SetText(refused);
        stage.Frames(1);
        EXPECT_FALSE(creation().createButton->interactable) << refused;
    }
    creation().nameInput->SetText("青岚青岚青岚");
    stage.Frames(1);
    EXPECT_TRUE(creation().createButton->interactable);
    Press(creation().cancelButton);
    stage.Frames(1);
    EXPECT_EQ(creation().nameInput->text(), "");  // cancelling forgets the name
    EXPECT_TRUE(Shown(selection().panel));

    Create("青岚", 1);
    ASSERT_EQ(manager.charactersAvailableMsg.characters.size(), 1U);
    EXPECT_EQ(manager.charactersAvailableMsg.characters[0].className, "Archer");
    EXPECT_TRUE(selection().createButton->interactable);  // the shipped account has three seats
    Create("阿岚", 0);
    Create("小岚", 2);
    ASSERT_EQ(manager.charactersAvailableMsg.characters.size(), 3U);
    EXPECT_EQ(manager.charactersAvailableMsg.characters[2].className, "Mage");
    // One of each class on the seats, each in its own clothes.
    ScreenShooter{client, {1280, 720}}.Take("connection-select-three-classes");
    EXPECT_FALSE(selection().createButton->interactable);  // the account is full
    EXPECT_FALSE(selection().startButton->object().activeSelf());

    Choose(0);
    EXPECT_TRUE(selection().startButton->object().activeSelf());
    EXPECT_TRUE(selection().deleteButton->object().activeSelf());
    // A new character lacks the coins, so the dialog carries the refusal and not the question. It
    // stays unanswered: Press invokes startButton's handler directly, whatever lies over the
    // button.
    Press(selection().deleteButton);
    EXPECT_EQ(UIConfirmation::singleton(client)->messageText->text, "删除角色需要角色积分大于300");

    EXPECT_TRUE(selection().lobbyScenery->activeSelf());
    Press(selection().startButton);
    ASSERT_TRUE(stage.RunUntil([&] { return manager.state == NetworkState::World; }, 10));
    stage.Frames(2);
    EXPECT_EQ(Player::localPlayer(client)->name(), "青岚");
    EXPECT_FALSE(Shown(selection().panel));
    EXPECT_FALSE(selection().lobbyScenery->activeSelf()) << "in play the square has no lobby platforms";
    EXPECT_FALSE(Shown(login().panelClients));
    EXPECT_EQ(stage.server.FindAll<Player>().size(), 1U);

    // Leaving for the character choice counts down, lets go of the world and leads through the login again.
    login().ShowQuitRestart();
    Press(login().buttonRestart);
    EXPECT_THAT(login().textRestartInfo->text, testing::StartsWith("3 秒后选择角色"));
    stage.Run(3.2);
    EXPECT_FALSE(Player::localPlayer(client));
    EXPECT_EQ(manager.state, NetworkState::Offline);
    EXPECT_FALSE(Shown(login().panelQuitRestart));
    EXPECT_TRUE(Shown(login().panelClients));
}

TEST_F(ShippedClient, ALostConnectionShowsThePopupAndBringsBackTheLogin) {
    IntoLobby("hero_02", "secret123");
    UIPopup& popup = *UIPopup::singleton(client);
    EXPECT_FALSE(Shown(popup.panel));

    stage.server.network().server.connections().back()->Disconnect();
    stage.Settle();
    EXPECT_TRUE(Shown(popup.panel));
    EXPECT_EQ(popup.messageText->text, "网络连接中断");
    EXPECT_EQ(manager.state, NetworkState::Offline);
    EXPECT_TRUE(Shown(login().panelClients));
    EXPECT_FALSE(Shown(selection().panel));
    EXPECT_TRUE(Probed());  // the login screen looks for the server again
    EXPECT_TRUE(login().loginButton->interactable);
}

// The store is held by another writer: the popup says so, and the form may send the same registration again.
TEST_F(ShippedClient, ARegistrationTheStoreCouldNotKeepMayBeSentAgain) {
    StartClientScreens();
    Press(login().registerButton);
    login().accountInputRegister->SetText("hero_04");
    login().passwordInputRegister->SetText("secret123");
    // SQLite waits this many milliseconds for a lock before it gives up, so with 50 the blocked
    // registration fails quickly instead of holding up the test.
    Database::singleton(stage.server)->connection().Scalar<int64_t>("PRAGMA busy_timeout = 50");
    auto other = std::make_unique<SQLite::Database>((stage.dataFolder.path() / "Database.sqlite").string(),
                                                    SQLite::OPEN_READWRITE);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would put it off until a
    // statement needs it. The server can then store nothing until this transaction ends.
    other->exec("BEGIN IMMEDIATE");

    Press(login().buttonRegister);
    stage.Settle();
    EXPECT_EQ(stage.server.logged.Take("registration of hero_04 not stored: database is locked"), 1);
    UIPopup& popup = *UIPopup::singleton(client);
    EXPECT_TRUE(Shown(popup.panel));
    EXPECT_EQ(popup.messageText->text, storeFailedText);
    EXPECT_TRUE(Shown(login().panelRegistration));

    // Closing the second connection rolls back its open transaction and frees the lock. The form
    // still holds the account and password, so another press is enough.
    other.reset();
    Press(login().buttonRegister);
    stage.Settle();
    EXPECT_EQ(login().statusTextRegister->text, "注册成功！");
}

TEST_F(ShippedClient, TheDeleteConfirmationDeletesTheCharacterItNamed) {
    manager.characterLimit = 2;
    static_cast<NetworkManagerMMO&>(stage.server.manager()).characterLimit = 2;
    IntoLobby("hero_03", "secret123");
    Create("甲", 0);
    Create("乙", 1);
    ASSERT_EQ(manager.charactersAvailableMsg.characters.size(), 2U);
    // Only this screen asks for the coins; the test gives them on the client.
    for (auto& character : manager.charactersAvailableMsg.characters) character.coin = 301;

    Choose(1);
    // Both characters hold 301 coins on the client by now. The rule asks for more than 300, so 301
    // is the smallest amount that brings the question instead of the refusal.
    Press(selection().deleteButton);
    UIConfirmation& confirmation = *UIConfirmation::singleton(client);
    EXPECT_EQ(confirmation.messageText->text, "您真的要删除<b>乙</b>吗?");
    Choose(0);  // the pointer moves on while the dialog is open
    // The selection is now seat 0, 甲, but the dialog was opened for 乙. Confirming must delete the
    // one named in the question; going by the current selection would delete 甲 and leave 乙.
    Press(confirmation.confirmButton);
    ASSERT_TRUE(stage.RunUntil([&] { return manager.charactersAvailableMsg.characters.size() == 1; }, 5));
    EXPECT_EQ(manager.charactersAvailableMsg.characters[0].name, "甲");
}

TEST_F(ShippedClient, ALoginWithoutAPasswordSendsNothing) {
    The<UIStartSetting>(client).SetClientStart();
    ASSERT_TRUE(Probed());
    login().accountInput->SetText("hero_04");
    stage.Frames(1);
    Press(login().loginButton);
    EXPECT_EQ(login().statusTexta->text, "账号或密码不正确");
    EXPECT_TRUE(Shown(login().PanelInfo));
    stage.Run(login().timeInfoMessage + 0.1);
    EXPECT_FALSE(Shown(login().PanelInfo));
    // Probed held above, so a connection to the server does not by itself move the manager out of
    // Offline; that takes a login.
    EXPECT_EQ(manager.state, NetworkState::Offline);
    EXPECT_TRUE(login().loginButton->interactable);
}

TEST_F(ShippedClient, EveryConnectionScreenIsDrawnWithItsWords) {
    ScreenShooter shots{client, {1280, 720}};
    // Takes the picture first and then reads the words from that same draw, so the text belongs to
    // what the picture shows. The name tells in a failure which screen lacked a word.
    const auto shows = [&](const std::string& name, std::initializer_list<const char*> words) {
        shots.Take("connection-" + name);
        const std::string text = shots.list().AllText();
        for (const char* word : words) EXPECT_THAT(text, testing::HasSubstr(word)) << name;
    };
    stage.Frames(1);
    shows("start", {"青岚", "进入游戏", "开启服务器"});

    IntoLobby("hero_07", "secret123");
    Press(selection().createButton);
    stage.Frames(2);
    creation().nameInput->SetText("青岚");
    stage.Frames(1);
    shows("create", {"创建角色", "名字", "职业", "战士"});
    creation().classDropdown->Show();
    stage.Frames(1);
    shows("create-classes", {"战士", "弓手", "法师"});
    creation().classDropdown->Hide();
    stage.Frames(1);
    Press(creation().createButton);
    ASSERT_TRUE(stage.RunUntil([&] { return !manager.charactersAvailableMsg.characters.empty(); }, 5));
    stage.Frames(2);
    Choose(0);
    shows("select", {"选择角色", "进入游戏", "删除角色"});
    Press(selection().deleteButton);
    stage.Frames(1);
    shows("confirmation", {"删除角色需要角色积分大于300", "确定", "取消"});
    UIConfirmation::singleton(client)->confirmButton->onClick.Invoke();

    stage.server.network().server.connections().back()->Disconnect();
    stage.Settle();
    shows("popup", {"网络连接中断", "重新连接"});
    UIPopup::singleton(client)->panel->SetActive(false);
    stage.Frames(1);
    shows("login", {"登录", "账号", "密码", "找回账号"});
    ASSERT_TRUE(Probed());
    Press(login().registerButton);
    stage.Frames(1);
    shows("register", {"注册账号", "邮箱"});
    Press(login().cancelButtonRegister);
    Press(login().rememberButton);
    stage.Frames(1);
    shows("recovery", {"找回账号", "请输入右边的数字", login().codeVerificationText->text.c_str()});
}

TEST_F(ShippedClient, APendingMailCodeIsAskedForBeforeTheGameConnects) {
    Seed("hero_08", "secret123", 52417);
    StartClientScreens();
    login().accountInput->SetText("hero_08");
    login().passwordInput->SetText("secret123");
    stage.Frames(1);
    Press(login().loginButton);
    stage.Settle();
    ScreenShooter{client, {1280, 720}}.Take("connection-verification");
    EXPECT_TRUE(Shown(login().panelVerification));
    EXPECT_FALSE(Shown(login().panelClients));
    EXPECT_EQ(manager.state, NetworkState::Offline);

    // A wrong code keeps the player on this panel. The right one continues the same login: the
    // lobby is reached without another press of loginButton.
    login().codeInput->SetText("11111");
    Press(login().ContinueButton);
    stage.Settle();
    EXPECT_EQ(login().VerificationsStatusText->text, "验证码不正确");
    login().codeInput->SetText("52417");
    Press(login().ContinueButton);
    stage.Settle();
    EXPECT_EQ(login().VerificationsStatusText->text, "验证成功！");
    ASSERT_TRUE(stage.RunUntil([&] { return manager.state == NetworkState::Lobby; }, 10));
    EXPECT_FALSE(Shown(login().panelVerification));
}

TEST_F(ShippedClient, RecoveryAsksForTheShownNumberBeforeItAsksTheServer) {
    Seed("hero_09", "secret123", 0, "hero09@example.com");
    StartClientScreens();
    Press(login().rememberButton);
    ASSERT_TRUE(Shown(login().panelRecoverAccount));
    const std::string shown = login().codeVerificationText->text;
    EXPECT_EQ(shown.size(), 5U);

    // The guess must differ from the number shown, whatever that is: 12345 serves unless it is the
    // shown one, and then 54321 takes its place.
    login().codeVerificationInput->SetText(shown == "12345" ? "54321" : "12345");
    login().emailInputRecover->SetText("hero09@example.com");
    Press(login().ButtonRecover);
    EXPECT_EQ(login().RecoverStatusText->text, "验证码不正确");  // refused here, before anything is sent

    login().codeVerificationInput->SetText(shown);
    Press(login().ButtonRecover);
    stage.Settle();
    EXPECT_EQ(login().RecoverStatusText->text, "已找到账号，请查看邮箱");
    stage.Run(login().timeInfoMessage + 0.1);
    EXPECT_TRUE(Shown(login().panelClients));
    EXPECT_FALSE(Shown(login().panelRecoverAccount));

    Press(login().rememberButton);
    EXPECT_NE(login().codeVerificationText->text, shown);  // a new number each time
}

}  // namespace
}  // namespace qinglan
