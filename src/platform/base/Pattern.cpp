/*
 * Compiles an expression with PCRE2 and runs it over text, with one search routine behind both the
 * whole-text test and the collecting of matches. The compiled code is shared and constant after
 * construction, while the scratch data of a match belongs to a single call.
 */
#include "platform/base/Pattern.h"

// Must come before pcre2.h, which uses it to map the generic names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace qinglan {
namespace {

// An empty view may hold a null pointer, so PCRE2 gets an empty literal in its place.
PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

}  // namespace

struct Pattern::Compiled {
    std::unique_ptr<pcre2_code, void (*)(pcre2_code*)> code{nullptr, pcre2_code_free};

    // The start and end of the first match from `offset` on. Malformed UTF-8 matches nothing.
    std::optional<std::pair<size_t, size_t>> Find(std::string_view text, size_t offset, uint32_t options) const {
        const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> match{
            pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free};
        // A negative result is either no match or an error, and both count as nothing found.
        if (pcre2_match(code.get(), Units(text), text.size(), offset, options, match.get(), nullptr) < 0) return {};
        const PCRE2_SIZE* range = pcre2_get_ovector_pointer(match.get());
        return std::pair{range[0], range[1]};
    }
};

Pattern::Pattern(std::string_view expression) {
    auto compiled = std::make_shared<Compiled>();
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled->code.reset(pcre2_compile(Units(expression), expression.size(),
                                       PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr));
    if (!compiled->code) throw std::invalid_argument(fmt::format("bad pattern {} at offset {}", expression, offset));
    _compiled = std::move(compiled);
}

bool Pattern::Matches(std::string_view text) const {
    return _compiled->Find(text, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED).has_value();
}

std::vector<std::string> Pattern::FindAll(std::string_view text) const {
    std::vector<std::string> matches;
    size_t offset = 0;
    // Refusing empty matches keeps the offset moving: without that, a* on "b" would match nothing
    // at offset 0 forever.
    while (const auto range = _compiled->Find(text, offset, PCRE2_NOTEMPTY)) {
        matches.emplace_back(text.substr(range->first, range->second - range->first));
        offset = range->second;
    }
    return matches;
}

}  // namespace qinglan
