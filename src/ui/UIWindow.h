// What makes a window a window: dragging its title (or frame) moves the whole window and brings it to the front, and
// its close button hides it. The window hears "OnWindowDrag" and "OnWindowClose", so a bench can give back what lies on
// it when it closes.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

enum class CloseOption : int32_t { DoNothing = 0, DeactivateWindow = 1, DestroyWindow = 2 };

constexpr auto NamesOf(CloseOption) {
    return std::array{Named{CloseOption::DoNothing, "DoNothing"},
                      Named{CloseOption::DeactivateWindow, "DeactivateWindow"},
                      Named{CloseOption::DestroyWindow, "DestroyWindow"}};
}

class UIWindow : public Component, public DragHandler {
public:
    CloseOption onClose = CloseOption::DeactivateWindow;
    Ref<Object> window;  // the parent of this element, taken when it is made

    void Describe(Fields& f) override;
    void Awake() override;

    void HandleDrag(const PointerData& data);
    void OnClose();

    void OnBeginDrag(const PointerData& data) override {
        _lastPointer = data.pressPosition;
        HandleDrag(data);
    }
    void OnDrag(const PointerData& data) override { HandleDrag(data); }
    void OnEndDrag(const PointerData& data) override { HandleDrag(data); }

private:
    Vec2 _lastPointer{};  // where the last drag event left the pointer
};

}  // namespace qinglan
