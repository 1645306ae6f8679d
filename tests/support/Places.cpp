/*
 * Returns two paths that the build passes in as macros.
 */
#include "support/Places.h"

namespace qinglan {

std::filesystem::path ProjectFolder() {
    return QINGLAN_SOURCE_DIR;
}

std::filesystem::path ProgramFile() {
    return QINGLAN_PROGRAM;
}

}  // namespace qinglan
