#include "platform/scene/content/Documents.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scene/content/TiledMap.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

ContentNode StartOf(const fs::path& path) {
    return {.file = std::make_shared<const std::string>(path.string())};
}

std::optional<std::string> ReadFile(const fs::path& path) {
    const std::ifstream stream{path, std::ios::binary};
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

std::vector<ContentFile> ReadFolder(const fs::path& folder, ContentProblems& problems) {
    std::vector<ContentFile> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry{folder, error}, end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.extension() != ".yaml" && path.extension() != ".tmj") continue;

        if (std::optional<std::string> text = ReadFile(path)) {
            files.push_back({path.string(), std::move(*text)});
        } else {
            problems.Add(StartOf(path), "cannot be read, expected a readable file");
        }
    }
    if (error) problems.Add(StartOf(folder), error.message() + ", expected a folder of content");
    std::ranges::sort(files, {}, &ContentFile::path);
    return files;
}

void AddDocuments(const ContentFile& file, const fs::path& folder, std::vector<Document>& documents,
                  ContentProblems& problems) {
    if (const fs::path path = file.path; path.extension() == ".tmj") {
        documents.push_back({path.stem().string(), false, ConvertTiledMap(file, folder, ReadFile, problems)});
        return;
    }
    for (ContentNode& node : ParseYaml(file.path, file.text, problems)) {
        if (node.kind != ContentNode::Kind::Map) {
            problems.Add(node, "a document that is no map, expected an object template or an asset");
            continue;
        }
        Document document{node.TextOf("name", fs::path{file.path}.stem().string()), node.TextOf("abstract") == "true"};
        node.Remove("name");
        node.Remove("abstract");
        document.node = std::move(node);
        documents.push_back(std::move(document));
    }
}

class Inheritance {
public:
    Inheritance(const std::vector<Document>& documents, ContentProblems& problems) : _problems(problems) {
        for (const Document& document : documents) _byName.emplace(document.name, &document);
    }

    const ContentNode& Resolved(const Document& document) {
        if (const auto done = _resolved.find(&document); done != _resolved.end()) return done->second;
        _resolving.push_back(&document);
        ContentNode node = Resolve(document.node);
        _resolving.pop_back();
        return _resolved[&document] = std::move(node);
    }

private:
    ContentNode Resolve(ContentNode own) {
        if (ContentNode* children = own.Find("children")) {
            for (ContentNode& child : children->children) child = Resolve(std::move(child));
        }
        const ContentNode* baseName = own.Find("base");
        if (!baseName) return own;

        const Document* base = FindBase(*baseName);
        ContentNode merged = base ? Resolved(*base) : ContentNode{};
        if (const ContentNode* without = own.Find("without")) LeaveOut(merged, *without);
        own.Remove("base");
        own.Remove("without");
        merged.Override(own);
        return merged;
    }

    const Document* FindBase(const ContentNode& name) {
        const auto [first, last] = _byName.equal_range(name.text);
        const Document* base = first != last && std::next(first) == last ? first->second : nullptr;
        if (!base) {
            _problems.Add(name, fmt::format("'base' is '{}', expected the name of one template or asset", name.text));
        } else if (std::ranges::count(_resolving, base) > 0) {
            _problems.Add(name, fmt::format("'{}' is built on itself, expected no circle of bases", name.text));
            return nullptr;
        }
        return base;
    }

    void LeaveOut(ContentNode& inherited, const ContentNode& names) {
        if (names.kind != ContentNode::Kind::List) _problems.Add(names, "'without' is no list, expected one");
        for (const ContentNode& name : names.children) {
            ContentNode* holder = inherited.Find(name.text) ? &inherited : inherited.Find("children");
            if (holder && holder->Find(name.text)) {
                holder->Remove(name.text);
            } else {
                _problems.Add(name,
                              fmt::format("'{}' is not inherited, expected a key or child of the base", name.text));
            }
        }
    }

    ContentProblems& _problems;
    std::multimap<std::string, const Document*> _byName;
    std::map<const Document*, ContentNode> _resolved;
    std::vector<const Document*> _resolving;
};

}  // namespace

std::vector<Document> ReadDocuments(const ContentSource& source, ContentProblems& problems) {
    std::vector<Document> authored;
    for (const fs::path& folder : source.folders) {
        for (const ContentFile& file : ReadFolder(folder, problems)) AddDocuments(file, folder, authored, problems);
    }
    for (const ContentFile& file : source.files) AddDocuments(file, {}, authored, problems);

    Inheritance inheritance{authored, problems};
    std::vector<Document> documents;
    for (const Document& document : authored) {
        const ContentNode& node = inheritance.Resolved(document);
        if (!document.isAbstract) documents.push_back({document.name, false, node});
    }
    return documents;
}

}  // namespace qinglan
