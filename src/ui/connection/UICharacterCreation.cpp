/*
 * Runs the creation window: Start wires its buttons, Update keeps the class list and the create
 * button in step with the manager while the window shows, and Create sends the request. Show and
 * Hide only switch the panel, so a typed name outlives Hide, while Cancel clears it first. A
 * network state other than Lobby closes the window.
 */
#include "ui/connection/UICharacterCreation.h"

#include <string>
#include <vector>

#include "core/entity/Player.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void UICharacterCreation::Describe(Fields& f) {
    f.value("manager", manager);
    f.value("panel", panel);
    f.value("nameInput", nameInput);
    f.value("classDropdown", classDropdown);
    f.value("createButton", createButton);
    f.value("cancelButton", cancelButton);
}

void UICharacterCreation::Start() {
    if (!manager) manager = NetworkManagerMMO::singleton(world());
    if (createButton) createButton->onClick.SetListener([this] { Create(); });
    if (cancelButton) cancelButton->onClick.SetListener([this] { Cancel(); });
}

void UICharacterCreation::Show() {
    if (panel) panel->SetActive(true);
}

void UICharacterCreation::Hide() {
    if (panel) panel->SetActive(false);
}

void UICharacterCreation::Update() {
    if (!IsVisible() || !manager) return;
    if (manager->state != NetworkState::Lobby) return Hide();

    // The options keep the order of playerClasses, because Create sends the dropdown's position as
    // classIndex.
    if (classDropdown) {
        std::vector<std::string> classes;
        for (const Prefab<Player>& playable : manager->playerClasses) classes.push_back(playable->entitieName);
        classDropdown->SetOptions(std::move(classes));
    }
    if (createButton) createButton->interactable = nameInput && manager->IsAllowedCharacterName(nameInput->text());
}

void UICharacterCreation::Create() {
    // The name is checked again, as the button's state dates from the last Update.
    if (!manager || !nameInput || !manager->IsAllowedCharacterName(nameInput->text())) return;
    Network::Of(world()).client.Send(
        CharacterCreateMsg{.name = nameInput->text(), .classIndex = classDropdown ? classDropdown->value() : 0});
    Hide();
}

void UICharacterCreation::Cancel() {
    if (nameInput) nameInput->SetText("");
    Hide();
}

}  // namespace qinglan
