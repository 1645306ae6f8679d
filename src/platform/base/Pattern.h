// A regular expression over UTF-8 text, compiled once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

class Pattern {
public:
    // Throws std::invalid_argument for a malformed expression. \uXXXX names a code point.
    explicit Pattern(std::string_view expression);

    // Whether the expression matches all of the text; a trailing line break is part of the text.
    bool Matches(std::string_view text) const;

    std::vector<std::string> FindAll(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> _compiled;
};

}  // namespace qinglan
