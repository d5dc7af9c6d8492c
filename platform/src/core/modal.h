// The engine's own modal layer (the alerts): drawn after the stage, and given every
// touch before the stage while something is open on it.
#pragma once
#include "platform/display.h"
#include "platform/touch.h"

namespace platform::detail {

// The layer to draw above the stage; null while nothing is open.
const Group* modalLayer();
// True when a modal panel is open: it has taken the event, and nothing beneath hears it.
bool modalTakesTouch(const TouchEvent& event);

}  // namespace platform::detail
