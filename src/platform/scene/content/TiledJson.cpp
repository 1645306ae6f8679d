/*
 * Parses a Tiled file into JSON whose objects each carry the line they open on, and reads fields
 * from it with checks. Parsing turns any failure into one noted problem, while the field readers
 * throw through Require and leave it to their caller to catch and place the problem.
 */
#include "platform/scene/content/TiledJson.h"

#include <fmt/format.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qinglan::tiled {

void Require(bool holds, std::string_view problem) {
    if (!holds) throw std::runtime_error(std::string{problem});
}

// The parser keeps no positions, so each JSON object is given the line that it opens on. None when it is malformed.
std::optional<Json> Parse(const ContentFile& file, ContentProblems& problems) {
    std::istringstream stream{file.text};
    std::streamoff counted = 0;
    int line = 1;
    const auto currentLine = [&] {
        const std::streamoff read = stream.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
        for (; counted < read - 1; ++counted) line += file.text[counted] == '\n' ? 1 : 0;
        return line;
    };
    std::vector<int> opened;
    try {
        return Json::parse(stream, [&](int depth, Json::parse_event_t event, Json& parsed) {
            Require(depth <= deepestNesting, "nested too deeply");
            if (event == Json::parse_event_t::object_start) opened.push_back(currentLine());
            if (event == Json::parse_event_t::object_end) {
                // Inner objects close before outer ones, so the last line opened is this object's.
                parsed[lineKey] = opened.back();
                opened.pop_back();
            }
            return true;
        });
    } catch (const std::exception& error) {
        problems.Add({.file = std::make_shared<const std::string>(file.path), .line = currentLine()},
                     fmt::format("{}, expected well-formed JSON", error.what()));
        return std::nullopt;
    }
}

double NumberOf(const Json& holder, const char* key, std::optional<double> fallback) {
    // The fallback stands in only for a missing key; a value that is no number still throws.
    if (fallback && !holder.contains(key)) return *fallback;
    Require(holder.contains(key) && holder[key].is_number(), fmt::format("no number in '{}', expected one", key));
    return holder[key].get<double>();
}

Vec2 PairOf(const Json& holder, const char* x, const char* y, std::optional<double> fallback) {
    return {NumberOf(holder, x, fallback), NumberOf(holder, y, fallback)};
}

const Json& ListOf(const Json& holder, const char* key) {
    // Static, as the caller gets a reference that has to outlive this call.
    static const Json none = Json::array();
    if (!holder.contains(key)) return none;
    Require(holder[key].is_array(), fmt::format("no list in '{}', expected one", key));
    return holder[key];
}

std::string ClassOf(const Json& object) {
    const std::string type = object.value("type", "");
    return type.empty() ? object.value("class", "") : type;
}

}  // namespace qinglan::tiled
