// The window that makes a new character: a name that the rules allow and one of the playable classes. The server
// checks the request again and answers with the account's new list of characters.
#pragma once

#include "net/NetworkManagerMMO.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Dropdown.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan {

class UICharacterCreation : public Component {
public:
    Ref<NetworkManagerMMO> manager;
    Ref<Object> panel;
    Ref<InputField> nameInput;
    Ref<Dropdown> classDropdown;
    Ref<Button> createButton;
    Ref<Button> cancelButton;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    bool IsVisible() const { return panel && panel->activeSelf(); }

private:
    void Create();
    void Cancel();
};

}  // namespace qinglan
