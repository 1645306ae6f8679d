/*
 * Paints the wheel's face from the pieces in PickerWheelTable and the rotation of the object it is
 * on, and keeps nothing between two paints. Angles are counted counterclockwise from the top, and
 * piece i is centred on i times the piece angle plus that rotation; slices, dividers, icons and
 * labels all derive their places from this, so a change to it must be made in each loop. The
 * slices are added to the draw list first, then the dividers, then each piece's icon and label.
 */
#include "minigames/wheel/WheelDisc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "minigames/wheel/PickerWheelTable.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/DrawList.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {
namespace {

// On the screen, Y downward: the direction of an angle counted counterclockwise from straight up.
Vec2 Outward(float degrees) {
    // 0 degrees gives (0, -1), straight up, and 90 gives (-1, 0), to the left. The minus before
    // the sine is what makes angles grow counterclockwise.
    const float radians = Radians(degrees);
    return {-std::sin(radians), -std::cos(radians)};
}

}  // namespace

void WheelDisc::Describe(Fields& f) {
    Graphic::Describe(f);
    f.value("slice", slice);
    f.value("colors", colors);
    f.value("lineColor", lineColor);
    f.value("labelColor", labelColor);
    f.value("labelSize", labelSize);
    f.value("iconSize", iconSize);
    f.value("iconRadius", iconRadius);
    f.value("labelRadius", labelRadius);
}

void WheelDisc::Paint(DrawList& list, const Bounds& box, float scale, Color tint) const {
    const PickerWheelTable* wheel = PickerWheelTable::singleton(world());
    if (!wheel || wheel->wheelPieces.empty()) return;
    const Vec2 center = box.center();
    const float radius = std::min(box.size().x, box.size().y) / 2;
    const Bounds disc = Bounds::Around(center, {radius * 2, radius * 2});
    const float turned = object().localRotation();
    const float piece = wheel->pieceAngle();
    const float half = wheel->halfPieceAngle();
    const size_t pieces = wheel->wheelPieces.size();

    // With a piece of 45 degrees and a half of 22.5, piece 1 on an unturned wheel is rotated to
    // 67.5, and its fill of 0.125 runs clockwise back to 22.5, so that it is centred on 45.
    for (size_t i = 0; i < pieces; ++i) {
        // Stopping here also keeps the remainder below from dividing by zero colours. The
        // dividers, icons and labels are still drawn.
        if (colors.empty() || !slice) break;
        // The fill runs clockwise from its top, so a slice that ends at the piece's far edge covers the piece.
        list.Add(DrawPicture{.sprite = slice,
                             .box = disc,
                             .color = colors[i % colors.size()] * color * tint,
                             .fill = piece / 360,
                             .fillMethod = FillMethod::Radial360,
                             .rotation = static_cast<float>(i) * piece + half + turned});
    }
    for (size_t i = 0; i < pieces; ++i) {
        const Vec2 edge = Outward(static_cast<float>(i) * piece + half + turned);
        list.Add(DrawLine{center, center + edge * radius, lineColor * tint, 2 * scale});
    }
    const TextSettings settings{.style = {.size = labelSize * scale, .bold = true},
                                .color = labelColor * tint,
                                .alignment = TextAnchor::MiddleCenter,
                                .richText = false,
                                .wrap = false,
                                .singleLine = false,
                                .lineSpacing = 1.1f};
    for (size_t i = 0; i < pieces; ++i) {
        const WheelPiece& shown = wheel->wheelPieces[i];
        // A piece without an item keeps its slice and divider.
        if (!shown.itemSlot.item) continue;
        const float angle = static_cast<float>(i) * piece + turned;
        const float side = radius * iconSize;
        if (shown.itemSlot.item->image) {
            list.Add(DrawPicture{.sprite = shown.itemSlot.item->image,
                                 .box = Bounds::Around(center + Outward(angle) * radius * iconRadius, {side, side}),
                                 .color = tint,
                                 .rotation = angle});
        }
        const std::string label = fmt::format("{}\n×{}", shown.itemSlot.item->itemName, shown.itemSlot.amount);
        const Vec2 at = center + Outward(angle) * radius * labelRadius;
        LaidOutText out = LayOutText(label, settings, {0, 0}, FontMetrics::Of(world()));
        // A long name is set smaller, so that it stays within its wedge's width where it is written.
        const float room = 2 * radius * labelRadius * std::sin(piece / 2 * std::numbers::pi_v<float> / 180) * 0.9f;
        // The room is nine tenths of the wedge's chord at the label's distance. With a radius of
        // 200, a labelRadius of 0.42 and a piece of 45 degrees it is about 58, so a label 80 wide
        // at size 14 is laid out again at about 10.
        if (out.size.x > room && out.size.x > 0) {
            TextSettings smaller = settings;
            smaller.style.size = settings.style.size * room / out.size.x;
            out = LayOutText(label, smaller, {0, 0}, FontMetrics::Of(world()));
        }
        for (const LaidOutText::Run& run : out.runs)
            list.Add(DrawGlyphs{run.text, at + run.origin, run.style, run.color});
    }
}

}  // namespace qinglan
