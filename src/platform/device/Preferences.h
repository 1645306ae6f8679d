// The client's own settings, as keys with whole numbers, numbers or text, kept in a file in the data folder. Each
// change is written to a new file that then takes the old one's place, so a crash leaves the old or the new, and a
// damaged file gives the defaults.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace qinglan {

class Log;
class World;

class Preferences {
public:
    explicit Preferences(World& world);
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

private:
    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    void Read();
    void Write() const;

    const Log& _log;
    std::filesystem::path _file;
    std::map<std::string, Value> _values;
};

}  // namespace qinglan
