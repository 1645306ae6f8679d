/*
 * Builds a world on surroundings that the test controls, and steps it by a fixed time per frame.
 * The helpers at the end load content from YAML text and turn a failed load into its list of
 * problems.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

template <class T>
T TakeFront(std::deque<T>& queue) {
    const T front = queue.front();
    queue.pop_front();
    return front;
}

}  // namespace

float ScriptedRandom::Value() {
    if (!values.empty()) return TakeFront(values);
    return steadyValue ? *steadyValue : Random::Value();
}

int ScriptedRandom::Range(int from, int to) {
    if (integers.empty()) return Random::Range(from, to);
    const int scripted = TakeFront(integers);
    // The upper end is excluded, so [2, 5) takes 2, 3 or 4, while the empty [5, 5) still takes 5.
    // A bad value fails the test but is returned all the same.
    EXPECT_TRUE(scripted == from || (scripted > from && scripted < to))
        << "the scripted " << scripted << " cannot be drawn from [" << from << ", " << to << ")";
    return scripted;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "qinglan-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so the pattern holds the folder's path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(_path, ignored);
}

KeptLog::~KeptLog() {
    for (const auto& [level, line] : lines) {
        if (level == LogLevel::Error) ADD_FAILURE() << "an error was logged: " << line;
    }
}

Log::Sink KeptLog::Sink() {
    // The sink holds this log's address, so the log must outlive whatever writes to it.
    return [this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); };
}

int KeptLog::Take(std::string_view text) {
    return static_cast<int>(
        std::erase_if(lines, [&](const auto& line) { return line.second.find(text) != text.npos; }));
}

// TestSurroundings is the first base, so it is built before World and destroyed after it; errors
// logged during the world's teardown still count.
TestWorld::TestWorld(std::shared_ptr<const Content> content, const std::filesystem::path& dataFolder)
    : World({std::move(content), {"test", dataFolder}, logged.Sink(), draws, clock}) {}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) Step(frameSeconds);
}

void TestWorld::Run(double seconds) {
    Frames(RoundHalfEven(seconds / frameSeconds));
}

std::shared_ptr<const Content> ContentOf(const TypeRegistry& types, std::string yaml) {
    return LoadContent(types, {.files = {{"test.yaml", std::move(yaml)}}});
}

std::vector<std::string> ProblemsOf(const TypeRegistry& types, const ContentSource& source) {
    try {
        LoadContent(types, source);
    } catch (const ContentError& error) {
        return error.problems;
    }
    return {};
}

std::vector<std::string> ProblemsOf(const TypeRegistry& types, std::string yaml) {
    return ProblemsOf(types, ContentSource{.files = {{"test.yaml", std::move(yaml)}}});
}

}  // namespace qinglan
