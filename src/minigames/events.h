// The names of the events the mini-games fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "screens/events.h"

namespace tindora::events {}  // namespace tindora::events
