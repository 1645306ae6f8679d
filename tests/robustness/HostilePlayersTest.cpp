// Players who send the server anything at all. Several logged-in characters of the shipped game stand together with
// every villager and their services, carrying goods and gold, and each frame every one of them sends a burst of
// commands drawn from everything the replication layer lists for its components, with arguments drawn by type: valid
// ones, ones just outside, negative, huge, NaN, stale and another player's. Deaths, stuns, disconnects, second
// logins and saves come between. Among them, one player each frame makes an honest use of one command in turn, with
// the setting and the arguments it needs, so that every command is seen to take effect. After every frame the rules
// that no command may break are checked; in a run of the commands that only move goods about, nothing may appear or
// vanish but what the fees take.
//
// A command is handed to the server's call entry as the server hands it on once it has checked that the sender owns
// the object, so that what it changed can be told apart from what the next one changed. HOSTILE_COMMANDS sets how
// many commands a run sends (docs/reliability.md has the long run).
#include "HostilePlayers.h"

namespace qinglan {
namespace {

using hostile::CommandsToSend;
using hostile::HostilePlayers;

TEST_F(HostilePlayers, NoCommandBreaksTheRules) {
    Gather();
    if (HasFatalFailure()) return;
    // Enough for every honest use to come round several times: each command is seen to take effect, or has its
    // reason in the table.
    constexpr int64_t ordinary = 20000;
    const int64_t count = CommandsToSend(ordinary);
    RunCommands(count);
    if (failure.empty()) CheckNobodyStuck();
    std::cout << Report();
    EXPECT_EQ(failure, "");
    if (count >= ordinary) {
        EXPECT_EQ(Unexplained(), std::vector<std::string>{}) << "seed " << seed;
    }
    int64_t commands = 0;
    for (const auto& [name, tally] : tallies) commands += tally.sent;
    std::cout << commands << " commands in " << frame << " frames, " << refusedLogins << " logins refused, "
              << onlineFrames << " player frames, " << nextUse << " honest uses\n";
}

TEST_F(HostilePlayers, MovingGoodsAboutKeepsEveryItemAndNoGoldAppears) {
    Gather();
    if (HasFatalFailure()) return;
    movingOnly = true;
    withEvents = false;
    const Holdings before = Count();
    constexpr int64_t ordinary = 10000;
    const int64_t count = CommandsToSend(ordinary);
    RunCommands(count);
    const Holdings after = Count();
    std::cout << Report();
    EXPECT_EQ(failure, "");
    if (count >= ordinary) {
        EXPECT_EQ(Unexplained(), std::vector<std::string>{}) << "seed " << seed;
    }
    for (const auto& [name, amount] : before.items) {
        EXPECT_EQ(after.items.contains(name) ? after.items.at(name) : 0, amount) << name;
    }
    for (const auto& [name, amount] : after.items) EXPECT_TRUE(before.items.contains(name)) << name << " appeared";
    EXPECT_LE(after.gold, before.gold) << "gold was made";
    std::cout << handovers / 2 << " handovers\n";
    std::cout << "gold " << before.gold << " -> " << after.gold << " (fees " << before.gold - after.gold << ")\n";
}

}  // namespace
}  // namespace qinglan
