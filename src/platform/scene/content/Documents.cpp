#include "platform/scene/content/Documents.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>

#include "platform/scene/content/TiledMap.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

// More would hardly help: the shipped map alone takes about as long as all the other files on seven threads.
constexpr size_t mostParsingThreads = 8;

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

// What one file holds. Reading a file touches nothing but its own text, its own documents and its own problems, so
// that files can be read side by side.
struct FileDocuments {
    std::vector<Document> documents;
    ContentProblems problems;
    std::exception_ptr failure;
};

FileDocuments DocumentsOf(const ContentFile& file, const fs::path& folder) {
    FileDocuments read;
    ContentProblems& problems = read.problems;
    if (const fs::path path = file.path; path.extension() == ".tmj") {
        read.documents.push_back({path.stem().string(), false, ConvertTiledMap(file, folder, ReadFile, problems)});
        return read;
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
        read.documents.push_back(std::move(document));
    }
    return read;
}

// Parsing the files is most of the loading, so they are parsed on several threads, the largest first so that the
// last to finish is a small one. Their documents and problems are then taken in the files' order, as if they had
// been read one after another: what is loaded and how its faults are told do not depend on which thread was quicker.
void AddDocuments(const std::vector<ContentFile>& files, const fs::path& folder, std::vector<Document>& documents,
                  ContentProblems& problems) {
    std::vector<size_t> largestFirst(files.size());
    std::iota(largestFirst.begin(), largestFirst.end(), size_t{0});
    std::ranges::stable_sort(largestFirst, std::greater{}, [&](size_t file) { return files[file].text.size(); });

    std::vector<FileDocuments> read(files.size());
    std::atomic<size_t> next = 0;
    const auto readFiles = [&] {
        for (size_t taken = next++; taken < files.size(); taken = next++) {
            const size_t file = largestFirst[taken];
            try {
                read[file] = DocumentsOf(files[file], folder);
            } catch (...) {
                read[file].failure = std::current_exception();
            }
        }
    };
    {
        const size_t threads =
            std::min<size_t>({files.size(), std::max(1u, std::thread::hardware_concurrency()), mostParsingThreads});
        std::vector<std::jthread> helpers;
        for (size_t helper = 1; helper < threads; ++helper) helpers.emplace_back(readFiles);
        readFiles();
    }
    for (FileDocuments& file : read) {
        if (file.failure) std::rethrow_exception(file.failure);
        problems.Add(file.problems);
        std::ranges::move(file.documents, std::back_inserter(documents));
    }
}

// Each document is resolved once, from its own node, which is then spent: only the resolved nodes are read after.
class Inheritance {
public:
    Inheritance(std::vector<Document>& documents, ContentProblems& problems) : _problems(problems) {
        for (Document& document : documents) _byName.emplace(document.name, &document);
    }

    const ContentNode& Resolved(Document& document) {
        if (const auto done = _resolved.find(&document); done != _resolved.end()) return done->second;
        _resolving.push_back(&document);
        ContentNode node = Resolve(std::move(document.node));
        _resolving.pop_back();
        return _resolved[&document] = std::move(node);
    }

    // Once every document is resolved, as none is a base any longer.
    ContentNode Take(const Document& document) { return std::move(_resolved.at(&document)); }

private:
    ContentNode Resolve(ContentNode own) {
        if (ContentNode* children = own.Find("children")) {
            for (ContentNode& child : children->children) child = Resolve(std::move(child));
        }
        const ContentNode* baseName = own.Find("base");
        if (!baseName) return own;

        Document* base = FindBase(*baseName);
        ContentNode merged = base ? Resolved(*base) : ContentNode{};
        if (const ContentNode* without = own.Find("without")) LeaveOut(merged, *without);
        own.Remove("base");
        own.Remove("without");
        merged.Override(std::move(own));
        return merged;
    }

    Document* FindBase(const ContentNode& name) {
        const auto [first, last] = _byName.equal_range(name.text);
        Document* base = first != last && std::next(first) == last ? first->second : nullptr;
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
    std::multimap<std::string, Document*> _byName;
    std::map<const Document*, ContentNode> _resolved;
    std::vector<const Document*> _resolving;
};

}  // namespace

std::vector<Document> ReadDocuments(const ContentSource& source, ContentProblems& problems) {
    std::vector<Document> authored;
    for (const fs::path& folder : source.folders)
        AddDocuments(ReadFolder(folder, problems), folder, authored, problems);
    AddDocuments(source.files, {}, authored, problems);

    Inheritance inheritance{authored, problems};
    for (Document& document : authored) inheritance.Resolved(document);
    std::vector<Document> documents;
    for (Document& document : authored) {
        if (!document.isAbstract) documents.push_back({std::move(document.name), false, inheritance.Take(document)});
    }
    return documents;
}

}  // namespace qinglan
