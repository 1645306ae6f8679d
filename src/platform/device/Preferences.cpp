/*
 * Keeps typed settings in a map and mirrors them to a JSON file. The setters only change the map
 * and mark it unsaved; EndFrame, or the destructor at the latest, hands the whole map to Write.
 * Open must come before any setting that is to last, because it empties the map and then reads the
 * file. Until a file is named, Write does nothing.
 */
#include "platform/device/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/World.h"

namespace qinglan {

namespace {

// Writes the whole of `text` to `file` and waits until it is on the disk.
bool WriteDurably(const std::filesystem::path& file, const std::string& text) {
    // Mode 0600 lets only the user read a newly created file. O_TRUNC clears what an interrupted
    // save may have left under this name.
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(out, text.data() + written, text.size() - written);
        // A signal came before anything was written, so the same bytes are tried again. A short
        // write is normal too: the loop goes on from where it stopped.
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) break;
        written += static_cast<size_t>(step);
    }
    const bool whole = written == text.size() && fsync(out) == 0;
    // Close comes first in the test so that the descriptor is released even after a failed write;
    // its own error also counts as a failure.
    return close(out) == 0 && whole;
}

}  // namespace

Preferences::Preferences(World& world) : _world(world) {}

Preferences& Preferences::Of(World& world) {
    return world.Service<Preferences>();
}

void Preferences::Open(const std::filesystem::path& file) {
    _file = file;
    _unsaved = false;
    Read();
}

void Preferences::EndFrame() {
    const double now = _world.time().elapsed;
    // The first change is written at the end of its frame. After a write at 10.0, changes at 10.1
    // and 10.4 wait and go out together in the first frame from 10.5 on.
    if (!_unsaved || (_lastWrite && now - *_lastWrite < writeInterval)) return;
    _lastWrite = now;
    Write();
}

Preferences::~Preferences() {
    if (_unsaved) Write();
}

void Preferences::Read() {
    _values.clear();
    std::ifstream in(_file);
    if (!in) return;  // nothing set yet
    // With false as the last argument a syntax error throws nothing but gives a discarded value,
    // which is not an object, so an empty or broken file ends in the warning below.
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_object()) {
        _world.log().Warning("{} is damaged: the settings start again from their defaults", _file.string());
        return;
    }
    // Booleans, nulls, arrays and objects are passed over, and the next Write, which saves only
    // the map, drops them from the file.
    for (const auto& [key, value] : all.items()) {
        if (value.is_number_integer()) {
            _values[key] = value.get<int>();
        } else if (value.is_number_float()) {
            _values[key] = value.get<float>();
        } else if (value.is_string()) {
            _values[key] = value.get<std::string>();
        }
    }
}

bool Preferences::HasKey(const std::string& key) const {
    return _values.contains(key);
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = _values.find(key);
    // A value of another type counts as absent: GetInt on a key that holds 1.5 gives the fallback,
    // with no conversion. The other getters work the same way.
    const int* value = found == _values.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const auto found = _values.find(key);
    const float* value = found == _values.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = _values.find(key);
    const std::string* value = found == _values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void Preferences::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) _unsaved = true;
}

void Preferences::Set(const std::string& key, Value value) {
    auto found = _values.find(key);
    // Setting the same value again causes no write. The comparison includes the type, so the whole
    // number 1 over the float 1.0 is a change.
    if (found != _values.end() && found->second == value) return;
    _values[key] = std::move(value);
    _unsaved = true;
}

void Preferences::Write() {
    if (_file.empty()) return;
    // A write that fails is tried again with the next change.
    _unsaved = false;
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        std::visit([&all, &key](const auto& v) { all[key] = v; }, value);
    }
    // Into a file of its own first: the old settings stay whole until the new ones are.
    std::filesystem::path fresh = _file;
    fresh += ".new";
    std::error_code error;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
    // With the replace handler, text that is not valid UTF-8 is saved with replacement characters;
    // the default handler would throw here.
    if (!WriteDurably(fresh, all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n")) {
        _world.log().Warning("{}: the settings are not saved: {}", fresh.string(), std::strerror(errno));
        std::filesystem::remove(fresh, error);
        return;
    }
    // The new file lies in the same folder, so the rename stays within one file system and swaps
    // the files in one step.
    std::filesystem::rename(fresh, _file, error);
    if (error) {
        _world.log().Warning("{}: the settings are not saved: {}", _file.string(), error.message());
        std::filesystem::remove(fresh, error);
    }
}

}  // namespace qinglan
