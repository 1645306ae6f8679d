/*
 * Founds and dissolves guilds through the PlayerGuild of the local player. Show opens the window
 * only if the targeted character is in reach; Refresh then sets the name field, the price and both
 * buttons from the player's gold and guild. The window claims the singleton of its world in Awake
 * and releases it in OnDestroy, and singleton() finds it between the two.
 */
#include "ui/guild/UINpcGuildManagement.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "ui/npc/UINpcDialogue.h"

namespace qinglan {

void UINpcGuildManagement::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("createPriceText", createPriceText);
    f.value("createNameInput", createNameInput);
    f.value("createButton", createButton);
    f.value("terminateButton", terminateButton);
}

void UINpcGuildManagement::Awake() {
    ClaimSingleton(*this);
}

void UINpcGuildManagement::OnDestroy() {
    ReleaseSingleton(*this);
}

UINpcGuildManagement* UINpcGuildManagement::singleton(World& world) {
    return world.Singleton<UINpcGuildManagement>().get();
}

void UINpcGuildManagement::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    // The base's Show is named in full, since a plain Show() here would call this method again
    // without end.
    if (player && NpcInReach(*player)) UIPanel::Show();
}

void UINpcGuildManagement::Refresh(Player& player) {
    PlayerGuild* guild = player.guild.get();
    if (!guild) return;
    const bool inGuild = guild->InGuild();

    if (createNameInput) {
        // The price is tested on the field, not on the button below. Holding exactly CreationPrice
        // is enough to type a name.
        createNameInput->interactable = !inGuild && player.gold() >= GuildSystem::CreationPrice;
        createNameInput->characterLimit = GuildSystem::NameMaxLength;
    }
    if (createPriceText) createPriceText->text = std::to_string(GuildSystem::CreationPrice);

    const Ref<PlayerGuild> sender{guild};
    if (createButton) {
        // Read at each refresh, so the button follows the name as it is typed.
        const std::string typed = createNameInput ? createNameInput->text() : std::string{};
        createButton->interactable = !inGuild && GuildSystem::IsValidGuildName(typed);
        createButton->onClick.SetListener([this, sender] {
            if (!sender || !createNameInput) return;
            // The name is read again at the click, because `typed` dates from the last refresh. It
            // must be sent before the field is emptied, or an empty name would go out.
            sender->CmdCreate(createNameInput->text());
            createNameInput->SetText("");
        });
    }
    if (terminateButton) {
        terminateButton->interactable = guild->guild->CanTerminate(player.name());
        terminateButton->onClick.SetListener([sender] {
            if (sender) sender->CmdTerminate();
        });
    }
}

}  // namespace qinglan
