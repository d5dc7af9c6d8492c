// The names of the events the screens and the heads-up display fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "popups/events.h"

namespace tindora::events {
// The home island's window requests; nothing in the game fires them.
inline constexpr const char* showMerchantWindow = "showMerchantWindow";
inline constexpr const char* showSuppliesStoreWindow = "showSuppliesStoreWindow";
}  // namespace tindora::events
