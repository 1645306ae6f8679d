// The component and asset classes that content may name, each under its class name.
#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace qinglan {

// Adding a class under a name that is already present replaces the entry, because both maps are
// filled by plain assignment.
class TypeRegistry {
public:
    TypeRegistry() { Add<Layers>(); }

    template <class... Types>
    TypeRegistry& Add() {
        (AddOne<Types>(), ...);
        return *this;
    }

    std::map<std::string, const ComponentType*, std::less<>> components;
    std::map<std::string, std::unique_ptr<Asset> (*)(), std::less<>> assets;

private:
    template <class T>
    void AddOne() {
        // The base class alone decides the map: whatever does not derive from Asset is taken for a
        // component.
        if constexpr (std::derived_from<T, Asset>) {
            // The lambda captures nothing, so it converts to a plain function pointer; T needs a
            // default constructor.
            assets[TypeName<T>()] = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        } else {
            components[TypeName<T>()] = &ComponentType::Of<T>();
        }
    }
};

}  // namespace qinglan
