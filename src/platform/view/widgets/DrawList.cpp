/*
 * Reads nine-slice borders from content and turns a frame's glyph runs back into plain text.
 */
#include "platform/view/widgets/DrawList.h"

#include <array>

#include "platform/scene/content/Values.h"

namespace qinglan {

void ReadValue(ContentReader& reader, const ContentNode& node, Borders& borders) {
    // The shape is checked first, so a list of the wrong length is reported and leaves `borders`
    // as it was.
    if (node.kind != ContentNode::Kind::List || node.children.size() != 4) {
        return reader.Expected(node, "[left, top, right, bottom]");
    }
    std::array<float*, 4> sides{&borders.left, &borders.top, &borders.right, &borders.bottom};
    for (size_t i = 0; i < sides.size(); ++i) ReadValue(reader, node.children[i], *sides[i]);
}

std::string DrawList::AllText() const {
    std::string all;
    const DrawGlyphs* last = nullptr;
    for (const DrawCommand& command : _commands) {
        const auto* glyphs = std::get_if<DrawGlyphs>(&command);
        if (!glyphs) continue;
        // Runs of one line follow each other; anything else starts a line of its own.
        const bool sameLine = last && last->origin.y == glyphs->origin.y && last->origin.x < glyphs->origin.x;
        // Runs at (10, 40) and (60, 40) join; one at (10, 60) then starts a new line.
        if (last && !sameLine) all += '\n';
        all += glyphs->text;
        last = glyphs;
    }
    return all;
}

}  // namespace qinglan
