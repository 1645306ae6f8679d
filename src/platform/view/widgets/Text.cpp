/*
 * Holds a text's look and hands it to the layout code, then draws the runs that come back. Paint
 * and PreferredSize keep separate layouts because they ask with different boxes and scales;
 * sharing one would make each undo the other's. Both take the fade out of the settings before
 * asking, while LaidOut lays out afresh with the text's own colour.
 */
#include "platform/view/widgets/Text.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

void Text::Describe(Fields& f) {
    Graphic::Describe(f);
    f.value("text", text);
    f.value("fontSize", fontSize);
    f.value("bold", bold);
    f.value("italic", italic);
    f.value("alignment", alignment);
    f.value("richText", richText);
    f.value("wrap", wrap);
    f.value("singleLine", singleLine);
    f.value("lineSpacing", lineSpacing);
    f.value("hangingIndent", hangingIndent);
    f.value("outline", outline);
}

TextSettings Text::settings(float scale) const {
    // Lengths are scaled; lineSpacing is a ratio to the size and so is not.
    return {.style = {.size = fontSize * scale, .bold = bold, .italic = italic},
            .color = color,
            .alignment = alignment,
            .richText = richText,
            .wrap = wrap,
            .singleLine = singleLine,
            .lineSpacing = lineSpacing,
            .hangingIndent = hangingIndent * scale};
}

void Text::Paint(DrawList& list, const Bounds& box, float scale, Color tint) const {
    if (text.empty()) return;
    const Color shown = color * tint;
    // A fade changes how opaque the runs are, not where they fall: laid out opaque, a fading text keeps its layout.
    TextSettings laid = settings(scale);
    laid.color = {shown.r, shown.g, shown.b, 1};
    const LaidOutText& out = _painted.Of(text, laid, box.size(), FontMetrics::Of(world()));
    for (const LaidOutText::Run& run : out.runs) {
        Color faded = run.color;
        // Puts back the alpha left out of the layout: a run tagged at 0.5 in a text faded to 0.4
        // draws at 0.2, and a 0.5 outline around it at 0.1.
        faded.a *= shown.a;
        Color outlined = outline;
        outlined.a *= faded.a;
        list.Add(DrawGlyphs{run.text, box.min + run.origin, run.style, faded, outlined});
    }
}

Vec2 Text::PreferredSize(float width) const {
    // A size does not depend on the colour: measured in one colour, a fading text keeps its measure.
    TextSettings measured = settings(1);
    measured.color = {};
    // The box height only shifts lines and does not enter the size, so 0 will do.
    return _measured.Of(text, measured, {width, 0}, FontMetrics::Of(world())).size;
}

LaidOutText Text::LaidOut() const {
    const RectTransform* box = rectTransform();
    const float scale = box ? box->scale() : 1;
    const Bounds screen = box ? box->screenRect() : Bounds{};
    return LayOutText(text, settings(scale), screen.size(), FontMetrics::Of(world()));
}

}  // namespace qinglan
