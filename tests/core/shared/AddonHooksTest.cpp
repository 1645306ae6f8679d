/*
 * Calls hooks by the prefix of their names and compares what comes back. Rider and Base each list
 * their hooks in a static table of names and member pointers, and the tests hand an object, a
 * prefix and arguments to the Invoke functions. The Note_ hooks leave their trace in calls, while
 * the others answer with values that are folded into one result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/shared/AddonHooks.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

struct Base {
    std::vector<std::string> calls;

    void Note_Base(int n) { calls.push_back("base " + std::to_string(n)); }
    float Slow_Base(float) const { return 6; }

    static constexpr auto addonHooks =
        std::tuple{AddonHook{"Note_Base", &Base::Note_Base}, AddonHook{"Slow_Base", &Base::Slow_Base}};
};

struct Rider : Base {
    using AddonBase = Base;
    // Mutable because the Allow_ hooks are const. It shows how many of them were asked, which
    // their single answer cannot.
    mutable int asked = 0;

    void Note_First(int n) { calls.push_back("first " + std::to_string(n)); }
    void Note_Second(int n) { calls.push_back("second " + std::to_string(n)); }
    float Slow_Tired(float speed) const { return speed - 1; }
    bool Allow_First(const std::string&) const {
        ++asked;
        return false;
    }
    bool Allow_Second(const std::string&) const {
        ++asked;
        return true;
    }
    int Bonus_A() const { return 2; }
    int Bonus_B() const { return 3; }
    int Chain_Double(int value) const { return value * 2; }
    int Chain_AddOne(int value) const { return value + 1; }
    int Wrong_Type() const { return 1; }

    // This table hides Base's table of the same name, so Base's hooks are reached through
    // AddonBase. The order of the entries is the order of the calls.
    static constexpr auto addonHooks =
        std::tuple{AddonHook{"Note_First", &Rider::Note_First},     AddonHook{"Note_Second", &Rider::Note_Second},
                   AddonHook{"Slow_Tired", &Rider::Slow_Tired},     AddonHook{"Allow_First", &Rider::Allow_First},
                   AddonHook{"Allow_Second", &Rider::Allow_Second}, AddonHook{"Bonus_A", &Rider::Bonus_A},
                   AddonHook{"Bonus_B", &Rider::Bonus_B},           AddonHook{"Chain_Double", &Rider::Chain_Double},
                   AddonHook{"Chain_AddOne", &Rider::Chain_AddOne}, AddonHook{"Wrong_Type", &Rider::Wrong_Type}};
};

struct Plain {};

TEST(AddonHooks, HooksRunInOrderTheClassOwnBeforeItsBase) {
    Rider rider;
    Utils::InvokeMany(rider, "Note_", 7);
    EXPECT_THAT(rider.calls, ElementsAre("first 7", "second 7", "base 7"));
}

TEST(AddonHooks, FoldsStartFromTheirValueAndReadEachAnswer) {
    Rider rider;
    EXPECT_FLOAT_EQ(ExtendeUtils::InvokeManyFloatWithValue(rider, "Slow_", 4.0f), 3);  // 3, and the base's 6
    // The start value takes part in the fold: Base's 6 does not displace the lower 4.
    EXPECT_FLOAT_EQ(ExtendeUtils::InvokeManyFloatWithValue(rider, "Slow_Base", 4.0f), 4);
    EXPECT_FALSE(ExtendeUtils::InvokeBool(rider, "Allow_", std::string{"alice"}));  // the first alone decides
    EXPECT_EQ(rider.asked, 1);
    EXPECT_EQ(ExtendeUtils::InvokeManyInt(rider, "Bonus_"), 5);
    // Each answer is the next hook's argument; in the other order 5 would become 12.
    EXPECT_EQ(ExtendeUtils::InvokeManyItem(rider, "Chain_", 5), 11);  // doubled, then one more

    // A class without a hook table can be called too, and each fold then gives its start value.
    Plain plain;
    Utils::InvokeMany(plain, "Note_", 1);
    EXPECT_FALSE(ExtendeUtils::InvokeBool(plain, "Allow_"));
    EXPECT_FLOAT_EQ(ExtendeUtils::InvokeManyFloatWithValue(plain, "Slow_", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(ExtendeUtils::InvokeManyFloat(plain, "Slow_"), 0);
}

TEST(AddonHooks, AHookThatDoesNotFitItsCallEndsTheOperation) {
    Rider rider;
    EXPECT_THROW(Utils::InvokeMany(rider, "Note_", std::string{"text"}), std::invalid_argument);
    // Wrong_Type answers with an int, which is not converted to the float the fold reads.
    EXPECT_THROW(ExtendeUtils::InvokeManyFloat(rider, "Wrong_"), std::invalid_argument);
}

}  // namespace
}  // namespace qinglan
