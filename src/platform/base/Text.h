// Text is UTF-8 everywhere. Lengths that rules test, and the name hash, count UTF-16 units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

bool IsValidUtf8(std::string_view text);

// A malformed byte, or half of a surrogate pair, becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
int Utf16Length(std::string_view text);

// The same on every machine and in every run: records name their templates by it, on the wire too.
int32_t StableHash(std::string_view text);

// Empty, or nothing but white space (the ideographic space included).
bool IsBlank(std::string_view text);

// Every run of white space (line breaks and the ideographic space included) as one space: how what a player typed is
// shown, so that blanks cannot push a part of it to where a line of its own would start.
std::string CollapseBlanks(std::string_view text);

void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// With line breaks and other control characters written as escapes.
std::string OnOneLine(std::string_view text);

// Decimal digits with an optional sign and surrounding blanks; none when malformed or out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);

// The shortest decimal text that reads back as the same value: 0.1, 3, 12.5.
std::string ShortestText(float value);

// With exactly `decimals` digits after the point, halves rounded away from zero.
std::string FixedText(float value, int decimals);

}  // namespace qinglan
