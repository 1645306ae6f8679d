/*
 * Prepares the weighted draw and works out where the disc stops. BuildWeights turns the chances
 * into running sums and fills in each piece's Index, so it must run before any draw and again if
 * the chances change. The angles depend only on the number of pieces.
 */
#include "minigames/wheel/PickerWheelTable.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"

namespace qinglan {

void WheelPiece::Describe(Fields& f) {
    f.value("itemSlot", itemSlot);
    f.value("Chance", Chance);
}

void PickerWheelTable::Describe(Fields& f) {
    f.value("pickerItem", pickerItem);
    f.value("wheelPieces", wheelPieces);
}

void PickerWheelTable::OnValidate(Validation& check) {
    const int pieces = static_cast<int>(wheelPieces.size());
    if (pieces < piecesMin || pieces > piecesMax) {
        check.Fail(fmt::format("[ PickerWheelwheel ]  pieces length must be between {} and {}", piecesMin, piecesMax));
    }
    if (!pickerItem) check.Fail("a wheel without pickerItem, expected the ticket that a spin costs");
    for (const WheelPiece& piece : wheelPieces) {
        if (!piece.itemSlot.item) check.Fail("a wheel piece without item, expected the prize's template");
        if (piece.itemSlot.amount < 1) check.Fail("a wheel piece of no amount, expected at least one");
        // A negative chance would make the running sums fall, while the draw relies on their never
        // decreasing.
        if (piece.Chance < 0) check.Fail("a wheel piece of negative chance, expected 0 or more");
    }
}

// The sums are built first, so whoever finds the table through the singleton can draw at once.
void PickerWheelTable::Awake() {
    BuildWeights();
    ClaimSingleton(*this);
}

void PickerWheelTable::OnDestroy() {
    ReleaseSingleton(*this);
}

const PickerWheelTable* PickerWheelTable::singleton(World& world) {
    return world.Singleton<PickerWheelTable>().get();
}

// Starts from zero, so a repeated call does not add up twice. Chances 10, 0 and 30 give the sums
// 10, 10 and 40 and the indices 0 and 2.
void PickerWheelTable::BuildWeights() {
    accumulatedWeight = 0;
    nonZeroChancesIndices.clear();
    for (size_t i = 0; i < wheelPieces.size(); ++i) {
        WheelPiece& piece = wheelPieces[i];
        accumulatedWeight += piece.Chance;
        piece._weight = accumulatedWeight;
        piece.Index = static_cast<int32_t>(i);
        if (piece.Chance > 0) nonZeroChancesIndices.push_back(static_cast<int>(i));
    }
    if (nonZeroChancesIndices.empty()) log().Error("You can't set all pieces chance to zero");
}

bool PickerWheelTable::CanWin(int piece) const {
    return Has(piece) && (wheelPieces[static_cast<size_t>(piece)].Chance > 0 || nonZeroChancesIndices.empty());
}

// With sums 10, 10 and 40, a draw of 25 gives piece 2. A piece of no chance shares the sum before
// it and is passed over, except at the front of the table, where a draw of exactly 0 picks it;
// DrawPiece trades that one away.
int PickerWheelTable::GetRandomPieceIndex(Random& random) const {
    const double r = random.Value() * accumulatedWeight;
    for (const WheelPiece& piece : wheelPieces) {
        if (piece._weight >= r) return piece.Index;
    }
    return 0;
}

int PickerWheelTable::DrawPiece(Random& random) const {
    const int drawn = GetRandomPieceIndex(random);
    if (CanWin(drawn) || nonZeroChancesIndices.empty()) return drawn;
    const int pick = random.Range(0, static_cast<int>(nonZeroChancesIndices.size()));
    return nonZeroChancesIndices[static_cast<size_t>(pick)];
}

float PickerWheelTable::pieceAngle() const {
    const int pieces = std::max(static_cast<int>(wheelPieces.size()), 1);
    // A whole number of degrees each: seven pieces leave a small gap rather than odd angles.
    const int share = 360 / pieces;
    return static_cast<float>(share);
}

// For piece 2 of 8 the centre is -90 and the padded half is 16.875, so the disc rests between
// -106.875 and -73.125 degrees.
float PickerWheelTable::StopAngle(Random& random, int piece) const {
    const float at = -static_cast<float>(piece) * pieceAngle();
    return random.Between(std::fmod(halfPieceAngleWithPaddings() + at, 360.0f),
                          std::fmod(at - halfPieceAngleWithPaddings(), 360.0f));
}

}  // namespace qinglan
