// Everything that was authored, loaded and checked. It never changes, so any number of worlds can share it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Text.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Content {
public:
    // The asset of kind T with this hash or name; none when there is none.
    template <class T>
    const T* Find(int32_t hash) const {
        const auto [first, last] = _assetsByHash.equal_range(hash);
        for (auto entry = first; entry != last; ++entry) {
            if (const auto* found = dynamic_cast<const T*>(entry->second)) return found;
        }
        return nullptr;
    }

    template <class T>
    const T* Find(std::string_view name) const {
        const T* found = Find<T>(StableHash(name));
        return found && found->name() == name ? found : nullptr;
    }

    // Every asset of kind T, in the order of their files' paths.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> all;
        for (const auto& asset : _assets) {
            if (const auto* found = dynamic_cast<const T*>(asset.get())) all.push_back(found);
        }
        return all;
    }

    const ObjectTemplate* FindTemplate(int32_t hash) const;
    const ObjectTemplate* FindTemplate(std::string_view name) const;

    // None when there is no such template, or its root carries no T.
    template <class T = Object>
    Prefab<T> FindPrefab(std::string_view name) const {
        const ObjectTemplate* found = FindTemplate(name);
        return Prefab<T>{found && Prefab<T>::Of(found->root()) ? found : nullptr};
    }

    const std::vector<std::unique_ptr<ObjectTemplate>>& templates() const { return _templates; }
    const Layers& layers() const { return *_layers; }

    // Where a picture or a sound lies, by its path within the content.
    std::optional<std::filesystem::path> FindFile(std::string_view path) const;

private:
    friend class ContentLoader;

    std::vector<std::filesystem::path> _folders;
    std::vector<std::unique_ptr<Asset>> _assets;
    std::multimap<int32_t, const Asset*> _assetsByHash;
    std::vector<std::unique_ptr<ObjectTemplate>> _templates;
    std::map<int32_t, const ObjectTemplate*> _templatesByHash;
    Layers _builtInLayers;
    const Layers* _layers = &_builtInLayers;
};

}  // namespace qinglan
