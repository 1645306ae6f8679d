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

}  // namespace

std::vector<ContentNode> ParseYaml(const std::string& path, const std::string& text, ContentProblems& problems) {
    YamlConverter converter{path, problems};
    std::vector<ContentNode> documents;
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
