// Small networked components and a scene for the replication layer's tests.
#pragma once

#include "platform/replication/NetworkName.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"
#include "platform/scene/Fields.h"
#include "support/Stage.h"

namespace qinglan::toys {

// Fields take their change bits in the order declared: mood 1, partner 2, marbles 4, and Doll's
// rank goes on with 8. Reordering them changes the bytes that the tests spell out.
class Figure : public Replicated {
public:
    Synced<std::string> mood{this, "ok"};
    Synced<Ref<Figure>> partner{this};
    Synced<int64_t> marbles{this};
};

class Doll : public Figure {
public:
    Synced<int> rank{this};
    // Declared first, so it is entry 0 of remoteCalls(). The name given here is the one that
    // appears in the log.
    Command<int, std::string> CmdSay{this, "CmdSay", &Doll::Say};
    Command<std::vector<int>> CmdCount{this, "CmdCount", &Doll::Count};
    Rpc<std::string> RpcHear{this, "RpcHear", &Doll::Hear};
    TargetRpc<std::string> TargetHear{this, "TargetHear", &Doll::Hear};

    // Not synced: each copy of the doll lists just the calls that ran on that copy.
    std::vector<std::string> heard;

    void Describe(Fields& f) override {
        Figure::Describe(f);
        // Ties rank to the scene text, which is how Teddy starts with 7.
        f.value("rank", rank);
    }

    void Promote() {
        // On a client ServerOnly() logs the misuse and returns false, so rank stays as it was.
        if (ServerOnly()) rank += 1;
    }

private:
    void Say(int newRank, const std::string& text) {
        // Thrown before anything is changed or sent; the exception ends the sender's connection.
        if (newRank < 0) throw std::invalid_argument("no such rank for " + text);
        rank = newRank;
        RpcHear(text);
        TargetHear("you said " + text);
    }
    void Count(const std::vector<int>& numbers) { rank = static_cast<int>(numbers.size()); }
    void Hear(const std::string& text) { heard.push_back(text); }
};

class Box : public Replicated {
public:
    SyncList<int> beads{this};
    SyncDictionary<std::string, double> labels{this};
};

class Diary : public Replicated {
public:
    Synced<std::string> secret{this};
};

struct KnockMsg {
    std::string word;
    static constexpr auto wire = std::tuple{&KnockMsg::word};
};

// Lets in whoever knocks with "please".
class Doorman : public NetworkAuthenticator {
public:
    void OnStartServer() override {
        // Open to anyone, because a client has to knock before it is authenticated.
        Network::Of(world()).server.handlers.Add(*this, &Doorman::OnKnock, Access::Anyone);
    }
    // Nothing to do yet: the server waits for the client's knock.
    void OnServerAuthenticate(Connection&) override {}
    void OnStartClient() override {
        Network::Of(world()).client.handlers.Add(*this, &Doorman::OnAnswer, Access::Anyone);
    }
    void OnClientAuthenticate() override { Network::Of(world()).client.Send(KnockMsg{"please"}); }

private:
    void OnKnock(Connection& sender, const KnockMsg& knock) {
        // A wrong word gets no answer and does not close the link.
        if (knock.word != "please") return;
        // The same message goes back as the answer and makes the client accept in OnAnswer.
        sender.Send(knock);
        NetworkManager::singleton(world())->ServerAccept(sender);
    }
    void OnAnswer(const KnockMsg&) { NetworkManager::singleton(world())->ClientAccept(); }
};

// Keeps a player in the world after its connection has closed.
class PatientManager : public NetworkManager {
public:
    void OnServerDisconnect(Connection&) override {}
};

// Each component named in the text must be among the registered types. Teddy takes over Doll's
// components and changes the position and rank.
inline std::shared_ptr<const Content> ToyContent() {
    const TypeRegistry types =
        TypeRegistry{}.Add<NetworkManager, NetworkIdentity, NetworkName, Doll, Box, Diary, Doorman, PatientManager>();
    return ContentOf(types, R"(
name: Doll
NetworkIdentity:
NetworkName:
toys::Doll:
toys::Box:
toys::Diary: { ownerOnly: true }
---
name: Nursery
NetworkManager: { visRange: 10 }
children:
  Teddy: { base: Doll, position: [100, 0], toys::Doll: { rank: 7 } }
---
name: GuardedNursery
NetworkManager:
toys::Doorman:
---
name: PatientNursery
toys::PatientManager:
)");
}

}  // namespace qinglan::toys
