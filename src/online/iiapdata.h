// The products of the in-app store: five packs of starmoney and five of caps, what
// each grants, and the product list used while the store's own data is not asked for.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/store.h"

namespace tindora {

namespace IAPData {

// Every product id is this, a full stop and a suffix. No part of it may contain
// "sm" or "coins": the grant tells the kind by those letters.
inline constexpr const char* bundleId = "com.velmarc.tindora";

const std::vector<std::string>& starmoneyProducts();
const std::vector<std::string>& moneyProducts();
// The starmoney ids first.
const std::vector<std::string>& productIds();
const std::map<std::string, long long>& productAmounts();
// One record per product, in the order of productIds.
const std::vector<platform::store::Product>& builtInProducts();

}  // namespace IAPData

}  // namespace tindora
