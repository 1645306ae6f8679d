#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/base/Text.h"
#include "platform/scene/content/ContentNode.h"

namespace qinglan {
namespace {

// An alias may name the node that holds it, or double the tree at every level.
constexpr int deepestNesting = 64;
constexpr int mostNodes = 1'000'000;

class YamlConverter {
public:
    YamlConverter(const std::string& path, ContentProblems& problems)
        : _file(std::make_shared<const std::string>(path)), _problems(problems) {}

    ContentNode At(const YAML::Mark& mark) const { return {.file = _file, .line = std::max(mark.line, 0) + 1}; }

    ContentNode Convert(const YAML::Node& yaml, int depth) {
        if (depth > deepestNesting || ++_nodes > mostNodes) throw YAML::Exception(yaml.Mark(), "nested too deeply");

        ContentNode node = At(yaml.Mark());
        if (yaml.IsScalar()) {
            node.kind = ContentNode::Kind::Text;
            node.text = yaml.Scalar();
            if (!IsValidUtf8(node.text)) _problems.Add(node, "malformed text, expected UTF-8");
        } else if (yaml.IsSequence()) {
            node.kind = ContentNode::Kind::List;
            for (const YAML::Node& item : yaml) node.children.push_back(Convert(item, depth + 1));
        } else if (yaml.IsMap()) {
            node.kind = ContentNode::Kind::Map;
            for (const auto& entry : yaml) AddEntry(node, entry.first, Convert(entry.second, depth + 1));
        }
        return node;
    }

private:
    void AddEntry(ContentNode& map, const YAML::Node& key, ContentNode value) {
        value.key = key.Scalar();
        value.line = At(key.Mark()).line;
        if (map.Find(value.key)) {
            _problems.Add(value, fmt::format("a second '{}', expected each key once", value.key));
        } else {
            map.children.push_back(std::move(value));
        }
    }

    std::shared_ptr<const std::string> _file;
    ContentProblems& _problems;
    int _nodes = 0;
};

// The line of the first ',' that stands outside every bracket and scalar, or 0. YAML allows none there, and the
// parser that reads the rest never returns from one that follows the root of a document, such as `[1],` or `'a',`.
int StrayCommaLine(const std::string& text) {
    int line = 1;
    int depth = 0;  // of brackets
    char quote = 0;  // the one that the open scalar began with
    bool inPlain = false;  // a plain scalar goes on to the end of its line, commas and all
    int blockIndent = -1;  // the indentation of the line that began a block scalar
    bool lineStart = true;
    int indent = 0;
    const size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // the mark of UTF-8, which the parser skips
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            indent = 0;
            if (depth == 0) inPlain = false;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t')) {
            ++indent;
            continue;
        }
        if (lineStart && indent == 0 && !quote && (text.compare(i, 3, "---") == 0 || text.compare(i, 3, "...") == 0) &&
            (i + 3 == text.size() || std::string_view{" \t\r\n"}.find(text[i + 3]) != std::string_view::npos)) {
            // A document's start or end: what follows it on the line is a new root.
            i += 2;
            lineStart = false;
            blockIndent = -1;
            depth = 0;
            continue;
        }
        if (lineStart && indent == 0 && depth == 0 && !quote && c == '%') {
            // A directive: the parser reads nothing of it, not even its brackets.
            i = std::min(text.find('\n', i), text.size()) - 1;
            continue;
        }
        if (lineStart) {
            lineStart = false;
            if (blockIndent >= 0 && indent > blockIndent) {
                // The block scalar's body: nothing in it is YAML.
                i = std::min(text.find('\n', i), text.size()) - 1;
                continue;
            }
            blockIndent = -1;
        }
        if (quote) {
            if (quote == '"' && c == '\\')
                ++i;
            else if (c == quote && quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        const bool afterSpace = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t' || text[i - 1] == '\n';
        if (c == '#' && afterSpace) {
            i = std::min(text.find('\n', i), text.size()) - 1;
            continue;
        }
        if (inPlain) {
            if (c == ':' && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n')) inPlain = false;
            if (depth > 0 && (c == ',' || c == ']' || c == '}'))
                inPlain = false;
            else
                continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            depth = std::max(depth - 1, 0);
        } else if (c == ',') {
            if (depth == 0) return line;
        } else if ((c == '|' || c == '>') && depth == 0) {
            blockIndent = indent;
        } else if (c == '&' || c == '*' || c == '!') {
            // An anchor, alias or tag runs to the next space.
            while (i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '\n' && text[i + 1] != ',' &&
                   text[i + 1] != ']' && text[i + 1] != '}')
                ++i;
        } else if (!((c == '-' || c == '?' || c == ':') &&
                     (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n'))) {
            inPlain = true;
        }
    }
    return 0;
}

}  // namespace

std::vector<ContentNode> ParseYaml(const std::string& path, const std::string& text, ContentProblems& problems) {
    YamlConverter converter{path, problems};
    std::vector<ContentNode> documents;
    const auto refuse = [&](int line, const char* problem) {
        problems.Add(ContentNode{.file = std::make_shared<const std::string>(path), .line = line}, problem);
        return documents;
    };
    // YAML allows no control character but tabs and line ends, and the parser is led astray by them: it reads a text
    // with a NUL as UTF-16 or UTF-32, which the check below cannot see, and may never return from others.
    const auto control = std::ranges::find_if(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
    });
    if (control != text.end()) {
        return refuse(static_cast<int>(std::count(text.begin(), control, '\n')) + 1,
                      "a control character, expected UTF-8 text");
    }
    if (const int line = StrayCommaLine(text)) return refuse(line, "a ',' outside brackets, expected well-formed YAML");
    try {
        for (const YAML::Node& document : YAML::LoadAll(text)) {
            if (!document.IsNull()) documents.push_back(converter.Convert(document, 0));
        }
    } catch (const YAML::Exception& error) {
        problems.Add(converter.At(error.mark), error.msg + ", expected well-formed YAML");
    }
    return documents;
}

}  // namespace qinglan
