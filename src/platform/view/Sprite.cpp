#include "platform/view/Sprite.h"

#include <filesystem>

#include "platform/scene/Content.h"
#include "platform/scene/content/ContentReader.h"
#include "platform/view/SpriteSheet.h"

namespace qinglan {

Sprite::Sprite(std::string path) {
    if (path.empty()) return;
    std::string stem = std::filesystem::path{path}.stem().string();
    _file = std::make_shared<const File>(File{std::move(path), std::move(stem)});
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
