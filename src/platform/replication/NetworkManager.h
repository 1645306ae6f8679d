// Starts and stops a world's server, client or host, and takes each new connection through the authenticator. A game
// derives from it and overrides what it wants to hear of.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace qinglan {

class Connection;
class Network;
class NetworkAuthenticator;

class NetworkManager : public Component {
public:
    std::string networkAddress = "127.0.0.1";
    int port = 7777;
    float visRange = 30;
    Ref<NetworkAuthenticator> authenticator;  // without one, every connection is let in

    static Ref<NetworkManager> singleton(World& world);

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Awake() override;
    void OnApplicationQuit() override { StopHost(); }

    Network& network() const;
    uint16_t chosenPort() const;  // `port`, unless the command line names another

    // Whether a server or a real client runs; a probe does not count.
    bool isNetworkActive() const;

    // These two throw, with nothing left running, when the server cannot start.
    void StartServer();
    void StartHost();
    void StartClient();

    // A client connection without the handshake, for the messages that need no authentication.
    void StartProbe();

    void StopServer();
    void StopClient();  // or the probe
    void StopHost();

    // For the authenticator: the handshake has succeeded.
    void ServerAccept(Connection& connection);
    void ClientAccept();

    virtual void OnStartServer() {}  // listening; the placed objects spawn next
    virtual void OnStopServer() {}  // all is still there
    virtual void OnServerConnect(Connection&) {}  // authenticated
    virtual void OnServerDisconnect(Connection& connection);  // authenticated or not; destroys what it owns
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}
    virtual void OnClientConnect() {}  // authenticated
    virtual void OnClientDisconnect() {}  // the client stops next, unless this starts it anew
    virtual void OnProbeDisconnect() {}  // likewise

private:
    bool _probing = false;
};

// The step between a new connection and the game: it ends with the manager's ServerAccept and ClientAccept, or with
// the connection closed.
class NetworkAuthenticator : public Component {
public:
    virtual void OnStartServer() {}
    virtual void OnServerAuthenticate(Connection& connection) = 0;
    virtual void OnStartClient() {}
    virtual void OnClientAuthenticate() = 0;
};

// A place where players can enter the world.
class NetworkStartPosition : public Component {
public:
    // Those that are enabled, in the order they came.
    static const std::vector<Ref<NetworkStartPosition>>& All(World& world);

    // One at random; throws when there is none.
    static NetworkStartPosition& Any(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qinglan
