#include "ui/UIWindow.h"

#include "platform/scene/Fields.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

void UIWindow::Describe(Fields& f) {
    f.value("onClose", onClose);
    f.listener("OnClose", &UIWindow::OnClose);
}

void UIWindow::Awake() {
    window = object().parent();
}

void UIWindow::HandleDrag(const PointerData& data) {
    if (!window) return;
    window->Send("OnWindowDrag", data);
    // From the pointer's own path, so that the window keeps under it however the events share out the movement.
    if (RectTransform* box = window->Get<RectTransform>()) box->MoveOnScreen(data.position - _lastPointer);
    _lastPointer = data.position;
    if (Object* parent = window->parent()) window->SetSiblingIndex(static_cast<int>(parent->children().size()) - 1);
}

void UIWindow::OnClose() {
    if (!window) return;
    window->Send("OnWindowClose");
    switch (onClose) {
        case CloseOption::DoNothing: break;
        case CloseOption::DeactivateWindow: window->SetActive(false); break;
        case CloseOption::DestroyWindow: window->Destroy(); break;
    }
}

}  // namespace qinglan
