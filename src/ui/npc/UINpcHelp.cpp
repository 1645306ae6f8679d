/*
 * Keeps the help panel in step with the presence of a local player, and remembers in the
 * preferences that the help was closed for good. NpcHelp reaches the same component through its
 * singleton to open the pages.
 */
#include "ui/npc/UINpcHelp.h"

#include "core/entity/Player.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "ui/npc/UINpcDialogue.h"

namespace qinglan {

void UINpcHelp::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("helpPanel", helpPanel);
    f.listener("ClosePanel", &UINpcHelp::ClosePanel);
    f.listener("SaveHelpState", &UINpcHelp::SaveHelpState);
    f.listener("ShowHelp", &UINpcHelp::ShowHelp);
}

void UINpcHelp::Awake() {
    ClaimSingleton(*this);
    const Preferences& preferences = Preferences::Of(world());
    // Only a stored 1 closes the help at start; a missing key leaves it open.
    if (preferences.HasKey(closedKey) && preferences.GetInt(closedKey) == 1) ClosePanel();
}

void UINpcHelp::OnDestroy() {
    ReleaseSingleton(*this);
}

UINpcHelp* UINpcHelp::singleton(World& world) {
    return world.Singleton<UINpcHelp>().get();
}

void UINpcHelp::Update() {
    const bool shown = static_cast<bool>(Player::localPlayer(world()));
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void UINpcHelp::ClosePanel() {
    // The component's own object is switched off, not just panel, which the next Update would show
    // again while a local player exists.
    object().SetActive(false);
}

void UINpcHelp::SaveHelpState() {
    Preferences::Of(world()).SetInt(closedKey, 1);
    ClosePanel();
}

void UINpcHelp::ShowHelp() {
    if (helpPanel) helpPanel->SetActive(true);
}

void NpcHelp::OnSelect(Player&) {
    if (!ClientOnly()) return;
    if (UINpcHelp* help = UINpcHelp::singleton(world())) help->ShowHelp();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Hide();
}

}  // namespace qinglan
