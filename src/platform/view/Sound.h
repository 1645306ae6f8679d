// A sound file. Content spells it as its path.
#pragma once

#include <memory>
#include <string>

namespace qinglan {

class ContentReader;
struct ContentNode;

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string path);

    explicit operator bool() const { return _path != nullptr; }
    bool operator==(const AudioClip& other) const { return path() == other.path(); }

    const std::string& path() const;  // within the content

private:
    std::shared_ptr<const std::string> _path;
};

void ReadValue(ContentReader& reader, const ContentNode& node, AudioClip& clip);

}  // namespace qinglan
