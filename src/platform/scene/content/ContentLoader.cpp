/*
 * Turns documents into one finished Content, or throws a ContentError with the problems it found.
 * Load works in passes: it creates assets and templates, reads their fields, validates them and
 * seals the templates. Creation records each asset, object and component beside the node that
 * describes it, and the later passes walk those lists. Mistakes are gathered in _problems instead
 * of ending the load at the first, so one run can report many.
 */
#include "platform/scene/content/ContentLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// The keys of an object that are not the names of its components.
constexpr std::array<std::string_view, 9> objectKeys{"name",     "tag",   "layer", "active",  "position",
                                                     "rotation", "scale", "depth", "children"};

}  // namespace

// Everything is created before anything is read, so that any two things can refer to each other.
class ContentLoader {
public:
    ContentLoader(const TypeRegistry& types, const ContentSource& source)
        : _types(types), _documents(ReadDocuments(source, _problems)), _log(source.log) {
        _content->_folders = source.folders;
    }

    std::shared_ptr<const Content> Load() {
        for (const Document& document : _documents) {
            // A document with a "kind" is an asset; one without is a template.
            if (const ContentNode* kind = document.node.Find("kind")) {
                CreateAsset(document, *kind);
            } else {
                CreateTemplate(document);
            }
        }
        // Assets that ask for it are read first, so that the other assets and the objects find
        // them filled in. The partition is stable: within both groups the order of the documents
        // holds.
        std::ranges::stable_partition(_assets, [](const auto& entry) { return entry.first->IsReadFirst(); });
        for (const auto& [asset, node] : _assets) ReadAsset(*asset, *node);
        for (const auto& [object, node] : _objects) ReadObject(*object, *node);
        for (const auto& [component, node] : _components) ReadComponent(*component, *node);

        // A validation may rely on its links, so none runs on content that is already known to be broken.
        if (_problems.lines().empty()) {
            for (const auto& [asset, node] : _assets) Validate(*asset, *node);
            for (const auto& [component, node] : _components) Validate(*component, *node);
        }
        // Covers what creation and reading reported as well as what validation added.
        if (!_problems.lines().empty()) throw ContentError(_problems.lines());

        for (const auto& objectTemplate : _content->_templates) objectTemplate->Seal();
        return _content;
    }

private:
    // The nodes belong to _documents, which must not change while these pointers are in use.
    template <class T>
    using Authored = std::vector<std::pair<T*, const ContentNode*>>;

    void CreateAsset(const Document& document, const ContentNode& kind) {
        const auto type = _types.assets.find(kind.text);
        if (type == _types.assets.end()) return Reader().Expected(kind, "the name of an asset class");

        Asset& asset = *_content->_assets.emplace_back(type->second());
        asset._name = document.name;
        asset._hash = StableHash(document.name);
        // Checked before the asset enters the table, or it would be found as its own duplicate.
        CheckUnique(asset, document.node);
        _content->_assetsByHash.emplace(asset.hash(), &asset);
        _assets.emplace_back(&asset, &document.node);

        if (const auto* layers = dynamic_cast<const Layers*>(&asset)) {
            // Anything but the built-in layers here means that another Layers came before. The
            // later one still takes its place, which has no effect outside, since the problem
            // makes Load throw.
            if (_content->_layers != &_content->_builtInLayers) _problems.Add(kind, "a second Layers, expected one");
            _content->_layers = layers;
        }
    }

    void CheckUnique(const Asset& asset, const ContentNode& node) {
        const auto [first, last] = _content->_assetsByHash.equal_range(asset.hash());
        for (auto entry = first; entry != last; ++entry) {
            const Asset& other = *entry->second;
            // Assets of different families may share a name or a hash; only within one family is
            // that a problem.
            if (other.family() != asset.family()) continue;
            _problems.Add(node, other.name() == asset.name() ? asset.DuplicateNameError()
                                                             : SameHashError(asset.name(), other.name()));
        }
    }

    static std::string SameHashError(const std::string& name, const std::string& other) {
        return fmt::format("'{}' has the same hash as '{}', expected a name of its own", name, other);
    }

    void CreateTemplate(const Document& document) {
        ObjectTemplate& created = *_content->_templates.emplace_back(std::make_unique<ObjectTemplate>());
        CreateObject(created, nullptr, document.node, document.name);

        // The table keeps the first template under a hash, and on a clash the entry leads to that
        // one. Comparing names then tells a repeated name from two names that merely hash alike.
        const auto [entry, unique] = _content->_templatesByHash.emplace(StableHash(document.name), &created);
        if (unique) return;
        const std::string& other = entry->second->name();
        _problems.Add(document.node,
                      other == document.name
                          ? fmt::format("a second template named '{}', expected a name of its own", other)
                          : SameHashError(document.name, other));
    }

    // Adds the object before its children and finishes one child's branch before the next, so a
    // parent always comes ahead of its parts. World::Place relies on that order when it looks up
    // the parent of a part.
    void CreateObject(ObjectTemplate& owner, Object* parent, const ContentNode& node, std::string name) {
        Object& object = owner.AddPart(parent);
        object.name = std::move(name);
        // An entry with nothing in it is a valid object that keeps its defaults. It is not
        // recorded, so ReadObject never sees it.
        if (node.kind == ContentNode::Kind::Empty) return;
        if (node.kind != ContentNode::Kind::Map) return Reader().Expected(node, "an object");
        _objects.emplace_back(&object, &node);

        for (const ContentNode& entry : node.children) {
            // The component is only created here. Its fields wait for ReadComponent, when all that
            // they may link to exists.
            if (const auto type = _types.components.find(entry.key); type != _types.components.end()) {
                _components.emplace_back(&object.Add(*type->second), &entry);
            } else if (std::ranges::count(objectKeys, entry.key) == 0) {
                _problems.Add(entry, fmt::format("unknown key '{}', expected a component class or one of {}", entry.key,
                                                 fmt::join(objectKeys, ", ")));
            }
        }

        const ContentNode* children = node.Find("children");
        if (!children) return;
        if (children->kind != ContentNode::Kind::Map) return Reader().Expected(*children, "a map of objects by name");
        for (const ContentNode& child : children->children) {
            // The key in the map names the child unless it has a "name" of its own.
            CreateObject(owner, &object, child, child.TextOf("name", child.key));
        }
    }

    void ReadAsset(Asset& asset, const ContentNode& node) {
        Reader().ReadFields(node, [&](Fields& f) { asset.Describe(f); }, {"kind"});
    }

    // A key that is absent leaves the object's present value as it is, except for "active", which
    // falls back to true.
    void ReadObject(Object& object, const ContentNode& node) {
        object.tag = Read(node, "tag", object.tag);
        object.layer = Read(node, "layer", object.layer);
        object.depth = Read(node, "depth", object.depth);
        object.SetActive(Read(node, "active", true));
        object.SetLocalPosition(Read(node, "position", object.localPosition()));
        object.SetLocalRotation(Read(node, "rotation", object.localRotation()));
        object.SetLocalScale(Read(node, "scale", object.localScale()));
    }

    void ReadComponent(Component& component, const ContentNode& node) {
        // Read here and not through Describe, so the key is handed to ReadFields below as one
        // already dealt with.
        component.SetEnabled(Read(node, "enabled", true));
        Reader(&component.object()).ReadFields(node, [&](Fields& f) { component.Describe(f); }, {"enabled"});
    }

    template <class T>
    T Read(const ContentNode& map, std::string_view key, T value) {
        ContentReader reader = Reader();
        if (const ContentNode* node = map.Find(key)) ReadValue(reader, *node, value);
        return value;
    }

    // An exception becomes one more problem of this node, so the remaining assets and components
    // are still validated.
    template <class T>
    void Validate(T& authored, const ContentNode& node) {
        ContentReader reader = Reader();
        Validation check{reader, node, _log};
        try {
            authored.OnValidate(check);
        } catch (const std::exception& error) {
            check.Fail(error.what());
        }
    }

    // Readers are made afresh for each use but share one content and one list of problems, so what
    // any of them reports reaches Load.
    ContentReader Reader(const Object* holder = nullptr) { return {*_content, _problems, holder}; }

    const TypeRegistry& _types;
    // Has to stay declared before _documents: members are initialised in this order, and
    // ReadDocuments already reports into it.
    ContentProblems _problems;
    std::vector<Document> _documents;
    Log _log;
    std::shared_ptr<Content> _content = std::make_shared<Content>();
    Authored<Asset> _assets;
    Authored<Object> _objects;
    Authored<Component> _components;
};

// The base is initialised before the member, so the message is joined while the lines are still
// there, and only then are they moved.
ContentError::ContentError(std::vector<std::string> lines)
    : std::runtime_error(fmt::format("{}", fmt::join(lines, "\n"))), problems(std::move(lines)) {}

// The loader and its documents end with this call; the content lives on through the shared
// pointer.
std::shared_ptr<const Content> LoadContent(const TypeRegistry& types, const ContentSource& source) {
    return ContentLoader{types, source}.Load();
}

}  // namespace qinglan
