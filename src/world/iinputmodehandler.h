// What every touch strategy of the islands does: walking, using, and on the home
// island placing, moving and selling. One strategy is current at a time; the
// dispatcher (iactiontouchhandler) hands it the island's touches in subcells.
#pragma once
#include "platform/touch.h"

namespace tindora {

class IsometricLevel;

// The names of the strategies, as the "input" event's actionType carries them.
namespace InputMode {
inline constexpr const char* walk = "walk";
inline constexpr const char* use = "use";
inline constexpr const char* objectMove = "objectMove";
inline constexpr const char* objectSell = "objectSell";
inline constexpr const char* objectBuy = "objectBuy";
}  // namespace InputMode

// A touch on the island: the subcell under it and its phase.
struct SubcellTouch {
    int xSubcell = 0;
    int ySubcell = 0;
    platform::TouchPhase phase = platform::TouchPhase::Began;
};

struct SubcellTap {
    int xSubcell = 0;
    int ySubcell = 0;
};

class InputModeHandler {
  public:
    virtual ~InputModeHandler() = default;
    // When the strategy becomes current, with the island in play (none before the first).
    virtual void init(IsometricLevel* level) { (void)level; }
    // When another strategy, or this one again, is about to become current.
    virtual void clean(IsometricLevel* level) { (void)level; }
    // Every phase of a touch on the island whose listener heard it.
    virtual void handleTouch(IsometricLevel& level, const SubcellTouch& touch) = 0;
    virtual void handleTap(IsometricLevel& level, const SubcellTap& tap) {
        (void)level;
        (void)tap;
    }
};

}  // namespace tindora
