// Writes the fuzz targets' seed corpus: the packets of a real login on the stage, each of the player's commands with
// zeros for its arguments, and what the client was sent meanwhile. Usage: fuzz-seeds FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "Harness.h"
#include "core/entity/Player.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/replication/Network.h"
#include "platform/replication/Protocol.h"
#include "platform/replication/RemoteCall.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

// Larger packets, such as the whole world at login, only slow the fuzzer down.
constexpr size_t largestSeed = 16 * 1024;

// The bytes that zeros of these types take on the wire; a guess of 4 for a link or an enumeration.
size_t ZeroSize(const std::vector<const std::type_info*>& types) {
    // A bool, an int16_t and a Vec2 add up to 1 + 2 + 8 = 11 bytes. Types not named here, int and
    // float among them, count as 4.
    size_t size = 0;
    for (const std::type_info* type : types) {
        if (*type == typeid(bool) || *type == typeid(int8_t) || *type == typeid(uint8_t))
            size += 1;
        else if (*type == typeid(int16_t) || *type == typeid(uint16_t))
            size += 2;
        else if (*type == typeid(int64_t) || *type == typeid(uint64_t) || *type == typeid(double))
            size += 8;
        else if (*type == typeid(Vec2))
            size += 8;
        else
            size += 4;
    }
    return size;
}

template <class Message>
std::vector<uint8_t> Framed(const Message& message) {
    Writer writer;
    WriteFramed<Message>(writer, [&] { writer.Put(message); });
    return {writer.bytes().begin(), writer.bytes().end()};
}

// One folder of seeds without duplicates. The set holds whole packets, so equal bytes are written
// once however often they are added.
class Corpus {
public:
    explicit Corpus(fs::path folder) : _folder(std::move(folder)) { fs::create_directories(_folder); }

    void Add(const std::vector<uint8_t>& bytes) {
        // The insertion comes last in the condition, so that empty and oversized packets are
        // neither kept nor counted.
        if (bytes.empty() || bytes.size() > largestSeed || !_kept.insert(bytes).second) return;
        // The count already includes this packet, so the first file is seed-001. Files of the same
        // name from an earlier run are overwritten, but others stay in the folder.
        std::ofstream(_folder / fmt::format("seed-{:03}", _kept.size()), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    size_t size() const { return _kept.size(); }

private:
    fs::path _folder;
    std::set<std::vector<uint8_t>> _kept;
};

// Plays one login through the recorder, sends the built commands, and only then sorts all the
// recorded packets into three folders. Returns the program's exit code.
int Run(const fs::path& folder) {
    Stage stage{ShippedContent(), "Main"};
    const auto recorder = std::make_shared<RecordingTransport>(stage.transport);

    Database& database = *Database::singleton(stage.server);
    auto& serverManager = static_cast<NetworkManagerMMO&>(stage.server.manager());
    database.Registration("seed", serverManager.auth->PasswordHash("seed", "secret"), "", 0, "192.0.2.1");
    Peer& client = stage.AddPeer();
    // Set before StartClient, so that the connection is opened through the recorder. Only this
    // client uses it, so "sent" means from client to server.
    client.network().transport = recorder;
    auto& auth = *static_cast<NetworkManagerMMO&>(client.manager()).auth;
    auth.loginAccount = "seed";
    auth.loginPassword = "secret";
    client.manager().StartClient();
    stage.Settle();
    client.network().client.Send(CharacterCreateMsg{"Seed", 0});
    stage.Settle();
    client.network().client.Ready();
    client.network().client.Send(CharacterSelectMsg{0});
    stage.Settle();
    // Marks where the login ends in the recording: with 40 packets so far, indexes 0 to 39 belong
    // to the login and 40 onward to play.
    const size_t loginEnd = recorder->packets.size();

    Object* player = client.network().client.localPlayer().get();
    // Leaves before any Corpus is made, so a failed login creates no folders.
    if (!player) {
        std::cerr << "the seed player did not enter the world\n";
        return 1;
    }
    // The commands are all built before the first is sent, so the component list is not walked
    // while the stage runs.
    std::vector<std::vector<uint8_t>> commands;
    for (Component* component : player->components()) {
        const auto* replicated = dynamic_cast<const Replicated*>(component);
        if (!replicated) continue;
        // Tries every ordinal that fits in a byte; one that raises a ProtocolError is passed over
        // and the search goes on with the next.
        for (int ordinal = 0; ordinal < 256; ++ordinal) {
            try {
                const RemoteCall& call = RemoteCall::At(*replicated, ordinal);
                if (call.kind() != CallKind::Command) continue;
                Writer message;
                WriteFramed<CallMessage>(message, [&] {
                    message.Put(call.address());
                    // The zeros stand in for the arguments, sized by type alone, so a wrong guess
                    // makes the packet too short or too long for its call.
                    const std::vector<uint8_t> zeros(ZeroSize(call.argumentTypes()));
                    message.PutBytes(zeros.data(), zeros.size());
                });
                commands.emplace_back(message.bytes().begin(), message.bytes().end());
            } catch (const ProtocolError&) {
            }
        }
    }
    // Some zeros are refused, and the server closes the link for them: what came before is kept.
    for (const auto& command : commands) {
        if (!client.network().client.isConnected()) break;
        client.network().client.connection()->SendFramed(command);
        // Gives the server time to handle the command, and the client time to receive any answers,
        // which the recorder keeps for the client's folder.
        stage.Frames(3);
    }

    Corpus login{folder / "server-login"};
    Corpus play{folder / "server-play"};
    Corpus toClient{folder / "client"};
    // Default-constructed messages add packet types that the login above need not have sent.
    for (const auto& message : {Framed(RegistrationMsg{}), Framed(TryLoginMsg{}), Framed(UpdateVerificationMsg{}),
                                Framed(AccountRecoveryMsg{}), Framed(LoginMsg{}), Framed(PingMessage{})}) {
        login.Add(message);
    }
    // Received packets go to the client's corpus whenever they came; sent ones are split by their
    // index against loginEnd.
    for (size_t i = 0; i < recorder->packets.size(); ++i) {
        const auto& [sent, bytes] = recorder->packets[i];
        if (!sent)
            toClient.Add(bytes);
        else if (i < loginEnd)
            login.Add(bytes);
        else
            play.Add(bytes);
    }
    // Adds the commands that were never sent because the link had closed. Those already recorded
    // with the same bytes are dropped as duplicates.
    for (const auto& command : commands) play.Add(command);
    std::cout << fmt::format("seeds: {} before login, {} in play, {} to the client\n", login.size(), play.size(),
                             toClient.size());
    return 0;
}

}  // namespace
}  // namespace qinglan

int main(int argc, char** argv) {
    // Wrong usage exits with 2, which keeps it apart from the 1 of a login that failed.
    if (argc != 2) {
        std::cerr << "usage: fuzz-seeds FOLDER\n";
        return 2;
    }
    return qinglan::Run(argv[1]);
}
