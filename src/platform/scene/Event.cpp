/*
 * Keeps an event's listeners in a shared immutable list that each change replaces with an altered
 * copy. Call goes through the list as it stood at its start.
 */
#include "platform/scene/Event.h"

namespace qinglan {

// The list is never changed in place: a running Invoke keeps the one it began with.
using Listeners = std::vector<AnyEvent::Listener>;

void AnyEvent::RemoveListeners() {
    if (!_listeners) return;
    Listeners kept = *_listeners;
    std::erase_if(kept, [](const Listener& listener) { return !listener.fromContent; });
    // Null stands for no listeners, which is what HasListeners tests.
    _listeners = kept.empty() ? nullptr : std::make_shared<const Listeners>(std::move(kept));
}

void AnyEvent::Add(Listener listener) {
    Listeners grown = _listeners ? *_listeners : Listeners{};
    // Each addition also clears out code listeners whose owner is gone, so they do not pile up.
    std::erase_if(grown, [](const Listener& old) { return old.needsOwner && !old.fromContent && !old.owner.object(); });
    grown.push_back(std::move(listener));
    _listeners = std::make_shared<const Listeners>(std::move(grown));
}

void AnyEvent::RedirectOwners(const std::function<void(AnyRef&)>& redirect) {
    if (!_listeners) return;
    Listeners redirected = *_listeners;
    for (Listener& listener : redirected) redirect(listener.owner);
    _listeners = std::make_shared<const Listeners>(std::move(redirected));
}

// Needs a list to be there; Event::Invoke checks HasListeners first.
void AnyEvent::Call(void* const* arguments) const {
    const std::shared_ptr<const Listeners> listeners = _listeners;
    for (const Listener& listener : *listeners) {
        Component* owner = listener.owner.component();
        if (owner || !listener.needsOwner) listener.call(owner, arguments);
    }
}

}  // namespace qinglan
