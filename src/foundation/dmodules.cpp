#include "foundation/dmodules.h"

#include <vector>

namespace tindora {

namespace Modules {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

std::size_t registeredResets() { return resets().size(); }

void resetAll() {
    // A reset may register again when its module reloads later: run a copy.
    auto list = resets();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}
}  // namespace Modules

}  // namespace tindora
