// A picture: a whole image file, or one cell of a SpriteSheet. Content spells it "art/coin.svg" or "Sheet/cell".
#pragma once

#include <string>

namespace qinglan {

class ContentReader;
class SpriteSheet;
struct ContentNode;

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(const std::string& path);
    Sprite(const SpriteSheet& sheet, int cell) : _sheet(&sheet), _cell(cell) {}

    explicit operator bool() const { return _sheet || _file; }
    bool operator==(const Sprite& other) const;

    const std::string& path() const;  // of the image, within the content
    const std::string& name() const;  // the cell's name, or the file's stem

    // None for a whole file.
    const SpriteSheet* sheet() const { return _sheet; }
    int cell() const { return _cell; }

private:
    struct File {
        std::string path;
        std::string stem;
    };

    const File& file() const;

    const File* _file = nullptr;  // one for each path, for as long as the program runs
    const SpriteSheet* _sheet = nullptr;
    int _cell = 0;
};

void ReadValue(ContentReader& reader, const ContentNode& node, Sprite& sprite);

}  // namespace qinglan
