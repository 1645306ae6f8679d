/*
 * Drives the windows and controls of play on a staged client, takes pictures of them and checks
 * what they do to the game. One fixture puts a ready player into a village scene without a login,
 * another walks a new account through the login and character screens, and one test builds bare
 * stages to compare two scenes. Game state is set up mostly on the server's objects and has to
 * reach the client before its windows can show it. Sounds are caught by a recording output given
 * to the client.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "items/MonsterInventory.h"
#include "items/NpcStorage.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "items/ScriptableItem.h"
#include "net/NetworkManagerMMO.h"
#include "net/SelectableCharacter.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Audio.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Input.h"
#include "platform/view/TextLabel.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/connection/UICharacterCreation.h"
#include "ui/connection/UICharacterSelection.h"
#include "ui/connection/UILoginExtended.h"
#include "ui/connection/UIStartSetting.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UIMobileControl.h"
#include "ui/controls/UISetting.h"
#include "ui/controls/UIShortcuts.h"
#include "ui/controls/UISkillbar.h"
#include "ui/hud/HudControls.h"
#include "ui/inventory/UIInventory.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/npc/UINpcHelp.h"
#include "ui/pets/UIPet.h"
#include "ui/storage/UILoot.h"
#include "ui/storage/UIStorage.h"

namespace qinglan {
namespace {

// The shipped world and interface, in a scene whose network needs no login, so that a test's player walks straight in.
std::shared_ptr<const Content> Shipped() {
    // Loaded on the first call and then shared by the stages of these tests, const so that none
    // can alter it for the next. ShotVillage is added in memory to the project's content folder,
    // with its Connection part inactive so that no login screen stands in the way. The folder's
    // own scenes, such as Main, stay available by name.
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}, .files = {{"shots.yaml", R"(
name: ShotVillage
NetworkManager: { visRange: 20 }
UIItemRarity: { types: [{ rarity: 默认, color: "#FFFFFF" }, { rarity: 普通, color: "#B8B8B8" }] }
children:
  World: { base: Meadow }
  Interface:
    base: Interface
    children: { Connection: { active: false, children: { Login: { base: LoginScreen } } } }
)"}}});
    return content;
}

// What the client would hear: the sources it plays, the one-shots and the mixer's groups.
class Speaker : public AudioOutput {
public:
    // A history in order of starting, with sources and one-shots in the same list. Stop leaves it
    // alone, so it tells what was started and not what still sounds. Tests clear it before the
    // sound they wait for.
    std::vector<std::string> played;
    std::map<MixerGroup, float> decibels;

    void Play(const AudioSource& source) override { played.push_back(source.clip.path()); }
    void Stop(const AudioSource&) override {}
    void PlayOneShot(const AudioClip& clip, float, MixerGroup) override { played.push_back(clip.path()); }
    void SetGroupVolume(MixerGroup group, float level) override { decibels[group] = level; }
};

// The shipped interface on a player's screen, one picture for each window, to be looked at.
class ControlsShots : public testing::Test {
protected:
    Stage stage{Shipped(), "ShotVillage"};
    // Enter() runs while the fixture is still being built and may use the stage alone, the one
    // member that exists by then. The player is made on the server, a client joins as that player
    // and the pictures are drawn for that client, so the order of these members matters.
    Player& kai = Enter();
    Peer& client = stage.Join(kai.object());
    ScreenShooter shots{client, {1280, 720}};

    template <class T>
    T& On() {
        return *client.FindAll<T>().front();
    }
    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {8, 6});
        player.object().name = "Kai";
        AddBagSlots(player);
        AddWornSlots(player);
        LearnSkills(player);
        player.health->SetCurrent(player.health->max() / 2);
        return player;
    }
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }

    void Drag(const Object& from, const Object& to) {
        // The callback runs a frame and redraws in the course of the drag, so that the windows
        // keep up with the pointer. The Settle afterwards lets the move reach the server, whose
        // slots the tests read.
        shots.Drag(from, to, [this] {
            stage.Frames(1);
            shots.Draw();
        });
        stage.Settle();
    }
};

TEST_F(ControlsShots, AShortcutButtonClicksAsItOpensItsWindow) {
    auto speaker = std::make_shared<Speaker>();
    Audio::Of(client).output = speaker;
    UIShortcuts& shortcuts = On<UIShortcuts>();
    shortcuts.inventory.button->onClick.Invoke();
    stage.Frames();
    EXPECT_EQ(speaker->played, std::vector<std::string>{"sound/click.wav"});
    EXPECT_TRUE(On<UIInventory>().IsShown());
}

TEST_F(ControlsShots, TheTouchControlsHotbarAndShortcuts) {
    kai.object().Get<PlayerInventory>()->slots.Set(0, ItemSlot(Made("草药"), 4));
    stage.Settle();
    // A hotbar slot refers to an item by name and not by its place in the bag, so two slots can
    // point at the same stack of four.
    client.FindAll<PlayerSkillbar>().front()->slots[1].reference = "草药";
    client.FindAll<PlayerSkillbar>().front()->slots[2].reference = "草药";
    stage.Frames();
    EXPECT_FALSE(shots.Take("controls-hud").empty());
    On<UISetting>().ChangePosition();
    stage.Frames();
    shots.Take("controls-hud-swapped");
    On<UISetting>().ChangePosition();
    shots.Resize({1024, 768});
    stage.Frames();
    shots.Take("controls-hud-1024x768");
}

TEST_F(ControlsShots, LootStorageDialoguePetAndSettingsWindows) {
    Monster& slime = *stage.server.FindAll<Monster>().front();
    slime.movement->Warp({9.2f, 6});
    stage.Run(1);
    slime.health->SetCurrent(0);  // rolls its own loot first
    slime.SetGold(120);
    auto& loot = *slime.object().Get<MonsterInventory>();
    loot.slots.Add(ItemSlot(Made("草药"), 3));
    // The loot window shows what the player's target holds. The target is set on the server, so
    // the client must hear of it through Settle before the window opens.
    kai.target = Ref<Entity>{&slime};
    stage.Settle();
    On<UILoot>().Show();
    stage.Frames();
    EXPECT_TRUE(On<UILoot>().IsShown());
    shots.Take("controls-loot");
    Npc& elder = *stage.server.FindAll<Npc>().front();
    On<UILoot>().Hide();
    kai.movement->Warp(elder.position() + Vec2{1.1f, 0});
    kai.target = Ref<Entity>{&elder};
    auto& storage = *kai.object().Get<PlayerStorage>();
    // Size and slots grow by one together, so that storageSize keeps step with the slots that
    // exist. Twelve empty ones are added here, and then the one at index 2 gets seven herbs.
    for (int i = 0; i < 12; ++i) {
        storage.storageSize = storage.storageSize + 1;
        storage.slots.Add({});
    }
    storage.slots.Set(2, ItemSlot(Made("草药"), 7));
    storage.goldInStorage = 1234567;
    stage.Run(1);
    On<UINpcDialogue>().Show();
    stage.Frames();
    shots.Take("controls-dialogue");
    On<UINpcDialogue>().Hide();
    On<UIStorage>().Show();
    stage.Frames();
    shots.Take("controls-storage");
    On<UIStorage>().ButtonStorageExpand->onClick.Invoke();
    stage.Frames();
    shots.Take("controls-storage-buy");
    On<UIStorage>().Hide();

    On<UIPet>().Show();
    stage.Frames();
    On<UIPet>().summonButton->onClick.Invoke();
    stage.Run(1);
    EXPECT_TRUE(On<UIPetStatus>().IsShown());
    shots.Take("controls-pet");
    On<UIPet>().Hide();
    On<UIInventory>().Hide();
    stage.Run(1);
    // Out in the world the pet says whose it is, over its own name.
    const Ref<Pet> pet = client.See(*kai.petControl->activePet.value());
    // The active pet was read from the server's player. See turned it into this client's copy,
    // whose overlay is the one a player reads, and gives an empty reference if the client has no
    // such pet.
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->ownerNameOverlay->text, "Kai的宠物");
    On<UISetting>().Show();
    stage.Frames();
    shots.Take("controls-settings");
    On<UISetting>().helpButton->onClick.Invoke();
    stage.Frames();
    shots.Take("controls-help");
    On<UISetting>().Hide();
    On<UINpcDialogue>().Show();
    stage.Frames();
    // The help offer is taken by its place, as the last in the list; an offer added behind it
    // would be pressed instead.
    Object& help = *On<UINpcDialogue>().offerPanel->children().back();
    help.Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_FALSE(On<UINpcDialogue>().IsShown());
    shots.Take("controls-beginner-help");

    // Asking never to see the help again closes its pages as well.
    Object& pages = *On<UINpcHelp>().helpPanel;
    ASSERT_TRUE(pages.activeSelf());
    pages.Find("NeverAgain")->Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_FALSE(pages.activeSelf());
    EXPECT_FALSE(On<UINpcHelp>().object().activeSelf());
}

TEST_F(ControlsShots, AStorageStackDraggedOntoAnotherSlotMovesOrSplitsByTheBagsSplitMode) {
    Npc* keeper = nullptr;
    for (Npc* npc : stage.server.FindAll<Npc>()) {
        if (npc->object().Get<NpcStorage>()) keeper = npc;
    }
    ASSERT_TRUE(keeper);
    // Storage is used at a keeper, so the player is put 1.1 units beside it and targets it, both
    // on the server, before the window opens.
    kai.movement->Warp(keeper->position() + Vec2{1.1f, 0});
    kai.target = Ref<Entity>{keeper};
    auto& storage = *kai.object().Get<PlayerStorage>();
    for (int i = 0; i < 3; ++i) {
        storage.storageSize = storage.storageSize + 1;
        storage.slots.Add({});
    }
    storage.slots.Set(0, ItemSlot(Made("草药"), 6));
    stage.Run(1);
    UIStorage& window = On<UIStorage>();
    window.Show();
    stage.Frames(2);
    ASSERT_TRUE(window.IsShown());
    // The children of the content panel stand in the order of the storage slots, so index 1 is
    // both the widget to drop on and slots[1] on the server. at() throws if the window has fewer.
    const auto slot = [&](int index) -> const Object& { return *window.content->children().at(index); };

    Drag(slot(0), slot(1));  // the bag's split mode is off: the stack moves whole
    EXPECT_TRUE(storage.slots[0].isEmpty());
    EXPECT_EQ(storage.slots[1].amount, 6);

    // The mode belongs to the bag window but governs drags in the storage window too. Half of the
    // 6 in slot 1 goes to the empty slot 2, which leaves 3 and 3.
    On<UIInventory>().splitMode = SplitMode::half;
    Drag(slot(1), slot(2));
    EXPECT_EQ(storage.slots[1].amount, 3);
    EXPECT_EQ(storage.slots[2].amount, 3);
    EXPECT_EQ(storage.slots[2].item, storage.slots[1].item);
}

// The shipped game itself, entered through its login and character screens.
class ShippedControls : public testing::Test {
protected:
    Stage stage{Shipped(), "Main"};
    Peer& client = stage.AddPeer();
    NetworkManagerMMO& manager = static_cast<NetworkManagerMMO&>(client.manager());

    template <class T>
    T& On() {
        return *client.FindAll<T>().front();
    }
    void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button && button->interactable);
        button->onClick.Invoke();
    }
    // Registers, logs in, creates a character and enters the world with it, waiting wherever the
    // server must answer. A wait that runs out returns from this helper alone, so the first
    // failure reported is the step that got stuck. The fixed account name can be reused because
    // the fixture builds a new stage for each test.
    void IntoWorld() {
        On<UIStartSetting>().SetClientStart();
        stage.Frames(2);
        UILoginExtended& login = On<UILoginExtended>();
        // The button becomes interactable some time after the screen opens, so pressing it after
        // the two frames alone could fail in Press.
        ASSERT_TRUE(stage.RunUntil([&] { return login.registerButton->interactable; }, 10));
        Press(login.registerButton);
        login.accountInputRegister->SetText("kai_01");
        login.passwordInputRegister->SetText("secret123");
        Press(login.buttonRegister);
        stage.Settle();
        stage.Run(login.timeInfoMessage + 0.1);
        Press(login.loginButton);
        ASSERT_TRUE(stage.RunUntil([&] { return manager.state == NetworkState::Lobby; }, 10));
        stage.Frames(2);
        Press(On<UICharacterSelection>().createButton);
        stage.Frames(1);
        On<UICharacterCreation>().nameInput->SetText("青岚");
        stage.Frames(1);
        Press(On<UICharacterCreation>().createButton);
        ASSERT_TRUE(stage.RunUntil([&] { return !manager.charactersAvailableMsg.characters.empty(); }, 5));
        stage.Frames(2);
        // Calls the character's own pointer handler, with no mouse moved over it. Choosing comes
        // before startButton, which stays hidden while nobody is chosen.
        manager.selectionLocations.at(0)->children().front()->Get<SelectableCharacter>()->OnPointerDown();
        stage.Frames(1);
        Press(On<UICharacterSelection>().startButton);
        ASSERT_TRUE(stage.RunUntil([&] { return manager.state == NetworkState::World; }, 10));
        stage.Frames(2);
    }
};

TEST_F(ShippedControls, TheVillageTuneLoopsInTheMusicGroupAndTheLoginClicks) {
    auto speaker = std::make_shared<Speaker>();
    Audio::Of(client).output = speaker;  // open before the interface starts, as on a device
    stage.Frames(1);
    MusicControler& music = On<MusicControler>();
    ASSERT_TRUE(music.BGM);
    EXPECT_EQ(music.BGM->clip.path(), "sound/village.wav");
    EXPECT_TRUE(music.BGM->loop);
    EXPECT_EQ(music.BGM->group, MixerGroup::Music);
    EXPECT_EQ(speaker->played, std::vector<std::string>{"sound/village.wav"});
    // Slider values are not decibels: 1600 on the music slider comes out as -40, and 0 on the
    // effect slider as -80. Each slider sets the level of its own group.
    music.musicSlider->SetValue(1600);
    EXPECT_FLOAT_EQ(speaker->decibels.at(MixerGroup::Music), -40);
    music.effectSlider->SetValue(0);
    EXPECT_FLOAT_EQ(speaker->decibels.at(MixerGroup::Effect), -80);

    speaker->played.clear();
    On<UIStartSetting>().SetClientStart();
    stage.Frames(2);
    UILoginExtended& login = On<UILoginExtended>();
    login.registerButton->onClick.Invoke();
    EXPECT_EQ(speaker->played, std::vector<std::string>{"sound/click.wav"});
}

TEST_F(ShippedControls, TheLatencyAndTheMinimapShowOnlyInPlay) {
    stage.Frames(2);
    EXPECT_FALSE(On<UILatency>().IsShown());
    EXPECT_FALSE(On<UIMinimap>().IsShown());
    IntoWorld();
    EXPECT_TRUE(On<UILatency>().IsShown());
    EXPECT_TRUE(On<UIMinimap>().IsShown());
    EXPECT_TRUE(On<UIMinimap>().plusButton->object().isActive());
}

TEST_F(ShippedControls, InPlayTheKeyboardBarIsOnAndQuitAsksWhetherToStartAgain) {
    IntoWorld();
    ASSERT_TRUE(Player::localPlayer(client));
    EXPECT_TRUE(On<UISkillbar>().object().activeSelf());  // desktop players keep their skill keys
    EXPECT_TRUE(On<UIMobileControl>().IsShown());
    EXPECT_EQ(On<PlayerSkillbar>().slots[0].reference, Player::localPlayer(client)->skills->skills[0].name());

    UIShortcuts& shortcuts = On<UIShortcuts>();
    ASSERT_TRUE(stage.RunUntil([&] { return shortcuts.quitButton->interactable; }, 10));  // out of combat at last
    Press(shortcuts.quitButton);
    EXPECT_TRUE(shortcuts.quitRestartPanel->activeSelf());
    EXPECT_TRUE(shortcuts.quitRestartPanel->isActive());
    ScreenShooter shots{client, {1280, 720}};
    shots.Take("controls-quit");
}

TEST_F(ShippedControls, TheStorageKeepersDialogueOpensTheStorageBesideTheBag) {
    IntoWorld();
    // The server's player, found by the character name that IntoWorld typed; at() throws if nobody
    // entered under it. Position and target are changed here, and the client learns of them
    // through Run and Settle.
    Player& onServer = *Player::onlinePlayers(stage.server).at("青岚");
    Npc* keeper = nullptr;
    for (Npc* npc : stage.server.FindAll<Npc>()) {
        if (npc->object().Get<NpcStorage>()) keeper = npc;
    }
    ASSERT_TRUE(keeper);
    onServer.movement->Warp(keeper->position() + Vec2{1.2f, 0});
    stage.Run(1);
    onServer.target = Ref<Entity>{keeper};
    stage.Settle();

    client.See(*keeper)->OnInteract();
    stage.Frames();
    UINpcDialogue& dialogue = On<UINpcDialogue>();
    ASSERT_TRUE(dialogue.IsShown());
    Object* storageOffer = nullptr;
    // Found by its label, so the order and number of offers may change without breaking the test.
    // No match leaves a null that the ASSERT catches.
    for (Object* offer : dialogue.offerPanel->children()) {
        if (offer->GetInChildren<Text>()->text == "储物箱") storageOffer = offer;
    }
    ASSERT_TRUE(storageOffer);
    Press(Ref<Button>{storageOffer->Get<Button>()});
    stage.Frames();
    EXPECT_FALSE(dialogue.IsShown());
    EXPECT_TRUE(On<UIStorage>().IsShown());
    EXPECT_TRUE(On<UIStorage>().panelInventory->activeSelf());
    ScreenShooter shots{client, {1280, 720}};
    shots.Take("controls-storage-keeper");
}

TEST(ShippedScenes, QuitAsksBesideTheFullLoginScreenAndQuitsAtOnceBesideThePlainOne) {
    for (const auto& [scene, asks] : {std::pair{"Main", true}, std::pair{"SimpleLogin", false}}) {
        Stage stage{Shipped(), scene, Stage::Start::Nothing};
        Peer& client = stage.AddPeer();
        // The panel set in the scene makes the difference: Main has one to ask with, while
        // SimpleLogin has none. No frame needs to run, since the reference is there as soon as the
        // client is.
        EXPECT_EQ(static_cast<bool>(client.FindAll<UIShortcuts>().front()->quitRestartPanel), asks) << scene;
    }
}

// A character's own skills are heard on its client, in the effects group that the effects slider sets.
TEST_F(ShippedControls, ASlashIsHeardAsASwingOfTheBlade) {
    auto speaker = std::make_shared<Speaker>();
    Audio::Of(client).output = speaker;
    IntoWorld();
    // self is the client's copy of the character and hero the same character on the server. Place
    // and target are given to hero, while the skill is used through self, as a player would, and
    // its sound is looked for on the client.
    Player& self = *Player::localPlayer(client);
    Player& hero = *stage.server.FindAll<Player>().front();
    Monster& slime = *stage.server.FindAll<Monster>().front();
    hero.movement->Warp(slime.position() + Vec2{0.9f, 0});  // out of the village, where blows are struck
    slime.movement->Warp(slime.position());  // and stops where it stands
    stage.Run(1);
    ASSERT_TRUE(client.See(slime));
    hero.target = &slime;
    stage.Settle();
    // Forgets the sounds of the way in. From here the first one must be the swing; others may
    // follow, since only the front of the list is compared.
    speaker->played.clear();
    static_cast<PlayerSkills&>(*self.skills).TryUse(0);
    ASSERT_TRUE(stage.RunUntil([&] { return !speaker->played.empty(); }, 3));
    EXPECT_EQ(speaker->played.front(), "sound/swing.wav");
    EXPECT_EQ(self.audioSource->group, MixerGroup::Effect);
}

}  // namespace
}  // namespace qinglan
