/*
 * Collects a component's bindable methods by running its Describe with a visitor that ignores the
 * values, so only the listener calls leave anything behind.
 */
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

class ListenerCollector final : public Fields {
public:
    explicit ListenerCollector(std::vector<ListenerInfo>& listeners) : Fields(listeners) {}

private:
    void Visit(const FieldInfo&) override {}
};

}  // namespace

std::vector<ListenerInfo> ListenersOf(Component& component) {
    std::vector<ListenerInfo> listeners;
    ListenerCollector collector{listeners};
    component.Describe(collector);
    return listeners;
}

}  // namespace qinglan
