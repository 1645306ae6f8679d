#include "platform/view/Sprite.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/scene/Content.h"
#include "platform/scene/content/ContentReader.h"
#include "platform/view/SpriteSheet.h"

namespace qinglan {

// A picture is copied into every frame's list each time it is drawn, thousands of times a frame: it names its file by
// a plain pointer, rather than sharing it by a count that each copy would move. There are only as many files as the
// content has pictures, so each is kept once and to the end; worlds that run side by side on threads share them. The
// files are never let go, so that a picture still held as the program ends names one.
Sprite::Sprite(const std::string& path) {
    if (path.empty()) return;
    static std::mutex guard;
    static auto& files = *new std::unordered_map<std::string, File>;
    const std::scoped_lock lock{guard};
    auto found = files.find(path);
    if (found == files.end()) {
        std::string stem = std::filesystem::path{path}.stem().string();
        found = files.emplace(path, File{path, std::move(stem)}).first;
    }
    _file = &found->second;
}

bool Sprite::operator==(const Sprite& other) const {
    return _sheet == other._sheet && _cell == other._cell && (_file == other._file || path() == other.path());
}

const std::string& Sprite::path() const {
    return _sheet ? _sheet->image : file().path;
}

const std::string& Sprite::name() const {
    return _sheet ? _sheet->cells[_cell] : file().stem;
}

const Sprite::File& Sprite::file() const {
    static const File none;
    return _file ? *_file : none;
}

void ReadValue(ContentReader& reader, const ContentNode& node, Sprite& sprite) {
    sprite = {};
    if (node.kind == ContentNode::Kind::Empty) return;

    const std::string_view text = node.text;
    const size_t slash = text.rfind('/');
    const SpriteSheet* sheet = slash == text.npos ? nullptr : reader.content().Find<SpriteSheet>(text.substr(0, slash));
    if (sheet) sprite = sheet->Find(text.substr(slash + 1));
    if (!sprite && reader.content().FindFile(text)) sprite = Sprite{node.text};
    if (!sprite) reader.Expected(node, sheet ? "a cell of " + sheet->name() : "the path of a picture or 'Sheet/cell'");
}

}  // namespace qinglan
