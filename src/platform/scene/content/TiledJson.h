// The JSON of a file made in Tiled, read with the line on which each of its objects opens, so that a problem with the
// map names its line; and the checked reading of its fields, each of which throws with what was expected.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Geometry.h"
#include "platform/scene/content/ContentNode.h"
#include "platform/scene/content/Documents.h"

namespace qinglan::tiled {

using Json = nlohmann::json;

// Deeper than any map that Tiled writes: a deeper file is refused before it can exhaust the stack.
constexpr int deepestNesting = 64;
// Where each object keeps the line on which it opens.
constexpr const char* lineKey = "#line";

// Throws the problem, as a map's converter notes it, unless it holds.
void Require(bool holds, std::string_view problem);

// None when it is malformed, which is noted with the line where the parser stopped.
std::optional<Json> Parse(const ContentFile& file, ContentProblems& problems);

double NumberOf(const Json& holder, const char* key, std::optional<double> fallback = std::nullopt);
Vec2 PairOf(const Json& holder, const char* x, const char* y, std::optional<double> fallback = std::nullopt);
// An empty list when there is none.
const Json& ListOf(const Json& holder, const char* key);
// Tiled's class of an object, which files of older versions call its type.
std::string ClassOf(const Json& object);

}  // namespace qinglan::tiled
