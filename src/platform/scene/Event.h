// A list of listeners, called in the order they were added: first those bound in content, then those added by code.
// A listener may add and remove listeners while it runs; the change counts from the next Invoke.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace qinglan {

// A call whose arguments are passed as addresses, so that content can bind it without knowing their types.
using UntypedCall = std::function<void(Component* owner, void* const* arguments)>;

// Two argument lists fit each other when their signatures are equal.
template <class... Args>
const std::type_info& SignatureOf() {
    return typeid(void (*)(std::remove_cvref_t<Args> * ...));
}

template <class... Args>
std::array<void*, sizeof...(Args)> AddressesOf(const Args&... arguments) {
    return {const_cast<Args*>(std::addressof(arguments))...};
}

template <class... Args, class Function>
void CallWithAddresses(Function&& function, [[maybe_unused]] void* const* arguments) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        function(*static_cast<std::remove_cvref_t<Args>*>(arguments[I])...);
    }
    (std::index_sequence_for<Args...>{});
}

template <class Owner, class Result, class... Args>
UntypedCall UntypedMethod(Result (Owner::*method)(Args...)) {
    return [method](Component* owner, void* const* arguments) {
        CallWithAddresses<Args...>([&](auto&... values) { (static_cast<Owner*>(owner)->*method)(values...); },
                                   arguments);
    };
}

// The part of Event that does not depend on its arguments.
class AnyEvent {
public:
    struct Listener {
        UntypedCall call;
        AnyRef owner;
        bool needsOwner = false;
        bool fromContent = false;
    };

    bool HasListeners() const { return _listeners != nullptr; }

    // Removes the listeners added by code.
    void RemoveListeners();

    void Add(Listener listener);
    void RedirectOwners(const std::function<void(AnyRef&)>& redirect);

protected:
    void Call(void* const* arguments) const;

private:
    std::shared_ptr<const std::vector<Listener>> _listeners;
};

template <class... Args>
class Event : public AnyEvent {
public:
    using Callback = std::function<void(Args...)>;

    void Invoke(Args... arguments) const {
        if (HasListeners()) Call(AddressesOf(arguments...).data());
    }

    // For a callback that refers to nothing shorter-lived than the event.
    void AddListener(Callback callback) { Add({Untyped(std::move(callback))}); }

    // These two are no longer called once `owner` is destroyed.
    void AddListener(const Component& owner, Callback callback) {
        Add({Untyped(std::move(callback)), AnyRef{&owner}, true});
    }
    template <class Owner>
    void AddListener(std::type_identity_t<Owner>& owner, void (Owner::*method)(Args...)) {
        Add({UntypedMethod(method), AnyRef{&owner}, true});
    }

    // Replaces the listeners added by code; those bound in content stay.
    void SetListener(Callback callback) {
        RemoveListeners();
        AddListener(std::move(callback));
    }

private:
    static UntypedCall Untyped(Callback callback) {
        return [callback = std::move(callback)](Component*, void* const* arguments) {
            CallWithAddresses<Args...>(callback, arguments);
        };
    }
};

}  // namespace qinglan
