// The client's own settings, as keys with whole numbers, numbers or text, kept in a file in the data folder. Changes
// are written to a new file that then takes the old one's place, so a crash leaves the old or the new, and a damaged
// file gives the defaults. A slider dragged changes a setting every frame, and a slow disk would make each of those
// frames stall: what changed is written at the end of a frame, at most twice a second, and when the world is gone.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/scene/World.h"

namespace qinglan {

class Preferences : public System {
public:
    explicit Preferences(World& world);
    ~Preferences() override;  // what its objects changed as they were destroyed is kept too
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    static Preferences& Of(World& world);  // in memory only until Open
    // Reads the file, if there is one, and writes each change to it from then on.
    void Open(const std::filesystem::path& file);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    void EndFrame() override;

private:
    static constexpr double writeInterval = 0.5;  // seconds

    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    void Read();
    void Write();

    World& _world;
    bool _unsaved = false;
    std::optional<double> _lastWrite;
    std::filesystem::path _file;
    std::map<std::string, Value> _values;
};

}  // namespace qinglan
