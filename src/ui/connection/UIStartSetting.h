// The first question of the program: does this process play as a client, or run a server? The answer goes to the
// account settings, and the login screen then shows the controls of that side.
#pragma once

#include "net/LoginExtended.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace qinglan {

class UIStartSetting : public Component {
public:
    Ref<LoginExtended> login;
    Ref<Object> loginPanel;

    void Describe(Fields& f) override;

    void SetClientStart() { Choose(WorkMode::client); }
    void SetServerStart() { Choose(WorkMode::server); }

private:
    void Choose(WorkMode mode);
};

}  // namespace qinglan
