// Turns the home island's two window requests into window requests of the windows
// cache: "showSuppliesStoreWindow" opens the supplies window, "showMerchantWindow"
// the equipment window. Both windows are kept once built.
#pragma once

namespace tindora::HomeIslandWindowManager {
// Registers the two windows with the cache and listens to the requests. Idempotent.
void load();
}  // namespace tindora::HomeIslandWindowManager
