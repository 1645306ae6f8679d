/*
 * Loads short YAML texts through a registry of four toy types and checks templates read without a
 * world, instances placed in one, and the wording of faults. The types say in Describe which keys
 * they take, and `towers` is the sound content that the first two tests share. The later tests
 * compare reports with their file, line and order, so moving a line inside a text changes what is
 * expected.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Fields.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Metal { tin, bronze };

constexpr auto NamesOf(Metal) {
    return std::array{Named{Metal::tin, "tin"}, Named{Metal::bronze, "bronze"}};
}

class Tune : public Asset {
public:
    int notes = 1;
    const Tune* next = nullptr;

    void Describe(Fields& f) override {
        f.value("notes", notes);
        f.value("next", next);
    }
};

// Its listeners differ in what they take, to be tried against Bell's Event<int>: Hear takes the
// int, Wince takes nothing and is accepted too, Read wants a string and is refused.
class Ear : public Component {
public:
    std::vector<int> heard;

    void Describe(Fields& f) override {
        f.listener("Hear", &Ear::Hear);
        f.listener("Wince", &Ear::Wince);
        f.listener("Read", &Ear::Read);
    }
    void Hear(int strokes) { heard.push_back(strokes); }
    void Wince() { heard.push_back(-1); }
    void Read(const std::string&) {}
};

// Adds nothing, so that names written for the base are tried on a derived class: on the tower's
// root, `ear` and Ear.Wince both lead to this one.
class KeenEar : public Ear {};

class Bell : public Component {
public:
    struct Rope {
        Ref<Object> end;
        void Describe(Fields& f) { f.value("end", end); }
    };

    Ref<Ear> ear;
    Metal metal = Metal::tin;
    float weight = 1;
    Color color;
    const Tune* tune = nullptr;
    Prefab<Ear> spare;
    std::vector<Rope> ropes;
    Event<int> onRung;
    float pitch = 0;

    void Describe(Fields& f) override {
        f.link("ear", ear);
        f.value("metal", metal);
        f.value("weight", weight);
        f.value("color", color);
        f.value("tune", tune);
        f.value("spare", spare);
        f.value("ropes", ropes);
        f.value("onRung", onRung);
        // pitch has no key in YAML. OnValidate works it out, 100 / 4 = 25 for the towers, and the
        // tests expect it on the template and on placed bells alike.
        f.derived(pitch);
    }

    void OnValidate(Validation& check) override {
        if (weight <= 0) check.Fail("a weightless bell, expected a weight above 0");
        pitch = 100 / weight;
    }
};

TypeRegistry Types() {
    return TypeRegistry{}.Add<Tune, Ear, KeenEar, Bell>();
}

// Dawn points ahead to Dusk, which is built on Dawn: it inherits the 3 notes, and `~` clears the
// link so that the chain ends. BronzeTower drops Flag and moves Floor, which keeps its Ear from
// Tower. Its `spare` names BronzeTower itself, which loads, unlike a template built on itself.
constexpr const char* towers = R"(
{ name: Dawn, kind: Tune, notes: 3, next: Dusk }
---
{ name: Dusk, base: Dawn, next: ~ }
---
name: Tower
abstract: true
KeenEar:
Bell:
  weight: 4
  ropes: [{ end: Floor }]
  onRung: [Ear.Wince, "Floor:Ear.Hear", KeenEar.Hear]
children:
  Floor: { Ear: }
  Flag:
---
name: BronzeTower
base: Tower
without: [Flag]
Bell: { metal: bronze, color: "#FF0000", tune: Dawn, spare: BronzeTower }
children:
  Floor: { position: [0, -3] }
)";

TEST(Content, TemplatesInheritAndCanBeReadWithoutAWorld) {
    const auto content = ContentOf(Types(), towers);
    const Prefab<Bell> bell = content->FindPrefab<Bell>("BronzeTower");
    EXPECT_EQ(bell->metal, Metal::bronze);
    EXPECT_EQ(bell->pitch, 25);
    EXPECT_EQ(bell->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(bell->tune->next->notes, 3);
    EXPECT_EQ(bell->tune->next->next, nullptr);
    EXPECT_EQ(bell->spare.name(), "BronzeTower");
    EXPECT_EQ(bell->object().Find("Flag"), nullptr);
    EXPECT_EQ(content->Find<Tune>(StableHash("Dusk")), bell->tune->next);
    EXPECT_FALSE(content->FindPrefab("Tower"));
}

TEST(Content, AnInstanceGetsItsOwnLinksListenersAndDerivedValues) {
    TestWorld world{ContentOf(Types(), towers)};
    const auto& quiet = world.Make<Bell>("BronzeTower");
    const auto& bell = world.Make<Bell>("BronzeTower");
    // Wince puts -1 and then KeenEar.Hear puts 3 into the root's ear, while Floor's ear hears just
    // the 3. `quiet` comes from the same template and must hear none of it.
    bell.onRung.Invoke(3);

    EXPECT_EQ(bell.pitch, 25);
    EXPECT_THAT(bell.ear->heard, ElementsAre(-1, 3));
    EXPECT_THAT(bell.ropes[0].end->Get<Ear>()->heard, ElementsAre(3));
    EXPECT_EQ(bell.ropes[0].end->position(), Vec2(0, -3));
    EXPECT_THAT(quiet.ear->heard, ElementsAre());

    EXPECT_TRUE(quiet.object().Send("Hear", 7));
    // The argument's type has to match the listener's: the double is not turned into an int, so
    // `heard` below holds a single 7.
    EXPECT_FALSE(quiet.object().Send("Hear", 7.0));
    EXPECT_THAT(quiet.ear->heard, ElementsAre(7));
}

TEST(Content, EachFaultIsToldWithItsPlaceAndWhatWasExpected) {
    // The text is a string_view so that the case with a null byte can give its length; a plain
    // literal would end there. Cases about a Bell's keys put an Ear first, since a Bell without
    // one is a fault of its own. Templates without a name take the file's, here 'test'.
    const std::pair<std::string_view, const char*> cases[] = {
        {"Ear:\nBell:\n  wieght: 2", "test.yaml:3: unknown key 'wieght', expected one of ear, metal, weight"},
        {"Ear:\nBell: { weight: heavy }", "test.yaml:2: 'weight' is 'heavy', expected a number"},
        {"Ear:\nBell: { metal: gold }", "'metal' is 'gold', expected one of tin, bronze"},
        {"Ear:\nBell: { tune: Noon }", "'tune' is 'Noon', expected the name of a Tune"},
        {"Ear:\nBell: { ropes: [{ end: Cellar }] }", "'end' is 'Cellar', expected the path of an object"},
        {"Ear:\nBell: { onRung: [Ear.Read] }", "unknown listener 'Ear.Read', expected one that takes the event's"},
        {"Ear:\nBell: { weight: 0 }", "test.yaml:2: a weightless bell"},
        {"Bell:", "'ear' is missing, expected a Ear on this object or a parent"},
        {"Gong:", "unknown key 'Gong', expected a component class"},
        {"layer: Sky", "'layer' is 'Sky', expected the name of a layer"},
        {"kind: Song", "'kind' is 'Song', expected the name of an asset class"},
        {"base: Nothing", "'base' is 'Nothing', expected the name of one template"},
        {"children: { Inner: { base: test } }", "'test' is built on itself"},
        {"kind: Tune\n---\nkind: Tune", "test.yaml:3: a second Tune named 'test'"},
        {"{ name: Aa, kind: Tune }\n---\n{ name: BB, kind: Tune }", "'BB' has the same hash as 'Aa'"},
        {"Ear:\nEar:", "test.yaml:2: a second 'Ear'"},
        {"Ear: [", "expected well-formed YAML"},
        {"{ name: A, kind: Tune },", "test.yaml:1: a ',' outside brackets"},
        {"Ear:\n---\n# after the root\n'a' ,", "test.yaml:4: a ',' outside brackets"},
        {"\xEF\xBB\xBF[1],", "test.yaml:1: a ',' outside brackets"},
        {"Ear:\n--- ,", "test.yaml:2: a ',' outside brackets"},
        {"%directive [\n{ name: A },", "test.yaml:2: a ',' outside brackets"},
        {"Ear:\n---\nBell\n{ a, b }\" c\n---\n,", "test.yaml:6: a ',' outside brackets"},
        {std::string_view{"Ear:\n\0,a", 7}, "test.yaml:2: a control character, expected UTF-8 text"},
        {"Ear:\n---\n!a\x02'? \n?\n?a\xe4\n?:e", "test.yaml:3: a control character, expected UTF-8 text"},
        {"children: &self { Inner: *self }", "nested too deeply"},
    };
    for (const auto& [yaml, problem] : cases) {
        // ElementsAre with one matcher also demands that no second fault follows from the first.
        EXPECT_THAT(ProblemsOf(Types(), std::string{yaml}), ElementsAre(HasSubstr(problem))) << yaml;
    }
}

// The check for a stray ',' must leave those in texts, brackets, comments and block texts alone.
TEST(Content, CommasInsideTextsAndBracketsAreRead) {
    // Only the last text is at fault: `>-` folds its two lines into '4 , not YAML', which is no
    // number, and the report names the line of the key.
    constexpr const char* yaml = R"(name: a, b  # c, d
kind: Tune
notes: 2
---
{ name: "e, \", f", kind: Tune, notes: 3 }
---
name: 'g, '', h'
kind: Tune
notes: >-
  4
  , not YAML
)";
    EXPECT_THAT(ProblemsOf(Types(), yaml), ElementsAre(HasSubstr("test.yaml:9: 'notes' is '4 , not YAML'")));
}

TEST(Content, AllFaultsAreToldTogetherAndOnce) {
    // B inherits the faulty position from A, yet it is told once, at A's line.
    constexpr const char* yaml = R"({ name: A, position: 3 }
---
{ name: B, base: A, active: maybe })";
    EXPECT_THAT(ProblemsOf(Types(), yaml), ElementsAre("test.yaml:1: 'position' is '3', expected [x, y]",
                                                       "test.yaml:3: 'active' is 'maybe', expected true or false"));
}

// Files are parsed side by side; what they hold and their faults still come in the files' order, the larger ones
// (read first) included.
TEST(Content, FilesAreTakenInTheirOrderHoweverTheyAreParsed) {
    ContentSource source;
    std::vector<std::string> expected;
    for (int file = 0; file < 40; ++file) {
        const std::string path = fmt::format("{:02}.yaml", file);
        // 7919 % 40 is 39, so file 1 gets 39 * 200 = 7800 spaces, file 2 gets 7600 and file 39
        // gets 200. File 0 gets none, so an order by size would put it last.
        const std::string padding(static_cast<size_t>((file * 7919) % 40) * 200, ' ');
        source.files.push_back(
            {path, fmt::format("{{ name: T{}, kind: Tune, notes: {} }}{}\n---\nEar:\nEar:", file, file, padding)});
        expected.push_back(path + ":4: a second 'Ear', expected each key once");
    }
    EXPECT_EQ(ProblemsOf(Types(), source), expected);

    // Cuts off the second document with its doubled key, which leaves the Tune alone to be loaded.
    for (ContentFile& file : source.files) file.text.resize(file.text.find("\n---"));
    const auto content = LoadContent(Types(), source);
    for (int file = 0; file < 40; ++file)
        EXPECT_EQ(content->Find<Tune>(StableHash(fmt::format("T{}", file)))->notes, file);
}

}  // namespace
}  // namespace qinglan
