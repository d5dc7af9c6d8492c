/*
 * Aims taps at the island in play by moving the scene until the wanted point is at the middle of
 * the content. A dig tile is first checked for a path from the controlled character, and without
 * one the scene is not moved.
 */
#include "popupfixture.h"

#include "world/aactor.h"
#include "world/oisometriclevel.h"

namespace tindora {

void PopupTest::tapObjectPoint(GameHarness& game, double x, double y) {
    const auto p = Isometry::getIsometricPointFromObjectPoint(x, y);
    scene->x = platform::display::contentWidth / 2 - p.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - p.y * scene->yScale;
    game.advance(100);
    // Asked of the scene again after the wait, so the tap follows any movement in between.
    const auto at = scene->localToContent(p.x, p.y);
    game.tap(at.x, at.y);
}

bool PopupTest::tapReachableDigTile(GameHarness& game, const Isometry::Cell& cell) {
    const UsableObject* tile = level->getObjectAt(cell.x, cell.y);
    if (!tile || !ActorPaths::toObject(level->pathfindingMap,
                                       {controlledCharacter->objectX, controlledCharacter->objectY}, *tile))
        return false;
    // Cells are two object units wide and count from 1: cell 1 has its centre at 1, cell 3 at 5.
    tapObjectPoint(game, 2 * cell.x - 1, 2 * cell.y - 1);
    return true;
}

}  // namespace tindora
