// The names of the events the tutorials fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "minigames/events.h"

namespace tindora::events {}  // namespace tindora::events
