/*
 * Raises one event at start and another with a fixed text on every update, and logs a warning when
 * something calls the listener that Describe registers by name.
 */
#include "core/shared/AddonExample.h"

#include "platform/base/Log.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void AddonExample::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("TestEvent", TestEvent);
    f.value("TestEventString", TestEventString);
    f.listener("OnDeath", &AddonExample::OnDeath);
}

void AddonExample::Start() {
    TestEvent.Invoke();
}

void AddonExample::Update() {
    TestEventString.Invoke("42");
}

void AddonExample::OnDeath() {
    log().Warning("ExampleAddon: OnDeath!");
}

}  // namespace qinglan
