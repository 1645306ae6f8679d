// Small steps that the connection screens take on their parts, each of which the layout may leave out.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan::ScreenParts {

// An empty text counts as blank too, since the search then finds nothing and gives npos.
inline bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// SetActive is called only on a change, so repeating the same state does nothing.
inline void SetShown(Object* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& part, bool shown) {
    // An Object is switched itself; for another part, such as a Button, the object that carries it
    // is. An empty Ref becomes nullptr, which the overload above ignores.
    if constexpr (std::is_same_v<T, Object>) {
        SetShown(part.get(), shown);
    } else {
        SetShown(part ? &part->object() : nullptr, shown);
    }
}

inline void SetUsable(const Ref<Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

inline std::string TextOf(const Ref<InputField>& field) {
    return field ? field->text() : std::string{};
}

inline void Bind(const Ref<Button>& button, std::function<void()> action) {
    if (button) button->onClick.SetListener(std::move(action));
}

}  // namespace qinglan::ScreenParts
