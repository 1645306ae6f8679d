// The prize wheel as content sets it: the ticket that a spin costs, and the pieces with their prizes and chances.
// The server pays from it and the wheel's window turns it, so it is a component of the rules that the scene places
// and the window reads. The weighted draw and the angles of the pieces live here too, apart from any drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "items/ScriptableItem.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Random;

struct WheelPiece {
    ScriptableItemAndAmount itemSlot;  // the prize
    float Chance = 0;  // relative; 0 never wins while any other piece can
    int32_t Index = 0;  // place in the table
    double _weight = 0;  // the chances summed up to and with this piece

    void Describe(Fields& f);
};

class PickerWheelTable : public Component {
public:
    static constexpr int piecesMin = 2;
    static constexpr int piecesMax = 12;

    const ScriptableItem* pickerItem = nullptr;  // the ticket
    std::vector<WheelPiece> wheelPieces;

    double accumulatedWeight = 0;
    std::vector<int> nonZeroChancesIndices;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Awake() override;
    void OnDestroy() override;

    // The first table placed in the world; none when its scene has none.
    static const PickerWheelTable* singleton(World& world);

    bool Has(int piece) const { return piece >= 0 && piece < static_cast<int>(wheelPieces.size()); }
    // A piece that cannot come up in a draw cannot be claimed either, unless no piece can come up at all.
    bool CanWin(int piece) const;

    // The first piece whose running sum reaches a uniform draw over all chances; 0 when none does.
    int GetRandomPieceIndex(Random& random) const;
    // The draw that a spin stops on: a piece of no chance is traded for one of those that have one.
    int DrawPiece(Random& random) const;

    // In degrees. The whole-number division leaves a gap when the pieces do not divide the circle.
    float pieceAngle() const;
    float halfPieceAngle() const { return pieceAngle() / 2; }
    // Half a piece less a quarter of it on each side, so that the pointer never rests on a divider.
    float halfPieceAngleWithPaddings() const { return halfPieceAngle() - halfPieceAngle() / 4; }
    // Where the disc comes to rest with the piece under the pointer, before the whole turns are added.
    float StopAngle(Random& random, int piece) const;

private:
    void BuildWeights();
};

}  // namespace qinglan
