/*
 * Names an asset's family after its dynamic type, and words the error for a name taken twice.
 */
#include "platform/scene/Asset.h"

#include <fmt/format.h>

#include "platform/base/Names.h"

namespace qinglan {

std::string Asset::family() const {
    return TypeName(typeid(*this));
}

std::string Asset::DuplicateNameError() const {
    return fmt::format("a second {} named '{}', expected a name of its own", family(), _name);
}

}  // namespace qinglan
