/*
 * Runs the program with command-line flags and judges it from outside, by its exit code and the
 * text it prints. Runs that should end by themselves are waited for first, and their output is
 * read afterwards. A server keeps running, so the tests wait for its "server started" line before
 * they rely on it. Exit code 0 stands for an answer or a clean stop, 1 for a refusal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "support/FreePort.h"
#include "support/Program.h"

namespace qinglan {
namespace {

using testing::HasSubstr;

TEST(Program, AnswersWithoutStarting) {
    const std::pair<const char*, const char*> cases[] = {
        {"--help", "--data-dir DIR"}, {"--version", "Qinglan "}, {"--check-content", "no problems"}};
    for (const auto& [flag, answer] : cases) {
        Program program{{flag}};
        EXPECT_EQ(program.Wait(), 0) << flag;
        EXPECT_THAT(program.output(), HasSubstr(answer));
    }
}

TEST(Program, SaysInOneLineWhyItCannotStart) {
    const TemporaryFolder folder;
    const std::string data = folder.path() / "data";
    const std::string notAFolder = folder.path() / "Main.yaml";
    // This one file serves two cases: as content its second line holds an unknown key, and as the
    // parent of "/data" it is a regular file, under which no folder can be made.
    std::ofstream{notAFolder} << "position: [0, 0]\nspeed: 3\n";

    const std::string port = std::to_string(FreePort());
    // Stays alive to the end of the test, so the case that reuses its port finds it taken.
    Program first{{"--server", "--port", port, "--data-dir", data}};
    ASSERT_TRUE(first.WaitForOutput("server started")) << first.output();

    // Each reason must appear in the output; 70000 is refused because ports end at 65535.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--server", "--port", "70000"}, "--port"},
        {{"--server", "--port", port, "--data-dir", data}, port},
        {{"--server", "--data-dir", notAFolder + "/data"}, "cannot write to the data folder"},
        {{"--check-content", "--content", folder.path()}, "Main.yaml:2: unknown key 'speed'"},
        {{"--server", "--content", folder.path() / "nowhere"}, "expected a folder of content"},
    };
    for (const auto& [flags, reason] : cases) {
        Program program{flags};
        EXPECT_EQ(program.Wait(), 1) << reason;
        EXPECT_THAT(program.output(), HasSubstr(reason));
        // Exactly one newline: a second line of logging would fail the case.
        EXPECT_EQ(std::ranges::count(program.output(), '\n'), 1) << program.output();
    }
}

// What loading only logs would go unseen in a game that starts, so the check counts it as a problem.
TEST(Program, TheContentCheckCountsWhatLoadingLogged) {
    const TemporaryFolder folder;
    std::ofstream{folder.path() / "Main.yaml"} << "position: [0, 0]\n";
    std::ofstream{folder.path() / "Gear.yaml"} << "{ name: Cap, kind: EquipmentItem }\n";
    Program program{{"--check-content", "--content", folder.path()}};
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_THAT(program.output(), HasSubstr("logged while loading: SetItemDecomposition-Cap"));
    EXPECT_EQ(std::ranges::count(program.output(), '\n'), 1) << program.output();
}

TEST(Program, WithoutADisplayTheClientPointsToTheServer) {
    const TemporaryFolder data;
    // SDL_VIDEODRIVER is listed too, as it can choose a driver that needs no display.
    Program program{{"--data-dir", data.path()}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}};
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_THAT(program.output(), HasSubstr("no display to open a window on: start a dedicated server with --server"));
    EXPECT_EQ(std::ranges::count(program.output(), '\n'), 1) << program.output();
}

TEST(Program, TheServerStopsCleanlyOnASignal) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const TemporaryFolder data;
        Program server{{"--server", "--port", std::to_string(FreePort()), "--data-dir", data.path()}};
        // A signal sent before the server handles it would kill the process by default, and the
        // exit code would not be 0.
        ASSERT_TRUE(server.WaitForOutput("server started")) << server.output();
        server.Signal(signal);
        EXPECT_EQ(server.Wait(), 0);
        EXPECT_THAT(server.output(), HasSubstr("server stopped"));
    }
}

}  // namespace
}  // namespace qinglan
