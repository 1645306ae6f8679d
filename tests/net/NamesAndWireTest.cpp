/*
 * Checks which account names, character names and mail domains the gate accepts, how net messages
 * are laid out as bytes, and that a server refuses to start on a file that is no database. Each
 * Gate test gets a fresh world built from GateContent, so it may fill the word filter or clear the
 * domain list without touching the next one. BytesOf and ReadBack turn messages into bytes and
 * back without a connection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "net/LoginExtended.h"
#include "net/NetMessages.h"
#include "net/NetTypes.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "platform/replication/Messages.h"
#include "platform/replication/Protocol.h"
#include "platform/scene/content/TypeRegistry.h"
#include "social/chat/IllegalWordDetection.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> GateContent() {
    TypeRegistry types;
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Gate
NetworkManagerMMO:
NetworkAuthenticatorMMO:
LoginExtended: { permittedMailDomains: [mail.example, post.example] }
Database:
)");
}

template <class Message>
std::vector<uint8_t> BytesOf(const Message& message) {
    Writer writer;
    writer.Put(message);
    return {writer.bytes().begin(), writer.bytes().end()};
}

// ExpectEnd makes bytes left over after the last field a failure, so a field that is written but
// not read back does not go unnoticed.
template <class Message>
Message ReadBack(World& world, const std::vector<uint8_t>& bytes) {
    Reader reader(bytes, world);
    const auto message = reader.Get<Message>();
    reader.ExpectEnd();
    return message;
}

// Members are built in the order written. The manager is looked up in the world, so it must stay
// below the line that adds the scene carrying it.
struct Gate : testing::Test {
    TestWorld world{GateContent()};
    Object& gate = world.AddScene("Gate");
    NetworkManagerMMO& manager = *NetworkManagerMMO::singleton(world);
};

TEST_F(Gate, AccountNamesAreShortLatinWordsWholeAndCharacterNamesMayBeChinese) {
    const NetworkAuthenticatorMMO& auth = *manager.auth;
    struct Case {
        const char* name;
        bool account;
        bool character;
    };
    // The cases hold account names to 16 characters. A character name with Chinese in it may have
    // six characters in all, whatever the rest is: 青岚_ab1 is 2 + 4 = 6 and passes, 青岚_ab12 is 7
    // and does not. The names with line breaks matter because a pattern's $ can match before a
    // final one.
    const Case cases[] = {
        {"sixteen_letters_", true, false},
        {"seventeen_letter_", false, false},
        {"twelve_lette", true, true},
        {"a", true, true},
        {"", false, false},
        {"with-dash", false, false},
        {"with space", false, false},
        {"ann\n", false, false},
        {"\nann", false, false},
        {"青岚青岚青岚", false, true},
        {"青岚青岚青岚青", false, false},
        {"青岚_ab1", false, true},
        {"青岚_ab12", false, false},
        {"ｆｕｌｌ", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(auth.IsAllowedAccountName(c.name), c.account) << '"' << c.name << '"';
        EXPECT_EQ(manager.IsAllowedCharacterName(c.name), c.character) << '"' << c.name << '"';
    }
}

TEST_F(Gate, ACharacterNameThatHoldsABannedWordIsRefusedInAnyCase) {
    EXPECT_TRUE(manager.IsAllowedCharacterName("GM_01"));  // the world's filter is empty until it is filled
    IllegalWordDetection::Of(world).Init({"坏蛋", "gm"});
    // The word may stand inside a longer name, and an underscore between its letters does not hide
    // it. A letter between them does break it, which is why gamer passes below.
    for (const char* refused : {"坏蛋", "大坏蛋", "gm", "GM_01", "xGmx", "g_m"}) {
        EXPECT_FALSE(manager.IsAllowedCharacterName(refused)) << refused;
    }
    for (const char* allowed : {"好人", "gamer"}) EXPECT_TRUE(manager.IsAllowedCharacterName(allowed)) << allowed;
}

TEST_F(Gate, MailAddressesMustNameAPermittedDomainUnlessNoneIsListed) {
    LoginExtended& settings = *manager.loginExtended;
    EXPECT_TRUE(settings.checkMailAddress("ann@mail.example"));
    EXPECT_TRUE(settings.checkMailAddress("ann@post.example"));
    EXPECT_FALSE(settings.checkMailAddress("ann@elsewhere.example"));
    settings.permittedMailDomains.clear();
    EXPECT_TRUE(settings.checkMailAddress("ann@elsewhere.example"));
}

TEST_F(Gate, MessagesCrossFieldByFieldEachUnderItsOwnId) {
    // A text goes as its length in four bytes, low byte first, then its characters; an int takes
    // four bytes and a bool one. Here that makes 4 + 2 + 4 + 1 = 11 bytes.
    EXPECT_EQ(BytesOf(UpdateVerificationMsg{"ab", 7, true}),
              (std::vector<uint8_t>{2, 0, 0, 0, 'a', 'b', 7, 0, 0, 0, 1}));
    EXPECT_EQ(BytesOf(TryLoginMsgtoClient{LoginError::alreadyLoggedIn, 1, ""}),
              (std::vector<uint8_t>{6, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(BytesOf(LoginSuccessMsg{}).empty());

    // A lobby without characters is an empty list, never an absent one.
    EXPECT_EQ(BytesOf(CharactersAvailableMsg{}), (std::vector<uint8_t>{0, 0, 0, 0}));
    const CharactersAvailableMsg list{{{"Ann", "Warrior", {}, 12}, {"青岚", "Mage", {}, -1}}};
    const auto back = ReadBack<CharactersAvailableMsg>(world, BytesOf(list));
    ASSERT_EQ(back.characters.size(), 2u);
    EXPECT_EQ(back.characters[1].name, "青岚");
    EXPECT_EQ(back.characters[1].className, "Mage");
    EXPECT_EQ(back.characters[1].coin, -1);

    const ErrorMsg error = ReadBack<ErrorMsg>(world, BytesOf(ErrorMsg{"该帐户已登录\n", true}));
    EXPECT_EQ(error.text, "该帐户已登录\n");
    EXPECT_TRUE(error.causesDisconnect);

    // Equal ids would collapse in the set, so 22 entries for 22 listed types mean that no two
    // share one. A new message type is covered only once it is listed here and the count raised.
    const std::set<uint16_t> ids = {MessageId<RegistrationMsg>(),
                                    MessageId<RegistrationReplyMsgtoClient>(),
                                    MessageId<TryLoginMsg>(),
                                    MessageId<TryLoginMsgtoClient>(),
                                    MessageId<UpdateVerificationMsg>(),
                                    MessageId<UpdateVerificationMsgtoClient>(),
                                    MessageId<AccountRecoveryMsg>(),
                                    MessageId<AccountRecoveryMsgtoClient>(),
                                    MessageId<LoginMsg>(),
                                    MessageId<LoginSuccessMsg>(),
                                    MessageId<ErrorMsg>(),
                                    MessageId<CharactersAvailableMsg>(),
                                    MessageId<CharacterCreateMsg>(),
                                    MessageId<CharacterSelectMsg>(),
                                    MessageId<CharacterDeleteMsg>(),
                                    MessageId<ReadyMessage>(),
                                    MessageId<PingMessage>(),
                                    MessageId<PongMessage>(),
                                    MessageId<SpawnMessage>(),
                                    MessageId<DespawnMessage>(),
                                    MessageId<StateMessage>(),
                                    MessageId<CallMessage>()};
    EXPECT_EQ(ids.size(), 22u);
}

TEST(ServerStart, AStoreThatIsNoDatabaseStopsTheStartAndIsLeftAsItWas) {
    Stage stage(GateContent(), "Gate", Stage::Start::Nothing);
    const std::filesystem::path file = stage.dataFolder.path() / "Database.sqlite";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before StartServer opens the file.
    std::ofstream(file) << "not a database";
    EXPECT_THAT([&] { stage.server.manager().StartServer(); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string())));
    EXPECT_FALSE(stage.server.network().server.active());
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database");
}

}  // namespace
}  // namespace qinglan
