/*
 * Turns the program's arguments into a CommandLine. Parse takes its default folders from the
 * environment and from where the program lies, lets CLI11 overwrite them, and copies them into the
 * result. A bad flag leaves as std::invalid_argument, which main prints.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <stdexcept>

namespace qinglan {
namespace {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
    const char* xdgHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, as the XDG rules ask.
    if (xdgHome && fs::path{xdgHome}.is_absolute()) return fs::path{xdgHome} / "qinglan";
    const char* home = std::getenv("HOME");
    // Without a usable HOME the path stays empty, and PrepareDataFolder refuses it unless
    // --data-dir names another.
    return home && *home ? fs::path{home} / ".local/share/qinglan" : fs::path{};
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine flags;
    std::string dataFolder = DefaultDataFolder();
    std::string contentFolder = DefaultContentFolder();
    // 0 means that no --port was given, since the check lets only 1 to 65535 through.
    int port = 0;

    CLI::App parser{"Qinglan (青岚), a 2D online role-playing game: its client, its server, or both.", "qinglan"};
    parser.set_version_flag("--version", "Qinglan " + ProgramVersion());
    parser.add_flag("--server", flags.server, "Start a dedicated server at once; it needs no display");
    parser.add_option("--port", port, "The UDP port to listen on or connect to")
        ->check(CLI::Range(1, UINT16_MAX))
        ->option_text("N");
    parser.add_option("--data-dir", dataFolder, "Where the database and the preferences are kept (" + dataFolder + ")")
        ->option_text("DIR");
    parser.add_option("--content", contentFolder, "The game's content (" + contentFolder + ")")->option_text("DIR");
    parser.add_flag("--gizmos", flags.gizmos, "Draw colliders, paths and areas over the world");
    parser.add_flag("--check-content", flags.checkContent, "Load and check all content, then exit with 0 or 1");

    try {
        parser.parse(argc, argv);
    } catch (const CLI::Success& answered) {
        // CLI11 throws a Success for --help and --version; exit prints the text that goes with it.
        parser.exit(answered);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw std::invalid_argument(std::string{error.what()} + " (see --help)");
    }

    if (port != 0) flags.port = static_cast<uint16_t>(port);
    flags.dataFolder = dataFolder;
    flags.contentFolder = contentFolder;
    return flags;
}

std::filesystem::path DefaultContentFolder() {
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path installed = programFolder / "../share/qinglan/content";
    // A program in /usr/bin looks in /usr/share/qinglan/content; one in /src/build/app, with no
    // such folder beside it, gets /src/content.
    return (fs::is_directory(installed) ? installed : programFolder / "../../content").lexically_normal();
}

std::string ProgramVersion() {
    return QINGLAN_VERSION;
}

}  // namespace qinglan
