// A new player's first evening with the shipped game, played only through the keyboard, the mouse and the fingers at
// the places where the widgets are drawn: the host's own screen, then a friend's client that joins it, then the host
// started again on the same data folder. Every screen and window on the way is written out as a picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Tour.h"

namespace qinglan {
namespace {

class PlayerJourney : public Tour {};

TEST_F(PlayerJourney, AHostMakesACharacterFightsLootsDressesChatsAndFindsItAllAgain) {
    Screenful& host = Open(hostData.path(), "host");
    Frames(2);
    host.Shoot("start");
    EXPECT_EQ(host.TextAt("Connection/Start/Panel/Question"), "这台设备要做什么？");

    Click(host, "Connection/Start/Panel/Server");
    EXPECT_TRUE(host.Shown("Connection/Login/Server"));
    EXPECT_FALSE(host.Shown("Connection/Start/Panel"));
    TypeInto(host, "Connection/Login/Server/Form/Account/Field", "walter_1");
    TypeInto(host, "Connection/Login/Server/Form/Password/Field", "secret123");
    EXPECT_EQ(host.Ui<InputField>("Connection/Login/Server/Form/Account/Field").text(), "walter_1");
    host.Shoot("server-login");
    Click(host, "Connection/Login/Server/Form/Host");
    ASSERT_TRUE(RunUntil([&] { return host.manager().state == NetworkState::Lobby; }));
    Frames(2);
    EXPECT_TRUE(host.Shown("Connection/CharacterSelection/Panel"));
    EXPECT_FALSE(host.Shown("Connection/CharacterSelection/Panel/Bar/Start"));
    host.Shoot("lobby-empty");

    Click(host, "Connection/CharacterSelection/Panel/Bar/Create");
    ASSERT_TRUE(host.Shown("Connection/CharacterCreation/Panel"));
    TypeInto(host, "Connection/CharacterCreation/Panel/Form/Name/Field", "青岚侠");
    Choose(host, "Connection/CharacterCreation/Panel/Form/Class/Choice", "弓手");
    EXPECT_EQ(host.TextAt("Connection/CharacterCreation/Panel/Form/Class/Choice/Caption"), "弓手");
    host.Shoot("create");
    Click(host, "Connection/CharacterCreation/Panel/Form/Create");
    ASSERT_TRUE(RunUntil([&] { return host.manager().charactersAvailableMsg.characters.size() == 1; }));
    Frames(2);
    EXPECT_EQ(host.manager().charactersAvailableMsg.characters[0].className, "Archer");

    // The new character stands on its seat in the lobby; a click on it chooses it.
    const Object* seated = host.manager().selectionLocations.at(0)->children().front();
    ClickAt(host, Camera::main(host.peer)->WorldToScreen(seated->position()));
    EXPECT_EQ(host.manager().selection, 0);
    ASSERT_TRUE(host.Shown("Connection/CharacterSelection/Panel/Bar/Start"));
    host.Shoot("lobby");
    Click(host, "Connection/CharacterSelection/Panel/Bar/Start");
    ASSERT_TRUE(RunUntil([&] { return host.manager().state == NetworkState::World; }));
    Frames(5);
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->name(), "青岚侠");
    EXPECT_FALSE(host.Shown("Connection/CharacterSelection/Panel"));
    host.Shoot("world");

    // Out of the village by the keys, then on by the stick.
    const Vec2 home = me->position();
    host.input().PressKey(Key::D);
    Run(1.5);
    host.input().ReleaseKey(Key::D);
    Frames(3);
    EXPECT_GT(me->position().x, home.x + 3) << "the D key walks east";
    const Vec2 stick = host.CentreOf("Hud/TouchControls/Panel/Stick");
    const Vec2 beforeStick = me->position();
    host.input().BeginTouch(1, stick);
    Frames();
    for (int step = 1; step <= 6; ++step) {
        host.input().MoveTouch(1, stick + Vec2{12.0f * step, -6.0f * step});
        Frames();
    }
    EXPECT_GT(host.peer.FindAll<Joystick>().front()->value.x, 0.5f);
    // A second finger on the attack button, while the first still holds the stick: the nearest slime is chosen.
    Tap(host, 2, host.CentreOf("Hud/TouchControls/Panel/Attack"));
    Run(1);
    host.input().EndTouch(1);
    Frames(3);
    EXPECT_GT(me->position().x, beforeStick.x + 2) << "the stick walks east";
    const Ref<Monster> slime = me->target.value().As<Monster>();
    ASSERT_TRUE(slime) << "the attack button chooses the nearest creature";
    EXPECT_TRUE(host.Shown("Hud/Target/Panel"));
    EXPECT_THAT(host.TextAt("Hud/Target/Panel/Frame/Name"), testing::StartsWith("史莱姆"));

    // Through the gap in the village's east fence by the keys, to where the slimes graze: along the south of the
    // village, north between the well's lantern and the hunter, and east through the gap; unless the walk to the
    // chosen slime has already led through it.
    if (me->position().x < 21) {
        ASSERT_TRUE(WalkAlong(host, {{me->position().x, 8}, {20, 8}, {20, 11.2f}, {27, 11.2f}}));
    } else {
        ASSERT_TRUE(WalkAlong(host, {{me->position().x, 11.2f}, {27, 11.2f}}));
    }
    EXPECT_GE(me->position().x, 27) << "out of the village";

    // Each tap walks into reach and strikes, until it falls.
    const Vec2 attack = host.CentreOf("Hud/TouchControls/Panel/Attack");
    ASSERT_TRUE(RunUntil(
        [&] {
            if (slime && slime->health->current() > 0 && me->state() == EntityState::idle) Tap(host, 2, attack);
            return !slime || slime->health->current() == 0;
        },
        60));
    ASSERT_TRUE(slime);
    Run(0.5);
    EXPECT_GT(me->experience->current(), 0);
    EXPECT_THAT(host.TextAt("Hud/Experience/Panel/Bar/Text"),
                testing::StartsWith(fmt::format("{}/", me->experience->current())));
    host.Shoot("kill");

    // A click on the corpse, already chosen, walks up to it and opens what it left.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!host.Shown("Windows/Loot/Window") && !me->movement->IsMoving()) {
                ClickAt(host, Camera::main(host.peer)->WorldToScreen(slime->position()));
            }
            return host.Shown("Windows/Loot/Window");
        },
        10));
    host.Shoot("loot");
    const int64_t lootGold = slime->gold();
    EXPECT_EQ(host.TextAt("Windows/Loot/Window/Gold/Amount"), std::to_string(lootGold));
    std::string rows;
    for (const Text* text : host.Ui("Windows/Loot/Window/Items").GetAllInChildren<Text>()) rows += text->text + "|";
    std::vector<std::string> left;
    for (const ItemSlot& slot : slime->object().Get<MonsterInventory>()->slots) {
        if (slot.amount == 0) continue;
        left.push_back(slot.item.name());
        EXPECT_THAT(rows, testing::HasSubstr(slot.item.name())) << "each thing it left has its row";
    }
    const int64_t goldBefore = me->gold();
    Click(host, "Windows/Loot/Window/TakeAll");
    ASSERT_TRUE(RunUntil([&] { return me->gold() == goldBefore + lootGold; }, 5));
    Frames(3);
    EXPECT_FALSE(host.Shown("Windows/Loot/Window")) << "an empty corpse's window closes";
    for (const std::string& taken : left) {
        EXPECT_TRUE(
            std::ranges::any_of(me->object().Get<PlayerInventory>()->slots,
                                [&](const ItemSlot& slot) { return slot.amount > 0 && slot.item.name() == taken; }))
            << taken << " is in the bag";
    }

    // The bag and the worn items, opened from the shortcut bar. The sword is dragged off into the bag and back on.
    Click(host, "Hud/Shortcuts/Bar/Equipment");
    Click(host, "Hud/Shortcuts/Bar/Inventory");
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel"));
    ASSERT_TRUE(host.Shown("Windows/Equipment/Panel"));
    const auto& bag = me->object().Get<PlayerInventory>()->slots;
    const auto& worn = me->object().Get<PlayerEquipment>()->slots;
    EXPECT_EQ(host.TextAt("Windows/Bag/Panel/Gold/Text"), std::to_string(me->gold()));
    ASSERT_TRUE(worn.Has(0));
    ASSERT_EQ(worn[0].item.name(), "木剑");
    int free = 0;
    while (bag.Has(free) && bag[free].amount > 0) ++free;
    ASSERT_TRUE(bag.Has(free));
    Object& bagSlot = *host.Ui("Windows/Bag/Panel/Slots").children().at(free);
    Object& weaponSlot = *host.Ui("Windows/Equipment/Panel/Slots").children().at(0);
    EXPECT_EQ(weaponSlot.Find("Icon")->Get<Image>()->sprite.path(), "art/icons/items/wooden-sword.svg");
    host.Shoot("bag-and-equipment");

    Drag(host, host.CentreOf(weaponSlot), host.CentreOf(bagSlot));
    ASSERT_TRUE(RunUntil([&] { return bag[free].amount == 1 && worn[0].amount == 0; }, 5)) << "taken off";
    Frames(2);
    EXPECT_EQ(bagSlot.Find("Icon")->Get<Image>()->sprite.path(), "art/icons/items/wooden-sword.svg");
    host.Shoot("sword-in-bag");
    Drag(host, host.CentreOf(bagSlot), host.CentreOf(weaponSlot));
    ASSERT_TRUE(RunUntil([&] { return worn[0].amount == 1 && bag[free].amount == 0; }, 5)) << "worn again";
    Frames(2);
    EXPECT_EQ(weaponSlot.Find("Icon")->Get<Image>()->sprite.path(), "art/icons/items/wooden-sword.svg");
    Click(host, "Windows/Bag/Panel/Close");
    Click(host, "Hud/Shortcuts/Bar/Equipment");
    EXPECT_FALSE(host.Shown("Windows/Bag/Panel"));
    EXPECT_FALSE(host.Shown("Windows/Equipment/Panel"));

    // A line in Chinese, through the input method: the composition shows first, then the typed words are sent.
    TypeInto(host, "Hud/Chat/Panel/Input", "");
    host.input().Compose("ni hao");
    Frames(2);
    host.Shoot("chat-composing");
    host.input().Compose("");
    host.input().TypeText("大家好，我是青岚侠");
    Frames(2);
    EXPECT_EQ(host.Ui<InputField>("Hud/Chat/Panel/Input").text(), "大家好，我是青岚侠");
    Click(host, "Hud/Chat/Panel/Send");
    Run(0.5);
    const std::string history = [&] {
        std::string all;
        for (const Text* line : host.Ui("Hud/Chat/Panel/History/Content").GetAllInChildren<Text>()) all += line->text;
        return all;
    }();
    EXPECT_THAT(history, testing::HasSubstr("大家好，我是青岚侠"));
    EXPECT_EQ(host.Ui<InputField>("Hud/Chat/Panel/Input").text(), "");
    host.Shoot("chat");

    // The other windows of the shortcut bar, each opened by its button and closed by its corner.
    const std::pair<const char*, const char*> windows[] = {{"Skills", "Windows/Skills/Panel"},
                                                           {"Character", "Windows/Character/Panel"},
                                                           {"Pet", "Windows/Pets/Window"},
                                                           {"Setting", "Windows/Settings/Window"}};
    for (const auto& [button, window] : windows) {
        Click(host, fmt::format("Hud/Shortcuts/Bar/{}", button));
        ASSERT_TRUE(host.Shown(window)) << button;
        host.Shoot(fmt::format("window-{}", button));
        Click(host, fmt::format("{}/Close", window));
        EXPECT_FALSE(host.Shown(window)) << button;
    }

    // A friend's client joins the host: registers, logs in, makes a warrior and walks in, and the host sees it.
    const TemporaryFolder friendData;
    Screenful& guest = Open(friendData.path(), "guest");
    Frames(2);
    Click(guest, "Connection/Start/Panel/Client");
    ASSERT_TRUE(guest.Shown("Connection/Login/Clients"));
    ASSERT_TRUE(RunUntil([&] { return guest.peer.network().client.isConnected(); }, 10)) << "the login looks first";
    Frames(2);
    EXPECT_EQ(guest.TextAt("Connection/Login/Clients/Form/State/Text"), "服务器在线");
    guest.Shoot("login");
    Click(guest, "Connection/Login/Clients/Form/Register");
    ASSERT_TRUE(guest.Shown("Connection/Login/Registration"));
    TypeInto(guest, "Connection/Login/Registration/Form/Account/Field", "jesse_2");
    TypeInto(guest, "Connection/Login/Registration/Form/Password/Field", "secret456");
    Click(guest, "Connection/Login/Registration/Form/Register");
    Run(0.3);
    EXPECT_EQ(guest.TextAt("Connection/Login/Registration/Form/Status"), "注册成功！");
    guest.Shoot("registered");
    ASSERT_TRUE(RunUntil([&] { return guest.Shown("Connection/Login/Clients"); }, 5));
    EXPECT_EQ(guest.Ui<InputField>("Connection/Login/Clients/Form/Account/Field").text(), "jesse_2");
    EXPECT_EQ(guest.Ui<InputField>("Connection/Login/Clients/Form/Password/Field").text(), "secret456");
    Click(guest, "Connection/Login/Clients/Form/Login");
    ASSERT_TRUE(RunUntil([&] { return guest.manager().state == NetworkState::Lobby; }));
    Frames(2);
    Click(guest, "Connection/CharacterSelection/Panel/Bar/Create");
    TypeInto(guest, "Connection/CharacterCreation/Panel/Form/Name/Field", "小石头");
    EXPECT_EQ(guest.TextAt("Connection/CharacterCreation/Panel/Form/Class/Choice/Caption"), "战士");
    Click(guest, "Connection/CharacterCreation/Panel/Form/Create");
    ASSERT_TRUE(RunUntil([&] { return guest.manager().charactersAvailableMsg.characters.size() == 1; }));
    Frames(2);
    const Object* friendSeated = guest.manager().selectionLocations.at(0)->children().front();
    ClickAt(guest, Camera::main(guest.peer)->WorldToScreen(friendSeated->position()));
    Click(guest, "Connection/CharacterSelection/Panel/Bar/Start");
    ASSERT_TRUE(RunUntil([&] { return guest.manager().state == NetworkState::World; }));
    Frames(5);
    ASSERT_TRUE(Player::localPlayer(guest.peer));
    EXPECT_EQ(Player::localPlayer(guest.peer)->name(), "小石头");
    guest.Shoot("world");
    const auto seenByHost = [&]() -> const TextLabel* {
        for (const Player* player : host.peer.FindAll<Player>()) {
            if (player->name() != "小石头") continue;
            const Object* label = player->object().Find("Name");
            return label ? label->Get<TextLabel>() : nullptr;
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return seenByHost() && seenByHost()->text == "小石头"; }, 5))
        << "the host sees the friend, named over its head";
    Close(guest);
    Frames(3);

    // Out of the fight long enough, the quit button asks, and the answer ends the game.
    ASSERT_TRUE(RunUntil([&] { return host.Ui<Button>("Hud/Shortcuts/Bar/Quit").interactable; }, 10));
    Click(host, "Hud/Shortcuts/Bar/Quit");
    ASSERT_TRUE(host.Shown("Connection/Login/QuitRestart"));
    host.Shoot("quit");
    Click(host, "Connection/Login/QuitRestart/Form/Quit");
    EXPECT_TRUE(host.peer.isQuitting());
    const Vec2 place = me->position();
    const int level = me->level->current;
    const int64_t experience = me->experience->current();
    const int64_t gold = me->gold();
    const std::vector<std::string> carried = Names(bag);
    const std::vector<std::string> dressed = Names(worn);
    const std::string experienceShown = host.TextAt("Hud/Experience/Panel/Bar/Text");
    Close(host);

    // The next evening: the same data folder, the same account, and everything where it was left.
    Screenful& again = Open(hostData.path(), "again");
    Frames(2);
    Click(again, "Connection/Start/Panel/Server");
    TypeInto(again, "Connection/Login/Server/Form/Account/Field", "walter_1");
    TypeInto(again, "Connection/Login/Server/Form/Password/Field", "secret123");
    Click(again, "Connection/Login/Server/Form/Host");
    ASSERT_TRUE(RunUntil([&] { return again.manager().state == NetworkState::Lobby; }));
    Frames(2);
    ASSERT_EQ(again.manager().charactersAvailableMsg.characters.size(), 1u);
    EXPECT_EQ(again.manager().charactersAvailableMsg.characters[0].name, "青岚侠");
    again.Shoot("lobby");
    const Object* waiting = again.manager().selectionLocations.at(0)->children().front();
    ClickAt(again, Camera::main(again.peer)->WorldToScreen(waiting->position()));
    Click(again, "Connection/CharacterSelection/Panel/Bar/Start");
    ASSERT_TRUE(RunUntil([&] { return again.manager().state == NetworkState::World; }));
    Frames(5);
    const Ref<Player> back = Player::localPlayer(again.peer);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "青岚侠");
    EXPECT_EQ(back->level->current, level);
    EXPECT_EQ(back->experience->current(), experience);
    EXPECT_EQ(back->gold(), gold);
    EXPECT_EQ(Names(back->object().Get<PlayerInventory>()->slots), carried);
    EXPECT_EQ(Names(back->object().Get<PlayerEquipment>()->slots), dressed);
    EXPECT_LT(Distance(back->position(), place), 1) << "back on the meadow, not at the village's start";
    EXPECT_EQ(again.TextAt("Hud/Experience/Panel/Bar/Text"), experienceShown);
    Run(3);
    EXPECT_LT(Distance(Camera::main(again.peer)->object().position(), back->position()), 1.5f)
        << "the view has followed it out of the lobby";
    again.Shoot("world");
}

}  // namespace
}  // namespace qinglan
