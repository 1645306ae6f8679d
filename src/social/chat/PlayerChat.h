// A player's chat: whispers, local chat, the party and guild channels and the paid world channel, and the way every
// feature tells one player a result (an information line) or a game event (a bare game-information line). On the
// owning client it turns a typed line into one command; the server checks the line's length and the sender's standing
// and hands it to its receivers; each receiving client adds it to this world's ChatLog, which the chat window shows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/replication/RemoteCall.h"
#include "platform/scene/Event.h"
#include "social/chat/ChatMessage.h"

namespace qinglan {

class Player;

class PlayerChat : public Replicated {
public:
    Ref<Player> player;
    ChannelInfo whisperChannel{"/w", "(TO)", "(FROM)"};
    ChannelInfo localChannel{"", "", ""};
    ChannelInfo partyChannel{"/p", "(队伍)", "(队伍)"};
    ChannelInfo guildChannel{"/g", "(公会)", "(公会)"};
    ChannelInfo infoChannel{"", "(信息)", "(信息)"};
    ChannelInfo gameInfoChannel{"", "", ""};
    ChannelInfo allChannel{"/a", "(喇叭)", "(喇叭)"};
    int maxLength = 70;  // UTF-16 units: the longest line the server passes on and the input field takes
    static constexpr int64_t worldLinePrice = 5;  // mall coins for one line on the world channel
    Event<std::string> onSubmit;  // on the owning client, with the masked text of each line handled

    Command<std::string> CmdMsgLocal{this, "CmdMsgLocal", &PlayerChat::MsgLocal};
    Command<std::string, std::string> CmdMsgWhisper{this, "CmdMsgWhisper", &PlayerChat::MsgWhisper};
    Command<std::string> CmdMsgParty{this, "CmdMsgParty", &PlayerChat::MsgParty};
    Command<std::string> CmdMsgGuild{this, "CmdMsgGuild", &PlayerChat::MsgGuild};
    Command<std::string> CmdMsgAll{this, "CmdMsgAll", &PlayerChat::MsgAll};

    Rpc<std::string, std::string> RpcMsgLocal{this, "RpcMsgLocal", &PlayerChat::ShowLocal};
    TargetRpc<std::string, std::string> TargetMsgWhisperFrom{this, "TargetMsgWhisperFrom",
                                                             &PlayerChat::ShowWhisperFrom};
    TargetRpc<std::string, std::string> TargetMsgWhisperTo{this, "TargetMsgWhisperTo", &PlayerChat::ShowWhisperTo};
    TargetRpc<std::string, std::string> TargetMsgParty{this, "TargetMsgParty", &PlayerChat::ShowParty};
    TargetRpc<std::string, std::string> TargetMsgGuild{this, "TargetMsgGuild", &PlayerChat::ShowGuild};
    TargetRpc<std::string, std::string> TargetMsgAll{this, "TargetMsgAll", &PlayerChat::ShowAll};
    TargetRpc<std::string> TargetMsgInfo{this, "TargetMsgInfo", &PlayerChat::AddMsgInfo};
    TargetRpc<std::string> TargetMsgGameInfo{this, "TargetMsgGameInfo", &PlayerChat::AddMsgGameInfo};

    void Describe(Fields& f) override;
    void OnStartLocalPlayer() override;

    // Server: an information line to every player in the world.
    void SendGlobalMessage(const std::string& message);

    // Owning client: handles one typed line and returns what the input field holds next, so that after a whisper
    // the next line goes to the same player.
    std::string OnSubmit(const std::string& text);

    // Add a line to this client's own window, whichever player they are called on, without a word to the server.
    void AddMsgInfo(const std::string& message);
    void AddMsgGameInfo(const std::string& message);

    // The rest of `msg` after `command` and a blank; empty when it does not begin so.
    static std::string ParseGeneral(const std::string& command, const std::string& msg);
    // The rest after `command` and a blank, split at its first blank into a name and a message.
    static std::pair<std::string, std::string> ParsePM(const std::string& command, const std::string& pm);

private:
    void MsgLocal(const std::string& message);
    void MsgWhisper(const std::string& playerName, const std::string& message);
    void MsgParty(const std::string& message);
    void MsgGuild(const std::string& message);
    void MsgAll(const std::string& message);

    void ShowLocal(const std::string& sender, const std::string& message);
    void ShowWhisperFrom(const std::string& sender, const std::string& message);
    void ShowWhisperTo(const std::string& receiver, const std::string& message);
    void ShowParty(const std::string& sender, const std::string& message);
    void ShowGuild(const std::string& sender, const std::string& message);
    void ShowAll(const std::string& sender, const std::string& message);

    void Show(ChatChannel channel, const ChannelInfo& info, std::string identifier, std::string sender,
              std::string message, std::string replyPrefix);
    std::string WhisperReplyTo(const std::string& name) const { return whisperChannel.command + " " + name + " "; }
    bool FitsLength(const std::string& message) const;
    const std::string& ownName() const;
};

}  // namespace qinglan
