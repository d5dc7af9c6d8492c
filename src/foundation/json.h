// The game's name for a JSON value. Headers that only name the type include this
// one; the code that reads or builds values includes <nlohmann/json.hpp> as well.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace tindora {

using Json = nlohmann::json;

}  // namespace tindora
