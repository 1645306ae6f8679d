/*
 * Searches, edits and merges the node trees that content files are parsed into, and gathers the
 * problems found in them. Lookup goes through the children in order and yields the first with the
 * key; merging relies on it to lay one tree over another in place. Problems are kept as finished
 * lines, so two with the same place and words count as one.
 */
#include "platform/scene/content/ContentNode.h"

#include <fmt/format.h>

#include <algorithm>

namespace qinglan {

const ContentNode* ContentNode::Find(std::string_view childKey) const {
    const auto found = std::ranges::find(children, childKey, &ContentNode::key);
    return found == children.end() ? nullptr : &*found;
}

ContentNode* ContentNode::Find(std::string_view childKey) {
    const auto found = std::ranges::find(children, childKey, &ContentNode::key);
    return found == children.end() ? nullptr : &*found;
}

std::string ContentNode::TextOf(std::string_view childKey, std::string_view fallback) const {
    const ContentNode* child = Find(childKey);
    return child ? child->text : std::string{fallback};
}

void ContentNode::Remove(std::string_view childKey) {
    std::erase_if(children, [&](const ContentNode& child) { return child.key == childKey; });
}

void ContentNode::Override(ContentNode other) {
    if (kind != Kind::Map || other.kind != Kind::Map) {
        *this = std::move(other);
        return;
    }
    // The merged map takes the place of what was laid over it, so a later problem with it names
    // the overriding file.
    key = std::move(other.key);
    file = std::move(other.file);
    line = other.line;
    for (ContentNode& child : other.children) {
        if (ContentNode* own = Find(child.key)) {
            own->Override(std::move(child));
        } else {
            // If `other` holds the same key again, its next child finds this one and is merged
            // into it.
            children.push_back(std::move(child));
        }
    }
}

std::string ContentNode::Place() const {
    return fmt::format("{}:{}", file ? *file : "?", line);
}

// A fault in a base template shows in everything that is built on it, but is told once.
void ContentProblems::Add(const ContentNode& where, std::string_view problem) {
    AddLine(fmt::format("{}: {}", where.Place(), problem));
}

void ContentProblems::Add(const ContentProblems& others) {
    for (const std::string& line : others._lines) AddLine(line);
}

void ContentProblems::AddLine(std::string line) {
    if (std::ranges::find(_lines, line) == _lines.end()) _lines.push_back(std::move(line));
}

}  // namespace qinglan
