// A dig spot: every free land cell of an island can be dug once with the shovel.
// It has no picture of its own, never blocks walking and is never stored in a map
// file: its state is the cell's entry in the island's tile-use status. Its empty
// group is the anchor of the selection marker, the use panel and the avatar's
// facing.
#pragma once
#include <memory>

#include "world/osceneobject.h"

namespace tindora {

class DiggableTile : public UsableObject {
  public:
    // Adds its group to the notifier layer and draws its tint when made used.
    DiggableTile(int x, int y, UsableObjectInfo::Status status,
                 const std::shared_ptr<platform::Group>& notifierGroup);
    static std::shared_ptr<DiggableTile> create(int x, int y, UsableObjectInfo::Status status,
                                                const std::shared_ptr<platform::Group>& notifierGroup);

    // Digs the cell: the loot, then the cell is recorded as used. No delay.
    void use(double delayMs = 0) override;
    void initUsed(IsometricLevel* level = nullptr) override;
    void finishUse() override;
    void setSelectedForUsage(bool selected) override;
    void highlightCell(const platform::Color& color) override;
    void highlightObject(const platform::Color& color) override;
    void removeHighlight() override;
    void updateObjectStatusNotifier() override;

    int cellX() const { return (static_cast<int>(x) + 1) / 2; }
    int cellY() const { return (static_cast<int>(y) + 1) / 2; }

    std::shared_ptr<IsometricTile> tint;       // the grey fill, once used
    std::shared_ptr<IsometricTile> highlight;  // a coloured fill, on the first highlight
};

}  // namespace tindora
