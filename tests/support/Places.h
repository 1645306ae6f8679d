// Where the tests find the project and the built game.
#pragma once

#include <filesystem>

namespace qinglan {

std::filesystem::path ProjectFolder();
std::filesystem::path ProgramFile();

}  // namespace qinglan
