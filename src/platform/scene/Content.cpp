/*
 * Looks up templates by hash or name, and files by their path within the content folders.
 */
#include "platform/scene/Content.h"

namespace qinglan {

const ObjectTemplate* Content::FindTemplate(int32_t hash) const {
    const auto found = _templatesByHash.find(hash);
    return found == _templatesByHash.end() ? nullptr : found->second;
}

const ObjectTemplate* Content::FindTemplate(std::string_view name) const {
    const ObjectTemplate* found = FindTemplate(StableHash(name));
    // Another name can share the hash, so the name itself decides.
    return found && found->name() == name ? found : nullptr;
}

std::optional<std::filesystem::path> Content::FindFile(std::string_view path) const {
    for (const std::filesystem::path& folder : _folders) {
        std::error_code ignored;
        // The first folder that has the file wins; an error counts as not found.
        if (std::filesystem::is_regular_file(folder / path, ignored)) return folder / path;
    }
    return std::nullopt;
}

}  // namespace qinglan
