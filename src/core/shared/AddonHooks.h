// Add-ons extend an operation without editing it: the operation calls, by name, every hook method of a class whose
// name begins with a prefix. A class lists its hook methods once, in declaration order, and names the base class whose
// hooks follow its own:
//
//     struct Skill {
//         void ToolTip_Example(std::string& tip) const;
//         static constexpr auto addonHooks = std::tuple{AddonHook{"ToolTip_Example", &Skill::ToolTip_Example}};
//     };
//
// A class without a list has no hooks, and every fold then yields its starting value. The lists are fixed when the
// program is built, so no lookup is ever repeated at run time.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/base/Numbers.h"

namespace qinglan {

template <class Method>
struct AddonHook {
    std::string_view name;
    Method method;
};

// Spelled out for the compilers that do not deduce an aggregate's arguments.
template <class Method>
AddonHook(std::string_view, Method) -> AddonHook<Method>;

namespace addons {

template <class T>
concept HasHooks = requires {
    T::addonHooks;
};

template <class T>
concept HasBase = requires {
    typename T::AddonBase;
};

// Calls one hook and hands its result, if it has one, to `visit`.
template <class Visit>
void CallHook(Visit& visit, auto&&... call) {
    if constexpr (std::is_void_v<decltype(std::invoke(call...))>) {
        std::invoke(call...);
        visit();
    } else {
        visit(std::invoke(call...));
    }
}

// Calls each hook of T and its bases whose name begins with the prefix, in order, until `enough` holds.
template <class T, class Visit, class... Args>
void ForEachHook(T& target, std::string_view prefix, const bool& enough, Visit&& visit, Args&&... arguments) {
    using Class = std::remove_const_t<T>;
    if constexpr (HasHooks<Class>) {
        std::apply(
            [&](const auto&... hooks) {
                const auto callOne = [&](const auto& hook) {
                    if (enough || !hook.name.starts_with(prefix)) return;
                    if constexpr (std::is_invocable_v<decltype(hook.method), T&, Args&...>) {
                        CallHook(visit, hook.method, target, arguments...);
                    } else if constexpr (std::is_invocable_v<decltype(hook.method), Args&...>) {
                        CallHook(visit, hook.method, arguments...);
                    } else {
                        throw std::invalid_argument(std::string{"the hook "} + std::string{hook.name} +
                                                    " does not take the arguments of its call");
                    }
                };
                (callOne(hooks), ...);
            },
            Class::addonHooks);
    }
    if constexpr (HasBase<Class>) {
        using Base = std::conditional_t<std::is_const_v<T>, const typename Class::AddonBase, typename Class::AddonBase>;
        ForEachHook<Base>(static_cast<Base&>(target), prefix, enough, visit, arguments...);
    }
}

// What a fold reads of a hook's answer; another type, or none, fails the call.
template <class Expected, class... Result>
Expected ResultAs(Result&&... result) {
    if constexpr (sizeof...(Result) == 1 && (std::same_as<std::remove_cvref_t<Result>, Expected> && ...)) {
        return (result, ...);
    } else {
        throw std::invalid_argument("a hook returns another type than its call reads");
    }
}

}  // namespace addons

namespace Utils {

// Every hook, in order; their results are dropped.
template <class T, class... Args>
void InvokeMany(T& target, std::string_view prefix, Args&&... arguments) {
    addons::ForEachHook(
        target, prefix, false, [](auto&&...) {}, arguments...);
}

}  // namespace Utils

namespace ExtendeUtils {

// The first hook alone is asked; false without one.
template <class T, class... Args>
bool InvokeBool(T& target, std::string_view prefix, Args&&... arguments) {
    std::optional<bool> first;
    bool asked = false;
    addons::ForEachHook(
        target, prefix, asked,
        [&](auto&&... result) {
            first = addons::ResultAs<bool>(result...);
            asked = true;
        },
        arguments...);
    return first.value_or(false);
}

template <class T, class... Args>
int32_t InvokeManyInt(T& target, std::string_view prefix, Args&&... arguments) {
    int32_t sum = 0;
    addons::ForEachHook(
        target, prefix, false, [&sum](auto&&... result) { sum = WrapAdd(sum, addons::ResultAs<int32_t>(result...)); },
        arguments...);
    return sum;
}

template <class T, class... Args>
int32_t InvokeManyIntWithValue(T& target, std::string_view prefix, int32_t value, Args&&... arguments) {
    return WrapAdd(value, InvokeManyInt(target, prefix, value, arguments...));
}

template <class T, class... Args>
float InvokeManyFloat(T& target, std::string_view prefix, Args&&... arguments) {
    float sum = 0;
    addons::ForEachHook(
        target, prefix, false, [&sum](auto&&... result) { sum += addons::ResultAs<float>(result...); }, arguments...);
    return sum;
}

// The least of the value and every hook's answer: a hook may only slow a creature down.
template <class T, class... Args>
float InvokeManyFloatWithValue(T& target, std::string_view prefix, float value, Args&&... arguments) {
    float least = value;
    addons::ForEachHook(
        target, prefix, false,
        [&least](auto&&... result) { least = std::min(least, addons::ResultAs<float>(result...)); }, value,
        arguments...);
    return least;
}

// Each hook is given what the one before it returned.
template <class T, class Item, class... Args>
Item InvokeManyItem(T& target, std::string_view prefix, Item item, Args&&... arguments) {
    addons::ForEachHook(
        target, prefix, false, [&item](auto&&... result) { item = addons::ResultAs<Item>(result...); }, item,
        arguments...);
    return item;
}

}  // namespace ExtendeUtils

}  // namespace qinglan
