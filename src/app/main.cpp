/*
 * Starts the program: parses the flags, loads the content, then checks it, opens the client or
 * runs the server. Run tests what it needs before it makes a world, and reports failure by
 * throwing; main turns that into a message on stderr and the exit code. Client and server share
 * the same world setup and differ in who adds the scene.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/CommandLine.h"
#include "app/DedicatedServer.h"
#include "app/GameTypes.h"
#include "app/LevelCap.h"
#include "platform/device/Display.h"
#include "platform/replication/Network.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/scene/content/ContentLoader.h"

namespace qinglan {
namespace {

constexpr std::string_view mainScene = "Main";

void PrepareDataFolder(const std::filesystem::path& folder) {
    if (folder.empty()) throw std::runtime_error("there is no home folder: name a data folder with --data-dir");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error to create_directories, so access is tested
    // separately; making files in a folder takes both write and search permission.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error = {errno, std::generic_category()};
    if (error) {
        throw std::runtime_error(
            fmt::format("cannot write to the data folder {}: {}", folder.string(), error.message()));
    }
}

// A check counts what the content's validations log among its problems, so that shipped content stays clean of
// them; a game that starts leaves them to the operator's log.
Log::Sink LoadLog(const CommandLine& flags, std::vector<std::string>& logged) {
    if (!flags.checkContent) return Log::ConsoleSink();
    return [&logged](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) logged.push_back("logged while loading: " + line);
    };
}

void Run(const CommandLine& flags) {
    // Made first, so that a signal during the load stays pending until the check after it.
    const StopSignals stop;
    std::vector<std::string> logged;
    const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {flags.contentFolder}, .log = LoadLog(flags, logged)});
    // A stop asked for while the content loaded is a stop all the same.
    if (stop.WaitFor(std::chrono::nanoseconds{0})) return;
    if (!content->FindTemplate(mainScene)) {
        throw std::runtime_error(fmt::format("{} holds no scene named {}", flags.contentFolder.string(), mainScene));
    }
    // The content check ends before the display and the data folder are looked at, so it needs
    // neither.
    if (flags.checkContent) {
        std::vector<std::string> problems = std::move(logged);
        std::ranges::move(LevelCapProblems(*content), std::back_inserter(problems));
        if (!problems.empty()) throw ContentError(problems);
        fmt::print("{}: {} templates and {} assets, no problems\n", flags.contentFolder.string(),
                   content->templates().size(), content->All<Asset>().size());
        return;
    }
    if (!flags.server && !Display::IsAvailable()) {
        throw std::runtime_error("no display to open a window on: start a dedicated server with --server");
    }

    PrepareDataFolder(flags.dataFolder);
    World world{{.content = content, .application = {ProgramVersion(), flags.dataFolder}}};
    // Transport and port are set before either branch adds the scene, so they are in place when
    // the server starts.
    Network::Of(world).transport = std::make_shared<EnetTransport>();
    Network::Of(world).portOverride = flags.port;
    if (!flags.server) {
        RunClient(world,
                  {.scene = mainScene,
                   .contentFolder = flags.contentFolder,
                   .dataFolder = flags.dataFolder,
                   .gizmos = flags.gizmos},
                  stop);
        return;
    }
    // RunDedicatedServer looks for the network manager in this world, so the scene has to be there
    // first; the client's GameScreen adds it by itself once the window is open.
    world.AddScene(mainScene);
    RunDedicatedServer(world, stop);
}

}  // namespace
}  // namespace qinglan

int main(int argc, char** argv) {
    try {
        if (const auto flags = qinglan::CommandLine::Parse(argc, argv)) qinglan::Run(*flags);
        return EXIT_SUCCESS;
    } catch (const qinglan::ContentError& error) {
        // Content problems are printed as they are, without the program's name in front.
        fmt::print(stderr, "{}\n", error.what());
    } catch (const std::exception& error) {
        fmt::print(stderr, "qinglan: {}\n", error.what());
    }
    return EXIT_FAILURE;
}
