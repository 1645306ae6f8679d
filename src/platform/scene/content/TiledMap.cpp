/*
 * Converts a Tiled map into the node tree of an object template, with one child for each tile
 * layer and object. It works in passes: tilesets are converted, layers are flattened into a list
 * of entries, the entries get unique keys, and only then is each one converted, since a link may
 * point to an entry further on. Steps report a fault by throwing; the nearest Attempt notes it
 * with its line and the rest of the map goes on. Pixels with Y pointing down become tiles with Y
 * pointing up.
 */
#include "platform/scene/content/TiledMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/Geometry.h"
#include "platform/base/Numbers.h"
#include "platform/scene/content/TiledJson.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;
using namespace tiled;

using Kind = ContentNode::Kind;

template <class T>
ContentNode Text(const T& value) {
    return {.kind = Kind::Text, .text = fmt::format("{}", value)};
}

ContentNode List(Vec2 value) {
    return {.kind = Kind::List, .children = {Text(value.x), Text(value.y)}};
}

ContentNode Map(std::initializer_list<std::pair<const char*, ContentNode>> entries = {}) {
    ContentNode map{.kind = Kind::Map};
    for (const auto& [key, value] : entries) map.children.emplace_back(value).key = key;
    return map;
}

// Lays `value` over what the dotted `path` leads to.
void Set(ContentNode& root, std::string_view path, ContentNode value) {
    // Each dot makes one more level of nesting, and Override and Locate recurse through them, so
    // the depth is bounded here.
    Require(std::ranges::count(path, '.') < deepestNesting, "a path that is too long, expected a shorter one");
    // Wraps the value from the inside out: for "NavObstacle.size" the value gets the key "size" in
    // a new map, which then gets the key "NavObstacle" in another. The last part has no dot, where
    // `npos + 1` wraps to 0 and takes all of the path.
    for (size_t dot = 0; dot != std::string_view::npos; path = path.substr(0, dot)) {
        dot = path.rfind('.');
        value.key = path.substr(dot + 1);
        ContentNode holder{.kind = Kind::Map, .file = value.file, .line = value.line};
        holder.children.push_back(std::move(value));
        value = std::move(holder);
    }
    // Override takes over the key and place of what is laid on top, so the root's own are copied
    // there first to survive it.
    value.key = root.key;
    value.file = root.file;
    value.line = root.line;
    root.Override(std::move(value));
}

// Gives a place to the nodes that have none, or to all of them.
void Locate(ContentNode& node, const ContentNode& place, bool all = false) {
    if (all || !node.file) {
        node.file = place.file;
        node.line = place.line;
    }
    for (ContentNode& child : node.children) Locate(child, place, all);
}

// Serves one map. The entries point into the JSON given to Convert, which therefore has to outlive
// the conversion, as do the folder, the tileset reader and the problems that are held by
// reference.
class MapConverter {
public:
    MapConverter(const ContentFile& file, const fs::path& folder, const TilesetReader& readTileset,
                 ContentProblems& problems)
        : _file(std::make_shared<const std::string>(file.path)),
          _folder(folder),
          _readTileset(readTileset),
          _problems(problems) {}

    ContentNode Convert(const Json& map) {
        ContentNode root = Map();
        // A fault in the map's own settings ends the conversion with an empty map; faults in
        // tilesets, layers, objects and properties are caught by the inner attempts.
        Attempt(map, [&] {
            Require(map.value("orientation", "") == "orthogonal", "a map that is not orthogonal, expected one that is");
            Require(!map.value("infinite", false), "an infinite map, expected one of a fixed size");
            _size = PairOf(map, "width", "height");
            _tileSize = PairOf(map, "tilewidth", "tileheight");
            _nextObjectId = NumberOf(map, "nextobjectid", 0);
            Require(std::min({_size.x, _size.y, _tileSize.x, _tileSize.y}) >= 1,
                    "an empty map, expected sizes above 0");

            // The order matters: each tile layer copies the finished tilesets, naming needs the
            // ids of all linked objects, and converting needs the final names for its links.
            for (const Json& tileset : ListOf(map, "tilesets")) Attempt(tileset, [&] { AddTileset(tileset); });
            Collect(map, {});
            NoteLinks(map);
            NameEntries();

            ContentNode children = Map();
            for (const Entry& entry : _entries) {
                // An entry that throws is noted and left out, and the others are still converted.
                Attempt(*entry.json, [&] { children.children.push_back(ConvertEntry(entry)); });
            }
            root = Map({{"NavSurface", Map({{"size", List(_size)}})}, {"children", children}});
            ApplyProperties(map, root, "");
        });
        // Gives the map's line to whatever has no place yet; entries and properties already have
        // their own.
        Locate(root, PlaceOf(map));
        return root;
    }

private:
    // What a layer takes over from the groups around it.
    struct Setting {
        Vec2 offset{};  // in pixels
        double opacity = 1;
        bool visible = true;
    };

    // A tile layer or an object.
    struct Entry {
        // Points into the parsed map.
        const Json* json;
        Setting setting;
        bool isLayer = false;
        double id = 0;
        // What the object is called, and what links look for; it may be shared by objects that no
        // link points to.
        std::string name;
        // Unique among the entries, as the key of the child in the template.
        std::string key;
    };

    ContentNode PlaceOf(const Json& json) const {
        return {.file = _file, .line = Truncate(NumberOf(json, lineKey, 1))};
    }

    template <class Step>
    void Attempt(const Json& json, Step step) {
        // The JSON library's exceptions do not derive from runtime_error and do not say what was
        // expected, so they are caught apart and completed. Anything else passes through.
        try {
            step();
        } catch (const Json::exception& error) {
            _problems.Add(PlaceOf(json), fmt::format("{}, expected what Tiled writes", error.what()));
        } catch (const std::runtime_error& error) {
            _problems.Add(PlaceOf(json), error.what());
        }
    }

    void AddTileset(const Json& entry) {
        fs::path path = *_file;
        std::optional<Json> external;
        if (entry.contains("source")) {
            path = (path.parent_path() / entry.value("source", "")).lexically_normal();
            const auto text = path.extension() == ".tsj" ? _readTileset(path) : std::nullopt;
            if (!text)
                throw std::runtime_error(fmt::format("cannot read '{}', expected a .tsj tileset", path.string()));
            external = Parse({path.string(), *text}, _problems);
            // Parse has already noted what is wrong.
            if (!external) return;
        }
        // Only the first id is always taken from the map's entry, as it differs from map to map;
        // the rest comes from the tileset's own file when there is one.
        const Json& tileset = external ? *external : entry;
        Require(tileset.contains("image"), "a tileset of separate pictures, expected one picture");
        Require(!tileset.contains("tileoffset"), "a tileset with a drawing offset, expected none");
        // The picture is relative to the file that names it, and is then told relative to the
        // content folder: for "content/maps/town.tmj", the source "../tiles/ground.tsj" with the
        // image "ground.png" gives "tiles/ground.png". The relative path is empty when one path is
        // absolute and the other is not, which is refused below like one that leads out.
        const fs::path picture = (path.parent_path() / tileset.value("image", "")).lexically_normal();
        const std::string image = picture.lexically_relative(_folder.lexically_normal()).generic_string();
        Require(!image.empty() && !image.starts_with("../"), "a picture outside the content, expected one within it");

        ContentNode node = Map({{"image", Text(image)},
                                {"firstId", Text(NumberOf(entry, "firstgid"))},
                                {"tileCount", Text(NumberOf(tileset, "tilecount"))},
                                {"columns", Text(NumberOf(tileset, "columns"))},
                                {"tileWidth", Text(NumberOf(tileset, "tilewidth"))},
                                {"tileHeight", Text(NumberOf(tileset, "tileheight"))},
                                {"margin", Text(NumberOf(tileset, "margin", 0))},
                                {"spacing", Text(NumberOf(tileset, "spacing", 0))},
                                {"animations", AnimationsOf(tileset)},
                                {"animatedTiles", AnimatedTilesOf(tileset)}});
        // Also for an external tileset the place is the map's entry, so a later problem with it
        // names the map and that line.
        Locate(node, PlaceOf(entry));
        _tilesets.children.push_back(std::move(node));
    }

    static ContentNode AnimationsOf(const Json& tileset) {
        ContentNode animations{.kind = Kind::List};
        for (const Json& tile : ListOf(tileset, "tiles")) {
            ContentNode frames{.kind = Kind::List};
            for (const Json& frame : ListOf(tile, "animation")) {
                frames.children.push_back(Map(
                    {{"tile", Text(NumberOf(frame, "tileid"))}, {"milliseconds", Text(NumberOf(frame, "duration"))}}));
            }
            // Tiles may be listed for other reasons than an animation, such as a class.
            if (frames.children.empty()) continue;
            animations.children.push_back(Map({{"tile", Text(NumberOf(tile, "id"))}, {"frames", frames}}));
        }
        return animations;
    }

    // A tile of a class plays the animated tile of that name, as an object of a class is the template of its name.
    static ContentNode AnimatedTilesOf(const Json& tileset) {
        ContentNode animated{.kind = Kind::List};
        for (const Json& tile : ListOf(tileset, "tiles")) {
            const std::string type = ClassOf(tile);
            if (type.empty()) continue;
            animated.children.push_back(Map({{"tile", Text(NumberOf(tile, "id"))}, {"animatedTile", Text(type)}}));
        }
        return animated;
    }

    void Collect(const Json& group, const Setting& around) {
        for (const Json& layer : ListOf(group, "layers")) Attempt(layer, [&] { CollectLayer(layer, around); });
    }

    void CollectLayer(const Json& layer, const Setting& around) {
        // Offsets add up, opacities multiply and one hidden group hides all within: a layer at 0.5
        // in a group at 0.5 ends at 0.25.
        const Setting setting{around.offset + PairOf(layer, "offsetx", "offsety", 0),
                              around.opacity * NumberOf(layer, "opacity", 1),
                              around.visible && layer.value("visible", true)};
        const std::string type = layer.value("type", "");
        if (type == "tilelayer") {
            _entries.push_back({&layer, setting, true, 0, layer.value("name", "")});
            return NoteLinks(layer);
        }

        Require(type == "group" || type == "objectgroup",
                fmt::format("a layer of the type '{}', expected tiles, objects or a group", type));
        Collect(layer, setting);
        for (const Json& object : ListOf(layer, "objects")) Attempt(object, [&] { CollectObject(object, setting); });
        // Checked last, so that the objects collected above are kept although this throws.
        Require(ListOf(layer, "properties").empty(), "properties on a group or object layer, expected them on objects");
    }

    void CollectObject(const Json& object, const Setting& setting) {
        const std::string name = object.value("name", "");
        const double id = NumberOf(object, "id", 0);
        // Links find objects by id, and the editor gives a new object the map's next id: an object pasted in with a
        // copied id, or one above the next, would be linked in another's stead or see its id handed out again.
        Require(std::ranges::none_of(_entries, [&](const Entry& entry) { return !entry.isLayer && entry.id == id; }),
                fmt::format("the object id {} a second time, expected each object's own", id));
        // Zero stands for a map without `nextobjectid`, where there is nothing to check against.
        Require(_nextObjectId == 0 || id < _nextObjectId,
                fmt::format("the object id {} at or above nextobjectid {}, expected ids below it", id, _nextObjectId));
        // The name may still be empty here; NameEntries then fills it.
        _entries.push_back({&object, setting, false, id, name.empty() ? ClassOf(object) : name});
        NoteLinks(object);
    }

    void NoteLinks(const Json& holder) {
        for (const Json& property : ListOf(holder, "properties")) {
            if (property.value("type", "") == "object") _linkedIds.insert(NumberOf(property, "value"));
        }
    }

    // Many objects may share a name, which players see. Only one that a link could not find is named by its key.
    void NameEntries() {
        std::set<std::string> taken;
        std::map<std::string, int> uses;
        // All given names are taken before any key is made up, so that no made-up key collides
        // with a name further on. With "Crate", "Crate" and "Crate 2", the first and last keep
        // their names as keys, and the second becomes "Crate 3".
        for (Entry& entry : _entries) {
            if (entry.name.empty()) entry.name = entry.isLayer ? "Tiles" : "Marker";
            taken.insert(entry.name);
        }
        for (Entry& entry : _entries) {
            entry.key = entry.name;
            int& count = uses[entry.name];
            if (++count == 1) continue;
            while (!taken.insert(entry.key = fmt::format("{} {}", entry.name, count)).second) ++count;
            if (!entry.isLayer && _linkedIds.contains(entry.id)) entry.name = entry.key;
        }
    }

    ContentNode ConvertEntry(const Entry& entry) {
        // Only tile layers take over opacity and visibility; objects get just the offset.
        ContentNode node =
            entry.isLayer ? ConvertLayer(*entry.json, entry.setting) : ConvertObject(*entry.json, entry.setting.offset);
        node.key = entry.key;
        // Comes before the properties, so that a property called "name" has the last word.
        if (entry.name != entry.key) Set(node, "name", Text(entry.name));
        ApplyProperties(*entry.json, node, "../");
        // Properties have placed their own nodes by now; this fills in only those without a place.
        Locate(node, PlaceOf(*entry.json));
        return node;
    }

    ContentNode ConvertLayer(const Json& layer, const Setting& setting) const {
        Require(layer.value("encoding", "csv") == "csv", "encoded tiles, expected the tile layer format CSV");
        std::string cells;
        for (const Json& cell : ListOf(layer, "data")) {
            // Refuses negative numbers and fractions. Each number is passed on unchanged with a
            // comma after it, the last one too: 5, 0, 12 becomes "5,0,12,".
            Require(cell.is_number_unsigned(), "a cell that is no tile's number, expected one");
            cells.append(std::to_string(cell.get<uint64_t>())).push_back(',');
        }
        const ContentNode grid =
            Map({{"width", Text(_size.x)}, {"height", Text(_size.y)}, {"cells", Text(cells)}, {"tilesets", _tilesets}});
        return Map({{"active", Text(setting.visible)},
                    {"position", List(Vec2{setting.offset.x, -setting.offset.y} / _tileSize)},
                    {"TileLayer", Map({{"grid", grid}, {"opacity", Text(setting.opacity)}})}});
    }

    ContentNode ConvertObject(const Json& object, Vec2 offset) const {
        for (const char* kind : {"polygon", "polyline", "text", "gid", "template", "capsule"}) {
            Require(!object.contains(kind),
                    fmt::format("an object with '{}', expected a point, a rectangle or an ellipse", kind));
        }
        // Tiled turns an object clockwise about its top-left corner, with Y pointing down.
        const Vec2 pixels = PairOf(object, "width", "height", 0);
        const auto turn = static_cast<float>(NumberOf(object, "rotation", 0));
        // Pixels are divided by the tile size on each axis apart, which would skew a turned shape
        // if the two differed.
        Require(turn == 0 || _tileSize.x == _tileSize.y, "a turned object, expected square tiles for that");
        // On a map 10 tiles high with tiles of 16 pixels, an unturned object at 32, 48 that
        // measures 32 by 16 has its centre at 48, 56 pixels. That is 3, 3.5 in tiles, and the
        // position becomes 3, 6.5.
        const Vec2 center = (PairOf(object, "x", "y") + offset + Rotated(pixels * 0.5f, turn)) / _tileSize;
        ContentNode node = Map({{"position", List({center.x, _size.y - center.y})}});
        // Flipping Y reverses the sense of turning, so 90 degrees in Tiled is written as -90.
        if (turn != 0) Set(node, "rotation", Text(-turn));

        const Vec2 size = pixels / _tileSize;
        const bool hasArea = size.x > 0 && size.y > 0;
        const bool isRectangle = hasArea && !object.value("ellipse", false);
        const std::string type = ClassOf(object);
        // Without a class the object is a mere place: its size is not used, though its properties
        // are still applied.
        if (type.empty()) return node;

        if (isRectangle) Set(node, "BoxCollider.size", List(size));
        if (type != "Wall") {
            // The class names the template that the child is built on; its base is resolved later
            // with those of all other documents, and what is set here lies over it.
            Set(node, "base", Text(type));
        } else if (isRectangle) {
            Set(node, "NavObstacle.size", List(size));
        } else {
            // A point has no area and an oval has unequal sides, so both are refused. A circle 48
            // pixels wide on tiles of 16 measures 3 and gets the radius 1.5.
            Require(hasArea && size.x == size.y, "a wall of another shape, expected a rectangle or a circle");
            Set(node, "CircleCollider.radius", Text(size.x / 2));
            Set(node, "NavObstacle.radius", Text(size.x / 2));
        }
        return node;
    }

    void ApplyProperties(const Json& holder, ContentNode& node, const std::string& wayToRoot) {
        for (const Json& property : ListOf(holder, "properties")) {
            Attempt(property, [&] {
                ContentNode value = ValueOf(property, wayToRoot);
                // The value's lines were counted within the property's own text, so all are
                // replaced by the property's line in the map.
                Locate(value, PlaceOf(property), true);
                // The property's name is a dotted path, and its value is laid over what the
                // conversion or an earlier property has put there.
                Set(node, property.value("name", ""), std::move(value));
            });
        }
    }

    ContentNode ValueOf(const Json& property, const std::string& wayToRoot) const {
        const std::string type = property.value("type", "string");
        if (type == "object") return LinkTo(NumberOf(property, "value"), wayToRoot);

        const Json& value = property.at("value");
        Require(value.is_primitive(), "a property of a custom class, expected a plain value");
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        // Tiled writes a colour's alpha first.
        if (type == "color" && text.size() == 9) return Text("#" + text.substr(3) + text.substr(1, 2));

        // Kept apart from the map's problems, as their lines count within this text; one problem
        // for the whole property is thrown instead. Reading the text as YAML lets a string
        // property hold a list or a map: "[1, 2]" becomes a list of two.
        ContentProblems problems;
        const std::vector<ContentNode> documents = ParseYaml(*_file, text, problems);
        Require(problems.lines().empty() && documents.size() <= 1,
                fmt::format("'{}' is malformed, expected one YAML value", property.value("name", "")));
        return documents.empty() ? ContentNode{} : documents.front();
    }

    ContentNode LinkTo(double id, const std::string& wayToRoot) const {
        // Tiled writes 0 for a link that is not set. It has to return before the search, as tile
        // layers are entries with the id 0 too.
        if (id == 0) return {};
        const auto target = std::ranges::find(_entries, id, &Entry::id);
        Require(target != _entries.end(), fmt::format("a link to the object {}, expected one in this map", id));
        // The name is enough to find the target, since NameEntries has renamed a linked object
        // whose name was already in use. From one entry to another the way is "../Crate", from the
        // map itself "Crate".
        return Text(wayToRoot + target->name);
    }

    std::shared_ptr<const std::string> _file;
    const fs::path& _folder;
    const TilesetReader& _readTileset;
    ContentProblems& _problems;
    Vec2 _size{};  // in tiles
    Vec2 _tileSize{};  // in pixels
    // Filled before any layer is converted; each tile layer's grid gets a copy.
    ContentNode _tilesets{.kind = Kind::List};
    std::vector<Entry> _entries;
    std::set<double> _linkedIds;
    double _nextObjectId = 0;
};

}  // namespace

ContentNode ConvertTiledMap(const ContentFile& file, const fs::path& folder, const TilesetReader& readTileset,
                            ContentProblems& problems) {
    const std::optional<Json> map = Parse(file, problems);
    // The problem has been noted by Parse, and an empty map with the file's place stands for the
    // document.
    if (!map) return {.kind = Kind::Map, .file = std::make_shared<const std::string>(file.path)};
    return MapConverter{file, folder, readTileset, problems}.Convert(*map);
}

}  // namespace qinglan
