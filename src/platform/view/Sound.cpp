/*
 * Keeps a clip's path in a string that its copies share, and reads clips from content; an empty
 * path leaves the clip null.
 */
#include "platform/view/Sound.h"

#include "platform/scene/Content.h"
#include "platform/scene/content/ContentReader.h"

namespace qinglan {

AudioClip::AudioClip(std::string path) {
    if (!path.empty()) _path = std::make_shared<const std::string>(std::move(path));
}

const std::string& AudioClip::path() const {
    static const std::string none;
    return _path ? *_path : none;
}

void ReadValue(ContentReader& reader, const ContentNode& node, AudioClip& clip) {
    clip = AudioClip{node.text};
    if (node.kind == ContentNode::Kind::Empty) return;
    // The clip is already set, so a path that names no file is reported but still kept.
    if (!reader.content().FindFile(node.text)) reader.Expected(node, "the path of a sound");
}

}  // namespace qinglan
