/*
 * Checks that preferences outlive the game that set them, also when the file is damaged or cannot
 * be written. Restart opens the same file from a new world, so what it reads comes from the disk
 * and not from the memory of the world that made the change.
 */
#include "platform/device/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/content/ContentLoader.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

class PreferencesTest : public testing::Test {
protected:
    // The folder must be declared before the file, whose path is built from it.
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "data" / "Preferences.json";

    // A client that starts anew on the same data folder.
    std::unique_ptr<TestWorld> Restart() {
        auto world = std::make_unique<TestWorld>(ContentOf(TypeRegistry{}, ""));
        Preferences::Of(*world).Open(file);
        return world;
    }
};

TEST_F(PreferencesTest, SurviveARestartWithTheirKinds) {
    {
        // The inner block ends this world before the next one opens the file, so changes not yet
        // written are on disk by then.
        auto world = Restart();
        Preferences& preferences = Preferences::Of(*world);
        preferences.SetInt("Server", 2);
        preferences.SetFloat("Music", -12.5f);
        preferences.SetFloat("Whole", 3);
        preferences.SetString("Account", "青岚客");
        preferences.SetString("Broken", "半\xff");  // what is not text is kept as a replacement character
        preferences.SetString("Gone", "x");
        preferences.DeleteKey("Gone");
    }
    auto world = Restart();
    const Preferences& preferences = Preferences::Of(*world);
    EXPECT_EQ(preferences.GetInt("Server"), 2);
    EXPECT_EQ(preferences.GetFloat("Music"), -12.5f);
    EXPECT_EQ(preferences.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(preferences.GetString("Account"), "青岚客");
    EXPECT_EQ(preferences.GetString("Broken"), "半\uFFFD");
    EXPECT_FALSE(preferences.HasKey("Gone"));
    // Asked for as another kind, a key gives the fallback.
    EXPECT_EQ(preferences.GetInt("Account", 7), 7);
    EXPECT_EQ(preferences.GetString("Server", "none"), "none");
}

TEST_F(PreferencesTest, ADamagedFileGivesTheDefaultsAndIsReplacedWhole) {
    std::filesystem::create_directories(file.parent_path());
    // A cut-off object, JSON that is not an object, bytes that are not text, and an empty file.
    // The first still shows a Server of 2, but nothing may be rescued from it.
    for (const char* damage : {"{\"Server\": 2, \"Mus", "[1, 2]", "\xff\xfe not text", ""}) {
        std::ofstream{file} << damage;
        auto world = Restart();
        Preferences& preferences = Preferences::Of(*world);
        EXPECT_FALSE(preferences.HasKey("Server")) << damage;
        EXPECT_EQ(preferences.GetFloat("Music", -6), -6) << damage;
        EXPECT_EQ(world->logged.Take("damaged"), 1) << damage;

        preferences.SetInt("Server", 1);
        world->Frames(1);
        // The damaged world is still alive here, so the 1 that is read back was written during the
        // frame and not when the world ended.
        auto after = Restart();
        EXPECT_EQ(Preferences::Of(*after).GetInt("Server"), 1) << damage;
    }
}

TEST_F(PreferencesTest, ASliderDraggedIsWrittenOnceItRestsOrTheGameEnds) {
    const auto onDisk = [&] { return Preferences::Of(*Restart()).GetFloat("Music", -1); };
    auto world = Restart();
    for (int frame = 1; frame <= 10; ++frame) {
        Preferences::Of(*world).SetFloat("Music", static_cast<float>(frame));
        world->Frames(1);
    }
    EXPECT_EQ(onDisk(), 1);  // the first change at once, the others held back
    // Half a second without a change counts as rest, and the last value, 10, is written; those
    // between 1 and 10 need not reach the disk.
    world->Run(0.5);
    EXPECT_EQ(onDisk(), 10);

    Preferences::Of(*world).SetFloat("Music", 11);
    world->Frames(1);
    // Ending the world must write a change that is still held back.
    world.reset();
    EXPECT_EQ(onDisk(), 11);
}

TEST_F(PreferencesTest, AWriteLeavesTheOldFileOrTheNewOneWhole) {
    const auto filesInFolder = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    };
    auto world = Restart();
    Preferences::Of(*world).SetString("Account", "a");
    world->Frames(1);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Preferences.json"});

    // A write that cannot finish leaves the last whole file as it was.
    const std::filesystem::path blocked = file.string() + ".new";
    std::filesystem::create_directory(blocked);
    // A file inside keeps the blocking folder from being removed or replaced as an empty one could
    // be.
    std::ofstream{blocked / "in-the-way"} << "";
    Preferences::Of(*world).SetString("Account", "b");
    world->Run(1);
    // One line for a whole second of frames: the failure must not be logged again on each of them.
    EXPECT_EQ(world->logged.Take("not saved"), 1);
    EXPECT_EQ(Preferences::Of(*Restart()).GetString("Account"), "a");

    std::filesystem::remove_all(blocked);
    Preferences::Of(*world).SetString("Account", "c");
    world->Run(1);
    EXPECT_EQ(Preferences::Of(*Restart()).GetString("Account"), "c");
    // A finished write leaves no .new file beside the real one.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Preferences.json"});
}

}  // namespace
}  // namespace qinglan
