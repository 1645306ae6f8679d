// The lobby's side of the network manager: the character list, the making, entering and deleting of characters, the
// start positions, and the saves of the players in the world.
#include <algorithm>
#include <set>

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "net/NetworkManagerMMO.h"
#include "net/NetworkStartPositionForClass.h"
#include "net/SelectableCharacter.h"
#include "net/database/Database.h"
#include "platform/replication/Network.h"
#include "platform/view/TextLabel.h"

namespace qinglan {
namespace {

// The three texts for a client that is not in the lobby are sent with true as ServerSendError's
// last argument, the other five with false.
constexpr auto createNotInLobbyText = "创建角色：不在大厅";
constexpr auto selectNotInLobbyText = "选择角色：不在大厅";
constexpr auto deleteNotInLobbyText = "删除角色：不在大厅";
constexpr auto invalidNameText = "名称不合法";
constexpr auto nameTakenText = "名称已存在";
constexpr auto characterLimitText = "角色数量已达到上限";
constexpr auto invalidClassText = "无效的职业";
constexpr auto invalidIndexText = "无效的角色索引";

// An entry without an item becomes an empty slot whatever its amount, so a gap in the defaults
// keeps its place.
ItemSlot SlotOf(const ScriptableItemAndAmount& entry) {
    return entry.item ? ItemSlot(Item(*entry.item), entry.amount) : ItemSlot{};
}

}  // namespace

// The names are kept in the order sent, because selecting and deleting name a character only by
// its index in this list. Every change to an account's characters has to be followed by a new
// list, or the client's indices point at the wrong names.
void NetworkManagerMMO::SendCharacterList(Connection& connection, const std::string& account) {
    // Made before the old names are cleared: if loading throws, the indices the client holds still
    // match.
    const CharactersAvailableMsg message = MakeCharactersAvailableMessage(account);
    std::vector<std::string>& names = _sentCharacters[&connection];
    names.clear();
    for (const CharactersAvailableMsg::CharacterPreview& preview : message.characters) names.push_back(preview.name);
    connection.Send(message);
}

// Loads each character as a real player object, copies what the lobby shows from it, and destroys
// the objects again on success and on failure alike.
CharactersAvailableMsg NetworkManagerMMO::MakeCharactersAvailableMessage(const std::string& account) {
    Database& database = *Database::singleton(world());
    std::vector<Player*> previews;
    CharactersAvailableMsg message;
    try {
        for (const std::string& name : database.CharactersForAccount(account)) {
            // A character that does not load is left out and takes no index. If B of A, B and C
            // fails, the list is A and C, and index 1 means C.
            if (Player* preview = database.CharacterLoad(name, playerClasses, true)) previews.push_back(preview);
        }
        for (const Player* preview : previews) {
            CharactersAvailableMsg::CharacterPreview& shown = message.characters.emplace_back();
            shown.name = preview->name();
            shown.className = preview->className;
            if (const auto* gear = preview->object().Get<PlayerEquipment>()) shown.equipment = gear->slots.entries();
            shown.coin = preview->itemMall ? static_cast<int64_t>(preview->itemMall->coins) : 0;
        }
        CharactersAvailableMsg forAddons = message;
        Utils::InvokeMany(forAddons, "Load_", previews);
    } catch (...) {
        for (Player* preview : previews) preview->object().Destroy();
        throw;
    }
    // Destroyed before their first frame, previews never enter the list of players in the world.
    for (Player* preview : previews) preview->object().Destroy();
    return message;
}

// Checks the request, builds the character in the world, saves it and destroys it again. The
// player who made it enters the world only through a later OnServerCharacterSelect.
void NetworkManagerMMO::OnServerCharacterCreate(Connection& connection, const CharacterCreateMsg& message) {
    const std::string* inLobby = LobbyAccount(connection);
    if (!inLobby) {
        ServerSendError(connection, createNotInLobbyText, true);
        return;
    }
    // A copy, so that the name does not depend on what the pointer leads to while the store and
    // the hooks run.
    const std::string account = *inLobby;
    Database& database = *Database::singleton(world());
    if (!IsAllowedCharacterName(message.name)) {
        ServerSendError(connection, invalidNameText, false);
        return;
    }
    if (database.CharacterExists(message.name)) {
        ServerSendError(connection, nameTakenText, false);
        return;
    }
    // With a limit of 4, an account that has 3 characters may make one more, and one that has 4 is
    // refused.
    if (database.CharactersForAccount(account).size() >= static_cast<size_t>(characterLimit)) {
        ServerSendError(connection, characterLimitText, false);
        return;
    }
    // The index comes from the client and is used on playerClasses just below, so both ends are
    // tested.
    if (message.classIndex < 0 || static_cast<size_t>(message.classIndex) >= playerClasses.size()) {
        ServerSendError(connection, invalidClassText, false);
        return;
    }

    Player& player = CreateCharacter(playerClasses[message.classIndex], message.name, account);
    bool stored = false;
    try {
        // The hooks run before the save, so what they change on the new player is stored with it.
        onServerCharacterCreate.Invoke(message, &player);
        stored = StoredFor(connection, fmt::format("new character {} of {}", message.name, account),
                           [&] { database.CharacterSave(player, false, true); });
    } catch (...) {
        player.object().Destroy();
        throw;
    }
    // Made only to be saved: it lives on in the store, or not at all.
    player.object().Destroy();
    // After a failed save no list is sent, and the one the client has still holds.
    if (stored) SendCharacterList(connection, account);
}

// Leaves a new player in the world with its starting items; the caller has to destroy it. The
// template's name is kept as className and is also what picks the start position.
Player& NetworkManagerMMO::CreateCharacter(const Prefab<Player>& classTemplate, const std::string& characterName,
                                           const std::string& account) {
    Player& player = world().Instantiate(classTemplate, GetStartPositionFor(classTemplate.name()));
    player.object().name = characterName;
    player.account = account;
    player.className = classTemplate.name();

    if (auto* bag = player.object().Get<PlayerInventory>()) {
        // Every slot is filled, with or without an item: a size of 30 with 3 default items gives 3
        // filled slots and 27 empty ones. Default items beyond the size are dropped.
        for (int j = 0; j < bag->size; ++j) {
            bag->slots.Add(static_cast<size_t>(j) < bag->defaultItems.size() ? SlotOf(bag->defaultItems[j])
                                                                             : ItemSlot{});
        }
    }
    if (auto* gear = player.object().Get<PlayerEquipment>()) {
        for (const EquipmentInfo& info : gear->slotInfo) gear->slots.Add(SlotOf(info.defaultItem));
    }
    if (player.health) player.health->SetCurrent(player.health->max());
    if (player.mana) player.mana->SetCurrent(player.mana->max());
    return player;
}

// Puts a figure of the character under the given location, as a child, which is how ClearPreviews
// finds it again. The player component is switched off, so the figure is only there to be shown
// and picked.
void NetworkManagerMMO::LoadPreview(const Prefab<Player>& classTemplate, Object& location, int32_t selectionIndex,
                                    const CharactersAvailableMsg::CharacterPreview& character) {
    Player& preview = world().Instantiate(classTemplate, &location);
    preview.SetEnabled(false);
    preview.object().name = character.name;
    if (preview.nameOverlay) preview.nameOverlay->text = character.name;
    if (auto* gear = preview.object().Get<PlayerEquipment>()) {
        // The equipment came over in slot order, so adding it in turn puts each item at its own
        // index.
        for (const ItemSlot& worn : character.equipment) gear->slots.Add(worn);
        // The preview is never spawned, so nothing else dresses it.
        for (int index = 0; index < static_cast<int>(gear->slots.size()); ++index) {
            if (gear->slots[index].amount > 0) gear->RefreshLocation(index);
        }
    }
    preview.object().Add<SelectableCharacter>().index = selectionIndex;
}

void NetworkManagerMMO::ClearPreviews() {
    // -1 stands for no selection, as the indices start at 0.
    selection = -1;
    for (const Ref<Object>& location : selectionLocations) {
        // Only the first child is destroyed, so a location is expected to hold one preview at a
        // time.
        if (location && !location->children().empty()) location->children().front()->Destroy();
    }
}

// The first start claimed for this class wins at once. Failing that, one of the unclaimed starts
// is drawn at random, and if there are none, any start will do.
Vec2 NetworkManagerMMO::GetStartPositionFor(const std::string& className) const {
    std::vector<const NetworkStartPosition*> open;
    for (const Ref<NetworkStartPosition>& start : NetworkStartPosition::All(world())) {
        if (!start) continue;
        const auto* forClass = start->object().Get<NetworkStartPositionForClass>();
        // A start that carries the class component but names no prefab counts as unclaimed.
        if (!forClass || !forClass->playerPrefab) {
            open.push_back(start.get());
        } else if (forClass->playerPrefab.name() == className) {
            return start->position();
        }
    }
    // Another class's start is its own: a class without one begins where no class has claimed the ground.
    if (open.empty()) return NetworkStartPosition::Any(world()).position();
    return open[static_cast<size_t>(world().random().Range(0, static_cast<int>(open.size())))]->position();
}

// Goes by distance alone and ignores which class a start is claimed for. With no start in the
// world it returns the point it was given.
Vec2 NetworkManagerMMO::GetNearestStartPosition(World& world, Vec2 from) {
    std::vector<Object*> starts;
    for (const Ref<NetworkStartPosition>& start : NetworkStartPosition::All(world)) {
        if (start) starts.push_back(&start->object());
    }
    const Object* nearest = Utils::GetNearestTransform(starts, from);
    return nearest ? nearest->position() : from;
}

// Turns an index in the list last sent into a player in the world, gives it to the connection, and
// only then takes the connection out of the lobby. Each earlier failure leaves the lobby entry and
// the sent names as they were, so the client can choose again.
void NetworkManagerMMO::OnServerCharacterSelect(Connection& connection, const CharacterSelectMsg& message) {
    const std::string* inLobby = LobbyAccount(connection);
    if (!inLobby) {
        log().Info("CharacterSelect: not in lobby{}", connection.description());
        ServerSendError(connection, selectNotInLobbyText, true);
        return;
    }
    const std::string account = *inLobby;
    // A connection that was never sent a list gets an empty one here, so that every index is
    // refused below.
    const std::vector<std::string>& names = _sentCharacters[&connection];
    Player* player = nullptr;
    if (message.index >= 0 && static_cast<size_t>(message.index) < names.size()) {
        // Entering marks the character online in the store; a load that cannot leaves no player behind.
        const std::string& name = names[message.index];
        const bool loaded = StoredFor(connection, fmt::format("entering {} of {}", name, account), [&] {
            player = Database::singleton(world())->CharacterLoad(name, playerClasses, false);
        });
        if (!loaded) return;
    }
    // Reached for an index outside the list and for a character that the store did not load; both
    // get the same answer.
    if (!player) {
        log().Info("invalid character index: {} {}", account, message.index);
        ServerSendError(connection, invalidIndexText, false);
        return;
    }

    try {
        network().server.AddPlayerForConnection(connection, player->object());
    } catch (...) {
        // Left in the world, a player that no connection owns would hold the account until the server stops.
        player->object().Destroy();
        throw;
    }
    // Recorded before the hooks run, so that OnlinePlayerOf can already find the player from
    // within them.
    _selected[account] = player;
    onServerCharacterSelect.Invoke(account, &player->object(), &connection, message);
    // From here on, a second select, create or delete from this connection is answered as not in
    // the lobby.
    lobby.erase(connection.shared_from_this());
    _sentCharacters.erase(&connection);
}

void NetworkManagerMMO::OnServerCharacterDelete(Connection& connection, const CharacterDeleteMsg& message) {
    const std::string* inLobby = LobbyAccount(connection);
    if (!inLobby) {
        log().Info("CharacterDelete: not in lobby: {}", connection.description());
        ServerSendError(connection, deleteNotInLobbyText, true);
        return;
    }
    const std::string account = *inLobby;
    const std::vector<std::string>& names = _sentCharacters[&connection];
    // Tested before the list is read, since the index is the client's own.
    if (message.index < 0 || static_cast<size_t>(message.index) >= names.size()) {
        log().Info("invalid character index: {} {}", account, message.index);
        ServerSendError(connection, invalidIndexText, false);
        return;
    }
    const std::string name = names[message.index];
    const bool deleted = StoredFor(connection, fmt::format("deleting {} of {}", name, account),
                                   [&] { Database::singleton(world())->CharacterDelete(name); });
    if (!deleted) return;
    log().Info("delete character: {}", name);
    onServerCharacterDelete.Invoke(message);
    // Deleting shifts the indices: once A is gone from A, B and C, index 0 means B, so the client
    // needs the new list before its next choice.
    SendCharacterList(connection, account);
}

// Looks first among the listed players, then among those selected, which covers the time before a
// new player is listed. Null when neither knows the account.
Player* NetworkManagerMMO::OnlinePlayerOf(const std::string& account) const {
    if (Player* player = Player::OnlineOfAccount(world(), account)) return player;
    const auto selected = _selected.find(account);
    return selected == _selected.end() ? nullptr : selected->second.get();
}

// Joins two sources, the listed players and those owned by a connection. Most players can turn up
// in both, so the set lets each through once, while the vector keeps the order in which they were
// found.
std::vector<Player*> NetworkManagerMMO::PlayersInWorld() const {
    std::vector<Player*> players;
    std::set<const Player*> listed;
    const auto add = [&](Player* player) {
        // Players about to be destroyed are passed over, so they are not saved again.
        if (player && !player->object().isDoomed() && listed.insert(player).second) players.push_back(player);
    };
    for (const auto& [name, player] : Player::onlinePlayers(world())) add(player.get());
    // A player selected in this frame has not yet had the first frame that lists it.
    for (const std::shared_ptr<Connection>& connection : network().server.connections()) {
        if (connection->player()) add(connection->player()->Get<Player>());
    }
    return players;
}

// A failed save is logged and returned as false instead of thrown, so the caller goes on running
// and can save again later.
bool NetworkManagerMMO::SaveAll(const std::vector<Player*>& players, bool online) {
    try {
        // A full server's save takes several frames' time, through which the clients go on sending.
        Database::singleton(world())->CharacterSaveMany(players, online, [this] { network().server.ReadAhead(); });
        return true;
    } catch (const std::exception& error) {
        log().Error("saving {} player(s) failed, the store keeps its last save: {}", players.size(), error.what());
        return false;
    }
}

void NetworkManagerMMO::SavePlayers() {
    const std::vector<Player*> players = PlayersInWorld();
    // With nobody in the world the save still runs, but nothing is logged.
    if (SaveAll(players, true) && !players.empty()) log().Info("saved {} player(s)", players.size());
}

}  // namespace qinglan
