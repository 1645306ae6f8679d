// The lobby: the account's characters stand in a row, and pressing one chooses it. From here the player enters the
// world with the chosen character, deletes it after a confirmation, or opens the creation window while the account
// has room for another.
#pragma once

#include "net/NetworkManagerMMO.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Selectable.h"
#include "ui/UIPopup.h"
#include "ui/connection/UICharacterCreation.h"

namespace qinglan {

class UICharacterSelection : public Component {
public:
    // Deleting costs nothing on the server; this screen alone asks that the character has earned more mall coins
    // than this.
    static constexpr int64_t coinsToDelete = 300;

    Ref<UICharacterCreation> uiCharacterCreation;
    Ref<UIConfirmation> uiConfirmation;
    Ref<NetworkManagerMMO> manager;
    Ref<Object> panel;
    Ref<Button> startButton;
    Ref<Button> deleteButton;
    Ref<Button> createButton;
    Ref<Button> quitButton;
    // What the lobby shows around the characters (their platforms): part of the world, seen only from the lobby.
    Ref<Object> lobbyScenery;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void EnterWorld();
    void AskToDelete();
    void Create();
    bool hasChosen() const;
};

}  // namespace qinglan
