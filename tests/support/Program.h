// The real program, or another one a test needs beside it, run as a process with its output kept. It is killed if the
// test ends first.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace qinglan {

class Program {
public:
    // Without the environment's `unset` variables, when given.
    explicit Program(std::vector<std::string> flags, const std::vector<std::string>& unset = {});
    // Another executable, found on the path when it has no folder, with "NAME=value" set in its environment.
    Program(const std::string& executable, std::vector<std::string> flags, const std::vector<std::string>& set);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    std::string output() const;  // standard output and error, so far

    // False when the program ends, or a minute passes, without having written the text.
    [[nodiscard]] bool WaitForOutput(std::string_view text);

    void Signal(int signal) const;

    // The exit code; minus the signal's number if one killed it; none if it still runs after a minute.
    std::optional<int> Wait();

private:
    void Start(std::vector<std::string> flags, const std::vector<std::string>& unset,
               const std::vector<std::string>& set);
    bool HasEnded();

    TemporaryFolder _folder;
    pid_t _process = 0;
    std::optional<int> _exitCode;
};

}  // namespace qinglan
