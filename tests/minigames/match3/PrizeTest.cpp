// The one thing of match-3 that the server hears of: a prize claimed for each Bubble that bursts beside a cleared
// piece, sent by the local player through the real codec.
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "items/PlainItems.h"
#include "items/PlayerInventory.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/match3/Match3Fixture.h"
#include "support/Stage.h"

namespace qinglan::match3test {
namespace {

std::shared_ptr<const Content> PrizeContent() {
    TypeRegistry types = entitytest::CreatureTypes();
    types.Add<Button, ResourceItem>();
    AddMinigameTypes(types);
    return ContentOf(types, boardTemplates + R"(---
name: Yard
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
---
{ name: Pearl, kind: ResourceItem, maxStack: 99 }
---
name: Gamer
base: Hero
PlayerBattleShip: { award_Plinkett: Pearl }
---
)" + entitytest::creatureTemplates);
}

TEST(Match3Prizes, EachBubbleBurstBesideAClearIsClaimedOnceAndOneClearedByALineIsNot) {
    Stage stage{PrizeContent(), "Yard"};
    Player& player = stage.server.Make<Player>("Gamer");
    for (int i = 0; i < 6; ++i) player.inventory->slots.Add({});
    Peer& client = stage.Join(player.object());
    stage.Settle();
    const Item pearl{*stage.server.content().Find<ScriptableItem>("Pearl")};

    // Three yellows across the top: the two bubbles beside them burst, the one beyond them stays.
    GameGrid& grid = client.Make<GameGrid>("Match3Board");
    Lay(grid, {"oYBYP", "ooYRB", "RPRBR", "PBRPB", "RPBRP"});
    grid.SwapPieces(*grid.PieceAt(2, 1), *grid.PieceAt(2, 0));
    stage.Frames(3);  // the claims arrive before the refill could make new matches
    EXPECT_EQ(player.inventory->Count(pearl), 2 * 2);
    grid.object().Destroy();

    // A column piece clears the bubble in its way and bursts the one beside the first cell it clears.
    GameGrid& lined = client.Make<GameGrid>("Match3Board");
    Lay(lined, {"YPYBR", "oooRB", "RPYBR", "PBRPB", "oPBRP"});
    lined.PieceAt(0, 3)->object().Destroy();
    lined.SpawnNewPiece(0, 3, PieceType::ColumnClear).ColorComponent()->SetColor(ColorType::Purple);
    lined.ClearPiece(0, 3);
    stage.Frames(3);
    EXPECT_EQ(player.inventory->Count(pearl), 3 * 2);
}

}  // namespace
}  // namespace qinglan::match3test
