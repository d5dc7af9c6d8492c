// The names of the events the screens and the heads-up display fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "popups/events.h"

namespace tindora::events {}  // namespace tindora::events
