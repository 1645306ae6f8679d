// A content file as a tree of texts, lists and maps, whatever its format, with the place that each piece came from.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

struct ContentNode {
    enum class Kind { Empty, Text, List, Map };

    Kind kind = Kind::Empty;
    std::string key;  // under which its map holds it
    std::string text;
    std::vector<ContentNode> children;  // of a list or a map, in authored order
    std::shared_ptr<const std::string> file;
    int line = 1;

    const ContentNode* Find(std::string_view childKey) const;
    ContentNode* Find(std::string_view childKey);
    std::string TextOf(std::string_view childKey, std::string_view fallback = {}) const;
    void Remove(std::string_view childKey);

    // Lays `other` over this node: maps are merged key by key, new keys last; anything else is replaced. A node that
    // is not needed after is moved in, not copied.
    void Override(ContentNode other);

    std::string Place() const;  // "file:line"
};

// The problems found in content so far, each as "file:line: what, and what was expected".
class ContentProblems {
public:
    void Add(const ContentNode& where, std::string_view problem);
    void Add(const ContentProblems& others);  // after these, as if each had been added here
    const std::vector<std::string>& lines() const { return _lines; }

private:
    void AddLine(std::string line);

    std::vector<std::string> _lines;
};

// The documents of a YAML file.
std::vector<ContentNode> ParseYaml(const std::string& path, const std::string& text, ContentProblems& problems);

}  // namespace qinglan
