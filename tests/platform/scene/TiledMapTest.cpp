/*
 * Writes a small Tiled map, its tileset and some YAML templates to a temporary folder, loads them
 * and checks the tiles, walls and placed objects that result. A second test damages the map by
 * text replacement, one fault at a time, and looks for the report with its line. In the expected
 * positions, 16 pixels make one unit, and y runs down in the map but up in the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/view/AnimatedTile.h"
#include "platform/view/TileLayer.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

// Stands in for the navigation components, and for a portal.
class Toy : public Component {
public:
    Vec2 size{};
    float radius = 0;
    Ref<Object> destination;

    void Describe(Fields& f) override {
        f.value("size", size);
        f.value("radius", radius);
        f.value("destination", destination);
    }
};

// The line breaks matter, as the fault test counts lines here. Rows of `data` run from the top, so
// the first cell is (0, 1). 2147483650 is 2^31 + 2: Tiled's flag for a horizontal flip, and tile
// 2. The two Spots share a name, so the gate's destination goes by id.
const std::string village = R"({"orientation": "orthogonal", "width": 2, "height": 2, "tilewidth": 16, "tileheight": 16,
"tilesets": [{"firstgid": 1, "source": "../art/Ground.tsj"}], "layers": [
{"type": "tilelayer", "name": "Ground", "data": [1, 0, 2147483650, 3], "properties": [{"name": "depth", "value": 2}]},
{"type": "group", "offsetx": 16, "layers": [{"type": "objectgroup", "objects": [
{"id": 1, "type": "Wall", "x": 0, "y": 0, "width": 32, "height": 16, "rotation": 90},
{"id": 2, "class": "Wall", "x": 0, "y": 0, "width": 8, "height": 8, "ellipse": true},
{"id": 3, "name": "Spot", "x": 0, "y": 0}, {"id": 4, "name": "Spot", "x": 16, "y": 24},
{"id": 5, "type": "Gate", "x": 0, "y": 0, "width": 48, "height": 16, "properties": [
{"name": "Toy.destination", "type": "object", "value": 4},
{"name": "children.Area.Toy.size", "type": "string", "value": "[7, 8]"}]}]}]}]})";

class TiledMapTest : public testing::Test {
protected:
    TemporaryFolder folder;
    TypeRegistry types;

    ContentSource SourceWith(const std::string& map) {
        types.Add<Toy, TileLayer, AnimatedTile, BoxCollider, CircleCollider>();
        // The sizes of the scene and its walls are read back from components that neither the map
        // nor the YAML asks for; giving both names to Toy makes them readable without navigation.
        types.components["NavSurface"] = types.components["NavObstacle"] = &ComponentType::Of<Toy>();
        Write("maps/Village.tmj", map);
        Write("art/ground.png", "");
        Write("art/glint.svg", "<svg/>");
        Write("art/Ground.tsj", R"({"image": "ground.png", "tilecount": 4, "columns": 2, "tilewidth": 16,
            "tileheight": 16, "tiles": [{"id": 2, "animation": [{"tileid": 2, "duration": 100},
            {"tileid": 3, "duration": 300}]}, {"id": 0, "class": "Glint"}]})");
        Write("Scene.yaml", R"({base: Village}
--- {name: Gate, BoxCollider: {isTrigger: true}, Toy: ~, children: {Area: {Toy: {radius: 3}}}}
--- {name: Glint, kind: AnimatedTile, m_AnimatedSprites: [art/glint.svg]})");
        return {{folder.path()}};
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder.path() / path).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is written
        // out before loading.
        std::ofstream{folder.path() / path} << text;
    }
};

TEST_F(TiledMapTest, AMapBecomesTilesWallsAndPlacedTemplates) {
    TestWorld world{LoadContent(types, SourceWith(village))};
    const Object& root = world.AddScene("Scene");
    EXPECT_EQ(root.Get<Toy>()->size, Vec2(2, 2));

    const auto& ground = *root.Find("Ground")->Get<TileLayer>();
    EXPECT_EQ(ground.object().depth, 2);
    ASSERT_TRUE(ground.TileAt(0, 1, 0));
    EXPECT_EQ(ground.TileAt(0, 1, 0).tileset->image, "art/ground.png");
    EXPECT_EQ(ground.TileAt(0, 1, 0).sprite, Sprite{"art/glint.svg"});
    EXPECT_FALSE(ground.TileAt(0, 0, 0).sprite);
    EXPECT_FALSE(ground.TileAt(1, 1, 0) || ground.TileAt(2, 0, 0));
    EXPECT_TRUE(ground.TileAt(0, 0, 0).flipX);
    // The animation lasts 100 + 300 ms: 0.2 s falls in its second frame, and 0.45 s is 0.05 s into
    // the next round, in the first.
    EXPECT_EQ(ground.TileAt(1, 0, 0.2).index, 3);
    EXPECT_EQ(ground.TileAt(1, 0, 0.45).index, 2);

    const Object& wall = *root.children()[1];
    // The group's offset puts the wall's top left corner at (1, 2). Its centre lies (1, -0.5) from
    // there; turning clockwise by 90 degrees makes this (-0.5, -1), so the centre is at (0.5, 1).
    EXPECT_TRUE(IsNear(wall.position(), {0.5f, 1}));
    EXPECT_EQ(wall.rotation(), -90);
    EXPECT_EQ(wall.Get<Toy>()->size, Vec2(2, 1));
    EXPECT_EQ(root.children()[2]->name, "Wall");
    EXPECT_EQ(root.children()[2]->Get<CircleCollider>()->radius, 0.25f);

    const Object& gate = *root.Find("Gate");
    EXPECT_TRUE(gate.Get<BoxCollider>()->isTrigger);
    EXPECT_EQ(gate.Get<BoxCollider>()->size, Vec2(3, 1));
    // x is (16 + 16 from the group) / 16 = 2, and y is 2 - 24 / 16 = 0.5.
    EXPECT_EQ(gate.Get<Toy>()->destination->position(), Vec2(2, 0.5f));
    // The map's property sets Area's size, and the radius from the Gate template stays.
    EXPECT_EQ(gate.Find("Area")->Get<Toy>()->size, Vec2(7, 8));
    EXPECT_EQ(gate.Find("Area")->Get<Toy>()->radius, 3);
}

TEST_F(TiledMapTest, FaultsAreToldWithTheirLine) {
    // Cell 9 is out of range because the tileset has 4 tiles, numbered from 1 here, and 8 by 9
    // pixels is no circle.
    const std::vector<std::tuple<std::string, std::string, int, std::string>> faults{
        {"orthogonal", "isometric", 1, "not orthogonal"},
        {"\"tilewidth\": 16", "\"tilewidth\": 0", 1, "sizes above 0"},
        {"Ground.tsj", "Gone.tsj", 2, "cannot read"},
        {"[1, 0, ", "[1, ", 3, "3 cells"},
        {"[1, 0, ", "[1, 9, ", 3, "holds '9'"},
        {"\"group\"", "\"imagelayer\"", 4, "imagelayer"},
        {"\"rotation\": 90", "\"polygon\": []", 5, "polygon"},
        {"\"height\": 8", "\"height\": 9", 6, "a circle"},
        {"\"id\": 3,", "\"id\": 3,,", 7, "well-formed JSON"},
        {"\"id\": 2,", "\"id\": 1,", 6, "object id 1 a second time"},
        {"\"tileheight\": 16,\n", "\"tileheight\": 16, \"nextobjectid\": 5,\n", 8, "at or above nextobjectid 5"},
        {"\"Spot\"", "7", 7, "what Tiled writes"},
        {"\"Gate\"", "\"Gat\"", 8, "'Gat'"},
        {"\"value\": 4", "\"value\": 44", 9, "object 44"},
        {"[7, 8]", "[7, 8", 10, "YAML"},
        {"Toy.size", "Toy.sise", 10, "unknown key 'sise'"}};
    for (const auto& [good, bad, line, problem] : faults) {
        // A fresh copy keeps the faults from adding up. Contains, unlike ElementsAre, lets one
        // fault bring others with it.
        std::string map = village;
        ReplaceAll(map, good, bad);
        EXPECT_THAT(ProblemsOf(types, SourceWith(map)),
                    Contains(AllOf(HasSubstr(fmt::format("Village.tmj:{}: ", line)), HasSubstr(problem))));
    }

    const ContentSource source = SourceWith(village);
    // Removed after SourceWith, which writes the file anew at each call.
    std::filesystem::remove(folder.path() / "art/ground.png");
    EXPECT_THAT(ProblemsOf(types, source), Contains(HasSubstr("'art/ground.png' is not there")));
}

}  // namespace
}  // namespace qinglan
