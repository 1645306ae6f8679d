// Builds the content from its files. Loading is the game's edit time: every value, link and listener is checked, and
// the templates' validations run, before anything starts.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Content.h"
#include "platform/scene/content/Documents.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

// All that is wrong with the content; what() has one problem on each line.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> lines);

    std::vector<std::string> problems;
};

std::shared_ptr<const Content> LoadContent(const TypeRegistry& types, const ContentSource& source);

}  // namespace qinglan
