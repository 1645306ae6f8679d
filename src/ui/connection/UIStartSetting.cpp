#include "ui/connection/UIStartSetting.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void UIStartSetting::Describe(Fields& f) {
    f.value("login", login);
    f.value("loginPanel", loginPanel);
    f.listener("SetClientStart", &UIStartSetting::SetClientStart);
    f.listener("SetServerStart", &UIStartSetting::SetServerStart);
}

void UIStartSetting::Choose(WorkMode mode) {
    if (login) login->workMode = mode;
    object().SetActive(false);
    if (loginPanel) loginPanel->SetActive(true);
}

}  // namespace qinglan
