// The names of the events the sprites and effects fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "foundation/events.h"

namespace tindora::events {
// A level-up, announced by the heads-up display; the fireworks celebrate it.
inline constexpr const char* levelUpdate = "levelUpdate";
// A particle effect asked for by another effect: {animation = "explosion", x, y, r, R}.
inline constexpr const char* particles = "particles";
}  // namespace tindora::events
