// A world for tests: stepped by hand, with scripted random draws, a settable wall clock and a log that is kept.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/World.h"
#include "platform/scene/content/ContentLoader.h"

namespace qinglan {

// Gives the queued draws first; then the steady one, if there is one; else draws from a fixed seed.
class ScriptedRandom : public Random {
public:
    ScriptedRandom() : Random(1) {}

    std::deque<float> values;
    std::deque<int> integers;
    std::optional<float> steadyValue;

    float Value() override;
    int Range(int from, int to) override;
};

// Stands still at `utc`, in a zone eight hours east.
class SetClock : public WallClock {
public:
    DateTime utc = DateTime::Of(2030, 6, 15, 4);

    DateTime UtcNow() const override { return utc; }
    DateTime LocalNow() const override { return utc.AddSeconds(8 * 3600); }
};

// A folder that is removed with all that is in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The lines that a world logged. An error that no test took fails the test.
class KeptLog {
public:
    KeptLog() = default;
    KeptLog(const KeptLog&) = delete;
    KeptLog& operator=(const KeptLog&) = delete;
    ~KeptLog();

    Log::Sink Sink();

    // Removes the lines that contain `text`, and counts them.
    int Take(std::string_view text);

    std::vector<std::pair<LogLevel, std::string>> lines;
};

// What a TestWorld's world uses, and so must outlive it.
struct TestSurroundings {
    KeptLog logged;
    std::shared_ptr<ScriptedRandom> draws = std::make_shared<ScriptedRandom>();
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>();
};

class TestWorld : public TestSurroundings, public World {
public:
    // One fixed step to a frame.
    static constexpr double frameSeconds = 0.02;

    explicit TestWorld(std::shared_ptr<const Content> content, const std::filesystem::path& dataFolder = {});

    void Frames(int count = 1);
    void Run(double seconds);

    template <class T = Object>
    T& Make(std::string_view templateName, Vec2 position = {}) {
        return Instantiate(content().FindPrefab<T>(templateName), position);
    }
};

// Content from YAML documents alone.
std::shared_ptr<const Content> ContentOf(const TypeRegistry& types, std::string yaml);

// The problems that loading it reports.
std::vector<std::string> ProblemsOf(const TypeRegistry& types, const ContentSource& source);
std::vector<std::string> ProblemsOf(const TypeRegistry& types, std::string yaml);

}  // namespace qinglan
