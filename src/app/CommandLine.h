// The program's flags. All other configuration is content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qinglan {

struct CommandLine {
    bool server = false;
    bool checkContent = false;
    bool gizmos = false;
    std::optional<uint16_t> port;
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;

    // None when the flags only asked for the help or the version, which is printed. A bad flag throws.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv);
};

std::string ProgramVersion();

// Beside an installed program, or else in the source tree that it was built in.
std::filesystem::path DefaultContentFolder();

}  // namespace qinglan
