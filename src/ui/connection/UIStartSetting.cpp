#include "ui/connection/UIStartSetting.h"

#include "net/NetworkManagerMMO.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void UIStartSetting::Describe(Fields& f) {
    f.value("login", login);
    f.value("loginPanel", loginPanel);
    f.listener("SetClientStart", &UIStartSetting::SetClientStart);
    f.listener("SetServerStart", &UIStartSetting::SetServerStart);
}

void UIStartSetting::Choose(WorkMode mode) {
    // The account settings sit beside the network manager, outside the interface's own templates.
    if (!login) {
        if (const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world()))
            login = manager->loginExtended;
    }
    if (login) login->workMode = mode;
    object().SetActive(false);
    if (loginPanel) loginPanel->SetActive(true);
}

}  // namespace qinglan
