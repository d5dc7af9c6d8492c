// The names of the events the online services fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "toolkit/events.h"

namespace tindora::events {}  // namespace tindora::events
