// The three message windows of the client. The popup tells what went wrong (a refused login, a lost connection);
// messages that arrive while it is open are added below the ones it shows, so none is lost. The confirmation asks
// before something that cannot be undone, and the information panel shows a longer text. None of them closes itself:
// their close buttons do, as the layouts bind them.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {

class Connection;

class UIPopup : public Component {
public:
    Ref<Object> panel;
    Ref<Object> LieDetectorPanel;  // the presence check, which other code opens through this popup
    Ref<Text> messageText;

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static Ref<UIPopup> singleton(World& world);

    void Show(const std::string& message);
    void RestartClient();

private:
    void OnClientDisconnect(Connection* connection);
};

class UIConfirmation : public Component {
public:
    Ref<Object> panel;
    Ref<Text> messageText;
    Ref<Button> confirmButton;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static Ref<UIConfirmation> singleton(World& world);

    // `onConfirm` becomes the confirm button's only listener, so a dialog asked again does only the latest thing.
    void Show(const std::string& message, std::function<void()> onConfirm);
};

class UIInfoPanel : public Component {
public:
    Ref<Object> panel;
    Ref<Text> text;

    void Describe(Fields& f) override;
    void Awake() override;  // the last one made is the one that shows
    void OnDestroy() override;

    static Ref<UIInfoPanel> singleton(World& world);

    void Show(const std::string& infoText);
};

}  // namespace qinglan
