// Whether the shipped classes can reach every level that the game asks of them: a cap below what an item or the
// worn potence slots need would leave that part of the game out of every player's reach.
#pragma once

#include <string>
#include <vector>

namespace qinglan {

class Content;

// One line per class whose highest level is below what something needs; none when all can reach it.
std::vector<std::string> LevelCapProblems(const Content& content);

}  // namespace qinglan
