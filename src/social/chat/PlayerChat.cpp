/*
 * Carries a chat line from the input field to the windows of its receivers. OnSubmit masks the
 * typed text and sends it by one command; the matching Msg method runs on the server, checks it
 * and calls the receivers' chat components; their Show methods all end in Show, which writes to
 * the ChatLog. The server takes the sender's name from its own object, so a command carries none.
 * A line that fails a check on the server is dropped without a word to the sender.
 */
#include "social/chat/PlayerChat.h"

#include "core/entity/Player.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "social/chat/ChatLog.h"
#include "social/chat/IllegalWordDetection.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/PlayerParty.h"

namespace qinglan {
namespace {

// What a new player reads first: how to reach each channel, and that a line can be answered.
constexpr const char* helpLines[] = {"/w NAME 悄悄话", "/p 队伍", "/g 公会", "/a 喇叭", "点击消息回复"};

// Every string starts with the empty one, so without the first test a channel that has no command
// would claim every line.
bool BeginsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.starts_with(prefix);
}

}  // namespace

void PlayerChat::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.value("whisperChannel", whisperChannel);
    f.value("localChannel", localChannel);
    f.value("partyChannel", partyChannel);
    f.value("guildChannel", guildChannel);
    f.value("infoChannel", infoChannel);
    f.value("gameInfoChannel", gameInfoChannel);
    f.value("allChannel", allChannel);
    f.value("maxLength", maxLength);
    f.value("onSubmit", onSubmit);
    f.listener("AddMsgInfo", &PlayerChat::AddMsgInfo);
}

void PlayerChat::OnStartLocalPlayer() {
    // These lines go straight into the local log. They spell the default commands out, so a
    // channel whose command changes needs its help line changed as well.
    for (const char* line : helpLines) AddMsgInfo(line);
}

const std::string& PlayerChat::ownName() const {
    return object().name;
}

// A line of exactly maxLength passes. Characters outside the basic plane take two units each: at
// 70, a line holds 70 common Chinese characters but only 35 emoji. The command and its blank are
// cut off before sending and do not count here.
bool PlayerChat::FitsLength(const std::string& message) const {
    return Utf16Length(message) <= maxLength;
}

// The server passes on what it is sent: banned words were masked by the sender's client.

void PlayerChat::MsgLocal(const std::string& message) {
    if (!FitsLength(message)) return;
    RpcMsgLocal(ownName(), message);
    // The bubble needs the player link; the line itself goes out without it.
    if (player) player->RpcShowChatBubble(message);
}

void PlayerChat::MsgWhisper(const std::string& playerName, const std::string& message) {
    if (!FitsLength(message)) return;
    const auto& online = Player::onlinePlayers(world());
    const auto receiver = online.find(playerName);
    if (receiver == online.end() || !receiver->second || !receiver->second->chat) return;
    receiver->second->chat->TargetMsgWhisperFrom(ownName(), message);
    // Sent only once the receiver is found, so the sender's own copy of a whisper shows that there
    // was someone to hand it to.
    TargetMsgWhisperTo(playerName, message);
}

// Every member the server knows by name hears the line, the sender too, so that it shows in the sender's window as
// the others see it.
void PlayerChat::MsgParty(const std::string& message) {
    if (!FitsLength(message) || !player || !player->party || !player->party->InParty()) return;
    const auto& online = Player::onlinePlayers(world());
    for (const std::string& member : player->party->party.value().members) {
        // Members are kept by name, so each is looked up among the players online; one who is away
        // is passed over.
        const auto receiver = online.find(member);
        if (receiver != online.end() && receiver->second && receiver->second->chat) {
            receiver->second->chat->TargetMsgParty(ownName(), message);
        }
    }
}

// To every member online, the sender too, who sees the line come back as the others do.
void PlayerChat::MsgGuild(const std::string& message) {
    if (!FitsLength(message) || !player || !player->guild || !player->guild->InGuild()) return;
    const auto& online = Player::onlinePlayers(world());
    for (const GuildMember& member : player->guild->guild->members) {
        const auto receiver = online.find(member.name);
        if (receiver == online.end() || !receiver->second || !receiver->second->chat) continue;
        receiver->second->chat->TargetMsgGuild(ownName(), message);
    }
}

// The loudspeaker: paid before the line goes out, heard by everyone in the world, and the sender learns how many
// that was.
void PlayerChat::MsgAll(const std::string& message) {
    // Five coins are enough, four are not. The price is taken once per line, however many hear it,
    // and this check keeps the subtraction below from going under zero.
    if (!FitsLength(message) || !player || !player->itemMall || player->itemMall->coins.value() < worldLinePrice) {
        return;
    }
    player->itemMall->coins -= worldLinePrice;
    player->RpcShowChatBubble(message);
    const auto& online = Player::onlinePlayers(world());
    for (const auto& [name, receiver] : online) {
        if (receiver && receiver->chat) receiver->chat->TargetMsgAll(ownName(), message);
    }
    // The size of the whole map, so an entry that the loop passed over for want of a chat counts
    // too.
    TargetMsgInfo("在线人数:" + std::to_string(online.size()));
}

void PlayerChat::SendGlobalMessage(const std::string& message) {
    if (!ServerOnly()) return;
    for (const auto& [name, online] : Player::onlinePlayers(world())) {
        if (online && online->chat) online->chat->TargetMsgInfo(message);
    }
}

// The blank belongs to the prefix: for "/p", the line "/p hi there" gives "hi there", while "/p"
// alone and "/party hi" give an empty string.
std::string PlayerChat::ParseGeneral(const std::string& command, const std::string& msg) {
    const std::string prefix = command + " ";
    return msg.starts_with(prefix) ? msg.substr(prefix.size()) : "";
}

// "/w Ann hi there" gives "Ann" and "hi there"; "/w Ann" has no second blank and gives two empty
// strings. A name that contains a blank cannot be reached this way.
std::pair<std::string, std::string> PlayerChat::ParsePM(const std::string& command, const std::string& pm) {
    const std::string rest = ParseGeneral(command, pm);
    const size_t blank = rest.find(' ');
    if (rest.empty() || blank == std::string::npos) return {};
    return {rest.substr(0, blank), rest.substr(blank + 1)};
}

std::string PlayerChat::OnSubmit(const std::string& typed) {
    if (IsBlank(typed)) return "";
    // Masking comes before any parsing, so that each branch below, and onSubmit too, gets the
    // masked text.
    const std::string text = IllegalWordDetection::Of(world()).Filter(typed, "*");
    std::string next;

    // Only the beginning is compared, so "/west hi" lands here too; ParsePM then finds no "/w "
    // and the line is not sent.
    if (BeginsWith(text, whisperChannel.command)) {
        const auto [name, message] = ParsePM(whisperChannel.command, text);
        if (IsBlank(name) || IsBlank(message)) {
            log().Info("invalid whisper format: {}/{}", name, message);
        } else if (name == ownName()) {
            log().Info("cant whisper to self");
        } else {
            CmdMsgWhisper(name, message);
            // Set without waiting for the server, so the field keeps the name even when nobody of
            // that name is online.
            next = WhisperReplyTo(name);
        }
    } else if (!text.starts_with('/')) {
        // Lines without a slash leave here, before the table below is read. The party, guild and
        // world commands must therefore begin with "/" to be reached.
        CmdMsgLocal(text);
    } else {
        const std::pair<const ChannelInfo*, const Command<std::string>*> groups[] = {
            {&partyChannel, &CmdMsgParty}, {&guildChannel, &CmdMsgGuild}, {&allChannel, &CmdMsgAll}};
        // The first channel whose command fits takes the line, even when its message is blank. A
        // line with an unknown command, such as "/x hi", fits none and is sent nowhere.
        for (const auto& [channel, send] : groups) {
            if (!BeginsWith(text, channel->command)) continue;
            const std::string message = ParseGeneral(channel->command, text);
            if (!IsBlank(message)) {
                (*send)(message);
                next = channel->command + " ";
            }
            break;
        }
    }
    // Also raised for lines that were refused above; only a blank line returns before it.
    onSubmit.Invoke(text);
    return next;
}

void PlayerChat::Show(ChatChannel channel, const ChannelInfo& info, std::string identifier, std::string sender,
                      std::string message, std::string replyPrefix) {
    if (!ClientOnly()) return;
    // Named initializers must follow the order of the fields in ChatMessage, so moving a field
    // there means moving it here.
    ChatLog::Of(world()).Add({.channel = channel,
                              .sender = std::move(sender),
                              .identifier = std::move(identifier),
                              .message = std::move(message),
                              .replyPrefix = std::move(replyPrefix),
                              .textTemplate = info.textTemplate});
}

void PlayerChat::ShowLocal(const std::string& sender, const std::string& message) {
    Show(ChatChannel::Local, localChannel, localChannel.identifierOut, sender, message, WhisperReplyTo(sender));
}

void PlayerChat::ShowWhisperFrom(const std::string& sender, const std::string& message) {
    Show(ChatChannel::Whisper, whisperChannel, whisperChannel.identifierIn, sender, message, WhisperReplyTo(sender));
}

// The receiver takes the sender's place: a whisper to Ann reads "(TO)Ann:hi", and a click on it
// prepares "/w Ann ".
void PlayerChat::ShowWhisperTo(const std::string& receiver, const std::string& message) {
    Show(ChatChannel::Whisper, whisperChannel, whisperChannel.identifierOut, receiver, message,
         WhisperReplyTo(receiver));
}

// A click on a party line prepares a whisper to its sender, not another party line; guild and
// world lines do the same.
void PlayerChat::ShowParty(const std::string& sender, const std::string& message) {
    Show(ChatChannel::Party, partyChannel, partyChannel.identifierIn, sender, message, WhisperReplyTo(sender));
}

void PlayerChat::ShowGuild(const std::string& sender, const std::string& message) {
    Show(ChatChannel::Guild, guildChannel, guildChannel.identifierIn, sender, message, WhisperReplyTo(sender));
}

void PlayerChat::ShowAll(const std::string& sender, const std::string& message) {
    Show(ChatChannel::All, allChannel, allChannel.identifierIn, sender, message, WhisperReplyTo(sender));
}

void PlayerChat::AddMsgInfo(const std::string& message) {
    // With no sender and no reply prefix the line cannot be answered; it reads as the channel's
    // identifier and a colon in bold, then the message.
    Show(ChatChannel::Info, infoChannel, infoChannel.identifierIn, "", message, "");
}

void PlayerChat::AddMsgGameInfo(const std::string& message) {
    Show(ChatChannel::GameInfo, gameInfoChannel, gameInfoChannel.identifierIn, "", message, "");
}

}  // namespace qinglan
