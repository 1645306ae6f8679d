/*
 * Drives the lobby screen from the manager's state: Update shows the panel only in the lobby and
 * while the creation window is hidden, and offers start and delete only for a valid selection. The
 * selection is an index into the manager's list of characters, which a new message can replace, so
 * entering and deleting check it again before they use it.
 */
#include "ui/connection/UICharacterSelection.h"

#include <string>

#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

void UICharacterSelection::Describe(Fields& f) {
    f.value("uiCharacterCreation", uiCharacterCreation);
    f.value("uiConfirmation", uiConfirmation);
    f.value("manager", manager);
    f.value("panel", panel);
    f.value("startButton", startButton);
    f.value("deleteButton", deleteButton);
    f.value("createButton", createButton);
    f.value("quitButton", quitButton);
    f.value("lobbyScenery", lobbyScenery);
}

void UICharacterSelection::Start() {
    if (!manager) manager = NetworkManagerMMO::singleton(world());
    if (!uiConfirmation) uiConfirmation = UIConfirmation::singleton(world());
    if (startButton) startButton->onClick.SetListener([this] { EnterWorld(); });
    if (deleteButton) deleteButton->onClick.SetListener([this] { AskToDelete(); });
    if (createButton) createButton->onClick.SetListener([this] { Create(); });
    if (quitButton) quitButton->onClick.SetListener([this] { world().Quit(); });
}

// True when selection is a position in the list: with 3 characters, 0 to 2 pass, while -1 and 3
// fail. Callers test manager first, since it is read here without a check.
bool UICharacterSelection::hasChosen() const {
    const auto& characters = manager->charactersAvailableMsg.characters;
    return manager->selection >= 0 && manager->selection < static_cast<int32_t>(characters.size());
}

void UICharacterSelection::Update() {
    if (!manager || !panel) return;
    const bool inLobby = manager->state == NetworkState::Lobby;
    // The scenery follows the lobby state alone, so it stays while the creation window covers the
    // panel.
    if (lobbyScenery && lobbyScenery->activeSelf() != inLobby) lobbyScenery->SetActive(inLobby);
    const bool shown =
        manager->state == NetworkState::Lobby && !(uiCharacterCreation && uiCharacterCreation->IsVisible());
    if (panel->activeSelf() != shown) panel->SetActive(shown);
    if (!shown) return;

    const bool chosen = hasChosen();
    if (startButton && startButton->object().activeSelf() != chosen) startButton->object().SetActive(chosen);
    if (deleteButton && deleteButton->object().activeSelf() != chosen) deleteButton->object().SetActive(chosen);
    if (createButton) {
        const auto count = static_cast<int32_t>(manager->charactersAvailableMsg.characters.size());
        // With a limit of 4, say, 3 characters leave the button usable and 4 do not; Create
        // repeats this test.
        createButton->interactable = count < manager->characterLimit;
    }
}

void UICharacterSelection::EnterWorld() {
    if (!manager || !hasChosen()) return;
    NetworkClient& client = Network::Of(world()).client;
    client.Ready();
    client.Send(CharacterSelectMsg{.index = manager->selection});
    manager->ClearPreviews();
    if (panel) panel->SetActive(false);
}

void UICharacterSelection::AskToDelete() {
    if (!manager || !uiConfirmation || !hasChosen()) return;
    // The dialog deletes the character it names, whatever the pointer chooses while it stays open.
    const auto& character = manager->charactersAvailableMsg.characters[manager->selection];
    // Exactly 300 is refused too, and 301 is the first amount that leads to the question. The
    // refusal uses the same dialog, with an action that does nothing.
    if (character.coin <= coinsToDelete) {
        uiConfirmation->Show("删除角色需要角色积分大于300", [] {});
        return;
    }
    uiConfirmation->Show("您真的要删除<b>" + character.name + "</b>吗?", [this, name = character.name] {
        // Found anew by its name: a list that came meanwhile may have moved it, or taken it away.
        const auto& characters = manager->charactersAvailableMsg.characters;
        // The index sent is the one in the current list: a character that moved from 2 to 1 is
        // deleted as 1. When the name is gone, nothing is sent.
        for (size_t i = 0; i < characters.size(); ++i) {
            if (characters[i].name != name) continue;
            Network::Of(world()).client.Send(CharacterDeleteMsg{.index = static_cast<int32_t>(i)});
            return;
        }
    });
}

void UICharacterSelection::Create() {
    if (!manager || !uiCharacterCreation) return;
    if (static_cast<int32_t>(manager->charactersAvailableMsg.characters.size()) >= manager->characterLimit) return;
    // Update keeps the panel hidden for as long as the creation window is visible.
    if (panel) panel->SetActive(false);
    uiCharacterCreation->Show();
}

}  // namespace qinglan
