#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <optional>
#include <sstream>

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

// The parser never returns from a stream whose next token can begin no node, such as a ',' outside every bracket:
// it reports an empty document there and, not having read the token, the same one again for ever. Walking the
// documents with the parser itself finds that token as YAML reads it (quotes, brackets and texts across lines
// included) where any check of our own would have to agree with the parser on every rule.
class DocumentStarts final : public YAML::EventHandler {
public:
    std::optional<YAML::Mark> last;
    bool stuck = false;

    void OnDocumentStart(const YAML::Mark& mark) override {
        stuck = last && last->pos == mark.pos;
        last = mark;
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t, const std::string&) override {}
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

// Where the parser would stand still for ever, if anywhere; throws what the parser finds wrong before that.
std::optional<YAML::Mark> StuckAt(const std::string& text) {
    std::istringstream stream{text};
    YAML::Parser parser{stream};
    DocumentStarts starts;
    while (parser.HandleNextDocument(starts)) {
        if (starts.stuck) return starts.last;
    }
    return std::nullopt;
}

const char* StuckProblem(const std::string& text, const YAML::Mark& mark) {
    const size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // the parser counts from after it
    const size_t at = bom + static_cast<size_t>(std::max(mark.pos, 0));
    if (at < text.size() && text[at] == ',') return "a ',' outside brackets, expected well-formed YAML";
    return "a token that can begin no value, expected well-formed YAML";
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
    // with a NUL as UTF-16 or UTF-32, so that its lines and what it found there are no longer the file's.
    const auto control = std::ranges::find_if(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
    });
    if (control != text.end()) {
        return refuse(static_cast<int>(std::count(text.begin(), control, '\n')) + 1,
                      "a control character, expected UTF-8 text");
    }
    try {
        if (const auto stuck = StuckAt(text)) return refuse(stuck->line + 1, StuckProblem(text, *stuck));
        for (const YAML::Node& document : YAML::LoadAll(text)) {
            if (!document.IsNull()) documents.push_back(converter.Convert(document, 0));
        }
    } catch (const YAML::Exception& error) {
        problems.Add(converter.At(error.mark), error.msg + ", expected well-formed YAML");
    }
    return documents;
}

}  // namespace qinglan
