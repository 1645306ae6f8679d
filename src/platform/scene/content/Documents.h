// The documents of all content files, with their inheritance worked out.
//
// A document with `kind` is an asset; any other is an object template. It is named by `name`, or else by its file.
// `base` names the template or asset that it starts from, at the top or in any of its `children`; `without` lists
// inherited keys and children to leave out; and one that is `abstract` only serves as a base. A Tiled map is an
// object template too (see TiledMap.h).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/content/ContentNode.h"

namespace qinglan {

struct ContentFile {
    std::string path;
    std::string text;
};

struct ContentSource {
    std::vector<std::filesystem::path> folders;
    std::vector<ContentFile> files;  // beside those in the folders
    // Where validations log what an author should mend but the game can run with; none keeps them quiet.
    Log::Sink log;
};

struct Document {
    std::string name;
    bool isAbstract = false;
    ContentNode node;
};

// Those that are not abstract, in the order of their files' paths, with no `base` left in them.
std::vector<Document> ReadDocuments(const ContentSource& source, ContentProblems& problems);

}  // namespace qinglan
