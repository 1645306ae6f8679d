/*
 * Turns a runtime type into its demangled name, minus the game's own and anonymous namespaces;
 * when demangling fails, the raw name from type_info goes through the same stripping.
 */
#include "platform/base/Names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/base/Text.h"

namespace qinglan {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, so the holder must release it with free.
    const std::unique_ptr<char, void (*)(void*)> demangled{abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free};
    std::string name = demangled ? demangled.get() : type.name();
    ReplaceAll(name, "qinglan::", "");
    ReplaceAll(name, "(anonymous namespace)::", "");
    return name;
}

}  // namespace qinglan
