// The game's network manager, one per process on client, server and host alike. Beside the engine's start and stop it
// keeps the lobby of logged-in connections that have no player yet, with their characters to make, enter and delete,
// answers the account service's messages, saves the players in the world now and then and when the server stops,
// saves and removes a player whose connection closed once its combat-logout time is over, and brings the client's
// reactions to errors and disconnects.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetMessages.h"
#include "net/database/Tables.h"
#include "platform/base/Names.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class LoginExtended;
class NetworkAuthenticatorMMO;
class Player;

enum class NetworkState : int32_t { Offline = 0, Handshake = 1, Lobby = 2, World = 3 };

constexpr auto NamesOf(NetworkState) {
    return std::array{Named{NetworkState::Offline, "Offline"}, Named{NetworkState::Handshake, "Handshake"},
                      Named{NetworkState::Lobby, "Lobby"}, Named{NetworkState::World, "World"}};
}

using ConnectionEvent = Event<Connection*>;
using CharactersAvailableEvent = Event<CharactersAvailableMsg>;
using CharacterCreateEvent = Event<CharacterCreateMsg, Player*>;
using CharacterSelectEvent = Event<std::string, Object*, Connection*, CharacterSelectMsg>;
using CharacterDeleteEvent = Event<CharacterDeleteMsg>;

class NetworkManagerMMO : public NetworkManager {
public:
    struct ServerInfo {
        std::string name;
        std::string ip;

        void Describe(Fields& f);
    };

    int32_t accountMinLength = 6;
    int32_t accountMaxLength = 16;
    int32_t passwordMinLength = 6;
    int32_t passwordMaxLength = 16;
    Ref<LoginExtended> loginExtended;
    Ref<NetworkAuthenticatorMMO> auth;
    NetworkState state = NetworkState::Offline;
    // Held by the connection itself, so that an entry outlives the closing of its link until the delayed removal.
    std::map<std::shared_ptr<Connection>, std::string> lobby;
    std::vector<ServerInfo> serverList{{"Local", "127.0.0.1"}};
    float combatLogoutDelay = 5;
    int32_t selection = -1;  // client: the lobby character the pointer chose; -1 for none
    std::vector<Ref<Object>> selectionLocations;  // client: where the lobby shows its characters, one each
    Ref<Object> selectionCameraLocation;  // client: where the camera looks at them from
    // The classes a new character may take, named by their templates; the lobby's class index counts in this list.
    std::vector<Prefab<Player>> playerClasses;
    int32_t characterLimit = 1;
    float saveInterval = 60;
    Event<> onStartClient;
    Event<> onStopClient;
    Event<> onStartServer;
    Event<> onStopServer;
    ConnectionEvent onClientConnect;
    ConnectionEvent onServerConnect;
    CharactersAvailableEvent onClientCharactersAvailable;
    CharacterCreateEvent onServerCharacterCreate;
    CharacterSelectEvent onServerCharacterSelect;
    CharacterDeleteEvent onServerCharacterDelete;
    ConnectionEvent onClientDisconnect;
    Event<std::string> onClientError;  // client: the text of an error the server sent, for the popup to show
    ConnectionEvent onServerDisconnect;
    CharactersAvailableMsg charactersAvailableMsg;

    static Ref<NetworkManagerMMO> singleton(World& world);

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Awake() override;
    void Update() override;

    void OnServerConnect(Connection& connection) override;
    // Also run for the connection of a player whose account logs in anew; `close` then ends that connection too,
    // once its player is gone.
    void OnServerDisconnect(Connection& connection) override { Disconnect(connection, false); }
    void Disconnect(Connection& connection, bool close);
    void OnClientConnect() override;
    void OnClientDisconnect() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void OnStopServer() override;
    void OnStopClient() override;

    // 1 to 12 Latin letters, digits and "_", or 1 to 6 when common Chinese characters are among them; and no banned
    // word, whatever the case of its letters.
    virtual bool IsAllowedCharacterName(const std::string& characterName) const;

    void ServerSendError(Connection& connection, const std::string& error, bool disconnect);
    // Runs a write that the client asked for. When the store fails, nothing of it is kept (it is one statement or one
    // transaction), the log says what and why (`… not stored: …`), and the client is told and stays connected, so
    // that it may ask again: the trouble is the server's, and no fault of the client's to close it for.
    bool StoredFor(Connection& connection, std::string_view what, const std::function<void()>& write);
    CharactersAvailableMsg MakeCharactersAvailableMessage(const std::string& account);

    // The lobby: a logged-in connection makes, enters and deletes its account's characters. Indices count in the
    // list that the connection was last sent.
    void OnServerCharacterCreate(Connection& connection, const CharacterCreateMsg& message);
    void OnServerCharacterSelect(Connection& connection, const CharacterSelectMsg& message);
    void OnServerCharacterDelete(Connection& connection, const CharacterDeleteMsg& message);

    // A new character of the class, at its start and with the class's first items; not saved yet.
    Player& CreateCharacter(const Prefab<Player>& classTemplate, const std::string& characterName,
                            const std::string& account);
    // The first start position that is meant for the class, or else any that is meant for no class.
    Vec2 GetStartPositionFor(const std::string& className) const;
    // Client: a picture of the lobby's character at the location, wearing what it wears. It is no player: its player
    // component never starts, so it never joins the players of this world.
    void LoadPreview(const Prefab<Player>& classTemplate, Object& location, int32_t selectionIndex,
                     const CharactersAvailableMsg::CharacterPreview& character);
    void ClearPreviews();

    // The registered start position nearest to the point; the point itself when there is none.
    static Vec2 GetNearestStartPosition(World& world, Vec2 from);

    // Every player in the world, in one transaction. A failure is logged and rolls the whole save back, so the
    // store keeps the last save that succeeded; the server goes on.
    void SavePlayers();

    // The account a lobby connection logged in with; none outside the lobby.
    const std::string* LobbyAccount(const Connection& connection) const;

    // The player of that account in the world; none when it has none. A selected player counts from the moment of
    // its selection, before its first frame.
    Player* OnlinePlayerOf(const std::string& account) const;

    // The account service: bound in content to `onStartServer`, it registers the four handlers that a client's probe
    // connection may use before it logs in.
    void OnStartServer_Registration();
    void AccountRegistration(Connection& connection, const RegistrationMsg& message);
    void TryLogin(Connection& connection, const TryLoginMsg& message);
    void UpdateVerification(Connection& connection, const UpdateVerificationMsg& message);
    void AccountRecovery(Connection& connection, const AccountRecoveryMsg& message);

    void SendRegistrationReplyMessage(Connection& connection, RegistrationError reply);
    void SendLoginReplyMessage(Connection& connection, LoginError error, const std::string& dateEnd,
                               int32_t verification);
    void SendLoginExtendedMessage_LoginExtended(Connection& connection, LoginError error, const std::string& dateEnd,
                                                int32_t verification);

    // The account checks that the pre-login and the handshake share. `AccessCheck` comes before the version check,
    // `AccountCheck` after it; both answer `none` when they pass.
    LoginError AccessCheck(Connection& connection);
    LoginError AccountCheck(Connection& connection, const std::string& account, const std::string& passwordHash,
                            std::optional<accounts>& stored);

    bool CheckIPBannedSystem(Connection& connection);
    bool CheckBannedAcccount(const std::string& account, bool banned, Connection& connection);
    bool CheckPassword(const std::string& account, const std::string& passwordInDatabase,
                       const std::string& tryPassword, Connection& connection);

    // False when the store failed, which is logged; the store then keeps its last save.
    bool SaveAll(const std::vector<Player*>& players, bool online);

private:
    void SendCharacterList(Connection& connection, const std::string& account);
    // Those waiting out their combat-logout time included.
    std::vector<Player*> PlayersInWorld() const;
    bool SaveOne(Player& player);
    Routine RemoveAfterLogoutDelay(std::shared_ptr<Connection> connection, float delay, bool close);
    void OnClientError(const ErrorMsg& message);
    void OnClientCharactersAvailable(const CharactersAvailableMsg& message);

    // The names of the list each lobby connection was last sent, in its order.
    std::map<const Connection*, std::vector<std::string>> _sentCharacters;
    // The last player selected for each account, for the frames before its first, when the world does not list it.
    std::map<std::string, Ref<Player>, std::less<>> _selected;
};

}  // namespace qinglan
