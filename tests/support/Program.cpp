/*
 * Runs an executable as a child process in an empty folder and lets a test read its output, signal
 * it and await its end. Both constructors put the executable before the flags and call Start,
 * which builds the environment and sends stdout and stderr to one file. HasEnded alone reaps the
 * child and keeps its exit code, on which signalling and waiting rely.
 */
#include "support/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/Places.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;

// Gives up after a minute without a sign, so callers must look at the outcome themselves.
void PollUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
}

}  // namespace

Program::Program(std::vector<std::string> flags, const std::vector<std::string>& unset) {
    flags.insert(flags.begin(), ProgramFile());
    Start(std::move(flags), unset, {});
}

Program::Program(const std::string& executable, std::vector<std::string> flags, const std::vector<std::string>& set) {
    flags.insert(flags.begin(), executable);
    std::vector<std::string> unset;
    // Setting a variable first drops the inherited one: "LANG=C" removes LANG, so the child never
    // sees it twice.
    for (const std::string& entry : set) unset.push_back(entry.substr(0, entry.find('=')));
    Start(std::move(flags), unset, set);
}

void Program::Start(std::vector<std::string> flags, const std::vector<std::string>& unset,
                    const std::vector<std::string>& set) {
    // These arrays only point into flags, environ and added, which must stay unchanged until the
    // spawn returns. Both end in null, as the call requires.
    std::vector<char*> arguments;
    for (std::string& flag : flags) arguments.push_back(flag.data());
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry = *variable;
        // The "=" keeps longer names: HOME drops "HOME=/x" but not "HOMEPAGE=y".
        const bool dropped =
            std::ranges::any_of(unset, [&](const std::string& name) { return entry.starts_with(name + "="); });
        if (!dropped) environment.push_back(*variable);
    }
    std::vector<std::string> added = set;
    for (std::string& entry : added) environment.push_back(entry.data());
    environment.push_back(nullptr);

    // It starts in an empty folder, as it must work from anywhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, _folder.path().c_str());
    // The actions run in order, so this relative path lies in the folder entered just before,
    // where output() looks for it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "output", O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&_process, arguments[0], &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // The spawn returns its error instead of setting errno.
    if (error != 0) throw std::system_error(error, std::generic_category(), flags[0]);
}

Program::~Program() {
    // The child cannot ignore SIGKILL, and the Wait after it reaps the process.
    Signal(SIGKILL);
    Wait();
}

std::string Program::output() const {
    std::ostringstream text;
    text << std::ifstream{_folder.path() / "output"}.rdbuf();
    return text.str();
}

bool Program::WaitForOutput(std::string_view text) {
    const auto written = [&] { return output().find(text) != std::string::npos; };
    // Stops at the program's end too, so a text that never comes does not cost the full minute.
    // The last look then catches what was written just before the end.
    PollUntil([&] { return HasEnded() || written(); });
    return written();
}

void Program::Signal(int signal) const {
    // Once the child is reaped its process id may be given to another process, so nothing is sent
    // any more.
    if (!_exitCode) kill(_process, signal);
}

std::optional<int> Program::Wait() {
    PollUntil([this] { return HasEnded(); });
    // Empty if the program still runs after the minute.
    return _exitCode;
}

bool Program::HasEnded() {
    int status = 0;
    // WNOHANG returns at once while the child runs. A child can be reaped only once, so a known
    // exit code skips the call.
    if (!_exitCode && waitpid(_process, &status, WNOHANG) == _process) {
        // A signal is kept as a negative number, such as -9 for SIGKILL, so it cannot be mistaken
        // for an exit code, which is 0 or more.
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return _exitCode.has_value();
}

}  // namespace qinglan
