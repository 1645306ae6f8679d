/*
 * Runs the session around the engine's network manager on both sides. On the server a login leads
 * to a lobby entry and a character list, and a disconnect leads through the combat-logout wait and
 * a save to the player's removal. On the client, messages and the local player's appearance move
 * state from Handshake to Lobby to World, and a stop or disconnect returns it to Offline. The
 * lobby and _sentCharacters are kept per connection, so both must be cleaned up together when a
 * connection is removed or the server stops.
 */
#include "net/NetworkManagerMMO.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "net/LoginExtended.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/database/Database.h"
#include "platform/base/Pattern.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/view/Camera.h"
#include "social/chat/IllegalWordDetection.h"

namespace qinglan {

void NetworkManagerMMO::ServerInfo::Describe(Fields& f) {
    f.value("name", name);
    f.value("ip", ip);
}

Ref<NetworkManagerMMO> NetworkManagerMMO::singleton(World& world) {
    return NetworkManager::singleton(world).As<NetworkManagerMMO>();
}

void NetworkManagerMMO::Describe(Fields& f) {
    NetworkManager::Describe(f);
    f.value("accountMinLength", accountMinLength);
    f.value("accountMaxLength", accountMaxLength);
    f.value("passwordMinLength", passwordMinLength);
    f.value("passwordMaxLength", passwordMaxLength);
    f.link("loginExtended", loginExtended);
    f.link("auth", auth);
    f.value("serverList", serverList);
    f.value("combatLogoutDelay", combatLogoutDelay);
    f.value("selection", selection);
    f.value("selectionLocations", selectionLocations);
    f.value("selectionCameraLocation", selectionCameraLocation);
    f.value("playerClasses", playerClasses);
    f.value("characterLimit", characterLimit);
    f.value("saveInterval", saveInterval);
    f.value("onStartClient", onStartClient);
    f.value("onStopClient", onStopClient);
    f.value("onStartServer", onStartServer);
    f.value("onStopServer", onStopServer);
    f.value("onClientConnect", onClientConnect);
    f.value("onServerConnect", onServerConnect);
    f.value("onClientCharactersAvailable", onClientCharactersAvailable);
    f.value("onServerCharacterCreate", onServerCharacterCreate);
    f.value("onServerCharacterSelect", onServerCharacterSelect);
    f.value("onServerCharacterDelete", onServerCharacterDelete);
    f.value("onClientDisconnect", onClientDisconnect);
    f.value("onClientError", onClientError);
    f.value("onServerDisconnect", onServerDisconnect);
    // Content binds to the handler by this text, so renaming it here breaks the bindings that
    // content holds.
    f.listener("OnStartServer_Registration", &NetworkManagerMMO::OnStartServer_Registration);
}

// The minimum checks also bound the maximum: a minimum of 6 with a maximum of 5 fails, and so does
// any maximum below 1. saveInterval must be above 0 because it is both the period of the repeated
// save and the pause between tries of a failed one.
void NetworkManagerMMO::OnValidate(Validation& check) {
    NetworkManager::OnValidate(check);
    if (accountMinLength < 1 || accountMinLength > accountMaxLength) {
        check.Fail(fmt::format("'accountMinLength' is {}, expected 1 to 'accountMaxLength' ({})", accountMinLength,
                               accountMaxLength));
    }
    if (passwordMinLength < 1 || passwordMinLength > passwordMaxLength) {
        check.Fail(fmt::format("'passwordMinLength' is {}, expected 1 to 'passwordMaxLength' ({})", passwordMinLength,
                               passwordMaxLength));
    }
    if (combatLogoutDelay < 0) check.Fail("'combatLogoutDelay' is below 0, expected 0 or more");
    if (characterLimit < 1) check.Fail("'characterLimit' is below 1, expected 1 or more");
    if (saveInterval <= 0) check.Fail("'saveInterval' is 0 or less, expected more than 0");
}

void NetworkManagerMMO::Awake() {
    // The handshake is the game's authenticator, whatever content links there.
    authenticator = auth;
    NetworkManager::Awake();
    // From the start, not from the login: the account service may answer a probe with an error too.
    network().client.handlers.Add(*this, &NetworkManagerMMO::OnClientError, Access::Anyone);
}

// Entering the world is noticed by polling: the local player's presence is the sign, and state is
// set again on each frame while it lasts.
void NetworkManagerMMO::Update() {
    if (network().client.localPlayer()) state = NetworkState::World;
}

// The database is found and connected before any handler is added, so no lobby message can reach a
// store that is not there. A scene without one stops the start with an exception.
void NetworkManagerMMO::OnStartServer() {
    const Ref<Database> database = Database::singleton(world());
    if (!database) throw std::runtime_error("the scene has no database");
    database->Connect();
    MessageHandlers& handlers = network().server.handlers;
    handlers.Add(*this, &NetworkManagerMMO::OnServerCharacterCreate);
    handlers.Add(*this, &NetworkManagerMMO::OnServerCharacterSelect);
    handlers.Add(*this, &NetworkManagerMMO::OnServerCharacterDelete);
    // The first save comes one interval after the start, so with 60 they fall at 60, 120 and 180
    // seconds. OnStopServer cancels the repetition by this same name.
    InvokeRepeating("SavePlayers", saveInterval, saveInterval, [this] { SavePlayers(); });
    // Last, so that listeners such as OnStartServer_Registration find the database connected.
    onStartServer.Invoke();
}

// The periodic save is cancelled first, then the players are saved while they are still in the
// world, and only then are the connection tables emptied and the listeners told.
void NetworkManagerMMO::OnStopServer() {
    CancelInvoke("SavePlayers");
    // Whoever is still in the world, fighting or waiting out a combat logout, leaves it now: a stop must not cost
    // anyone the time since the last periodic save.
    const std::vector<Player*> players = PlayersInWorld();
    if (!players.empty() && SaveAll(players, false)) log().Info("saved {} player(s)", players.size());
    // A server that starts again in this process owes nothing to the connections of the last one.
    lobby.clear();
    _sentCharacters.clear();
    onStopServer.Invoke();
}

void NetworkManagerMMO::OnStartClient() {
    MessageHandlers& handlers = network().client.handlers;
    handlers.Add(*this, &NetworkManagerMMO::OnClientCharactersAvailable);
    onStartClient.Invoke();
}

void NetworkManagerMMO::OnStopClient() {
    // A client stopped on purpose hears no disconnect, yet it is offline all the same.
    state = NetworkState::Offline;
    onStopClient.Invoke();
}

void NetworkManagerMMO::OnServerConnect(Connection& connection) {
    const std::string* account = LobbyAccount(connection);
    SendCharacterList(connection, account ? *account : std::string{});
    onServerConnect.Invoke(&connection);
}

void NetworkManagerMMO::OnClientConnect() {
    onClientConnect.Invoke(network().client.connection());
}

// The wait is what remains of the combat time. With a delay of 5, a last fight at 100 and a
// disconnect at 102, 3 seconds are left; at 110 the result is -5, which counts as 0. A connection
// without a player in the online list waits 0 as well, but takes the same path.
void NetworkManagerMMO::Disconnect(Connection& connection, bool close) {
    float delay = 0;
    if (const Ref<Object>& player = connection.player()) {
        for (const auto& [name, link] : Player::onlinePlayers(world())) {
            const Player* online = link.get();
            if (!online || &online->object() != player.get()) continue;
            const double left = online->lastCombatTime + combatLogoutDelay - now();
            delay = static_cast<float>(std::max(left, 0.0));
        }
    }
    StartRoutine(RemoveAfterLogoutDelay(connection.shared_from_this(), delay, close));
}

// The player stays in the world for its combat-logout time, so that closing the game cannot save it from a fight.
Routine NetworkManagerMMO::RemoveAfterLogoutDelay(std::shared_ptr<Connection> connection, float delay, bool close) {
    // The connection is held by value, so it stays alive through this wait and the ones below,
    // even if its other owners let go.
    co_await Wait{delay};
    // Read anew: an earlier removal of the same connection may have taken the player already. A save that fails
    // keeps the player in the world until one succeeds, so that nothing since the last save is lost.
    while (const Ref<Object> player = connection->player()) {
        Player* character = player->Get<Player>();
        // An object without a Player component has nothing to save and must not hold up the
        // removal.
        if (!character || SaveOne(*character)) break;
        co_await Wait{saveInterval};
    }
    onServerDisconnect.Invoke(connection.get());
    // The lobby's share of the connection ends here; the routine's own keeps it valid for the
    // lines below.
    lobby.erase(connection);
    // The key is a bare address, which a later connection may be given again; an entry left behind
    // would pass it a stranger's list.
    _sentCharacters.erase(connection.get());
    NetworkManager::OnServerDisconnect(*connection);
    if (close) connection->Disconnect();
}

void NetworkManagerMMO::OnClientDisconnect() {
    log().Info("OnClientDisconnect");
    // The camera may follow the player, which goes with the connection.
    if (const Ref<Camera> camera = Camera::main(world()); camera && camera->object().parent()) {
        camera->object().SetParent(nullptr);
    }
    state = NetworkState::Offline;
    onClientDisconnect.Invoke(network().client.connection());
}

void NetworkManagerMMO::ServerSendError(Connection& connection, const std::string& error, bool disconnect) {
    connection.Send(ErrorMsg{.text = error, .causesDisconnect = disconnect});
    // The client hangs up on such an error; one that does not must not stay to guess passwords.
    if (disconnect) connection.Disconnect();
}

// Only a std::runtime_error counts as a failed store; other exceptions pass on to the caller. On
// false the caller must not go on as if the write had happened.
bool NetworkManagerMMO::StoredFor(Connection& connection, std::string_view what, const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const std::runtime_error& error) {
        log().Error("{} not stored: {}", what, error.what());
        ServerSendError(connection, storeFailedText, false);
        return false;
    }
}

// Either pattern is enough. "Knight_2" passes the first with 8 characters, "李明" passes the second,
// and "李明abcde" fails both: the first takes no Chinese, and its 7 characters exceed the second's
// 6.
bool NetworkManagerMMO::IsAllowedCharacterName(const std::string& characterName) const {
    static const Pattern latin("^[_a-zA-Z0-9]{1,12}$");
    static const Pattern withChinese(R"(^[\u4e00-\u9fa5_a-zA-Z0-9]{1,6}$)");
    if (!latin.Matches(characterName) && !withChinese.Matches(characterName)) return false;
    // Judged in small letters: a banned word in capitals makes no better a name.
    std::string lowered = characterName;
    // Only A to Z are shifted, "K" (75) to "k" (107), so the bytes of Chinese characters stay as
    // they are.
    std::ranges::transform(lowered, lowered.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; });
    return !IllegalWordDetection::Of(world()).IllegalWordsExistJudgement(lowered);
}

// Searched by address, since the map's keys are shared pointers and the caller has only a
// reference. The result points into the map and is valid until that entry is erased.
const std::string* NetworkManagerMMO::LobbyAccount(const Connection& connection) const {
    for (const auto& [entry, account] : lobby) {
        if (entry.get() == &connection) return &account;
    }
    return nullptr;
}

// Catches every std::exception, because one that escaped would end the removal routine halfway.
// The false answer is what makes that routine wait and try again.
bool NetworkManagerMMO::SaveOne(Player& player) {
    try {
        Database::singleton(world())->CharacterSave(player, false, true);
    } catch (const std::exception& error) {
        log().Error("saving {} failed, it stays in the world: {}", player.name(), error.what());
        return false;
    }
    log().Info("saved:{}", player.name());
    return true;
}

void NetworkManagerMMO::OnClientError(const ErrorMsg& message) {
    log().Info("OnClientError: {}", message.text);
    // Listeners get the text before the connection is closed, so it is known by the time the
    // disconnect is handled.
    onClientError.Invoke(message.text);
    if (!message.causesDisconnect) return;
    // A host runs server and client in one process, so it stops both instead of closing only its
    // client's link.
    if (network().isHost()) {
        StopHost();
    } else if (Connection* connection = network().client.connection()) {
        connection->Disconnect();
    }
}

void NetworkManagerMMO::OnClientCharactersAvailable(const CharactersAvailableMsg& message) {
    charactersAvailableMsg = message;
    log().Info("characters available:{}", message.characters.size());
    state = NetworkState::Lobby;
    // The list can arrive more than once, and old pictures would otherwise stand among the new
    // ones.
    ClearPreviews();
    // The shorter list decides: 3 characters with 2 locations show 2, and the third is only in the
    // stored message.
    const size_t shown = std::min(message.characters.size(), selectionLocations.size());
    for (size_t i = 0; i < shown; ++i) {
        const CharactersAvailableMsg::CharacterPreview& character = message.characters[i];
        const auto found = std::ranges::find_if(playerClasses, [&](const Prefab<Player>& prefab) {
            return prefab && prefab.name() == character.className;
        });
        if (found == playerClasses.end()) {
            // The place stays empty and the later characters do not move up. If character 0 has no
            // prefab, character 1 still stands at location 1 with index 1, so indices keep
            // matching the list the server sent.
            log().Warning("Character Selection: no prefab found for class {}", character.className);
        } else if (Object* location = selectionLocations[i].get()) {
            LoadPreview(*found, *location, static_cast<int32_t>(i), character);
        }
    }
    if (const Ref<Camera> camera = Camera::main(world()); camera && selectionCameraLocation) {
        camera->object().SetPosition(selectionCameraLocation->position());
        camera->object().SetRotation(selectionCameraLocation->rotation());
    }
    // Last, so that listeners already find the Lobby state, the stored message and the previews in
    // place.
    onClientCharactersAvailable.Invoke(message);
}

}  // namespace qinglan
