// The names of the events the pop-ups and the error handler fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "world/events.h"

namespace tindora::events {}  // namespace tindora::events
