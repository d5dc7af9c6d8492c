/*
 * Serves all draws from one engine in the Modules state, with a queue of scripted numbers ahead of
 * it. range and unit use the engine only when the queue is empty, so scripted draws do not advance
 * it.
 */
#include "foundation/urandom.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "foundation/dmodules.h"

namespace tindora {

namespace {
constexpr std::uint64_t kDefaultSeed = 5489;

struct State {
    std::mt19937_64 engine{kDefaultSeed};
    std::deque<double> script;
};

State& state() { return Modules::state<State>(); }

// The next scripted number, held within [0, 1); none once the script is used up.
bool scripted(double& u) {
    auto& s = state().script;
    if (s.empty()) return false;
    u = std::clamp(s.front(), 0.0, std::nextafter(1.0, 0.0));
    s.pop_front();
    return true;
}
}  // namespace

namespace Random {
// Seeding leaves scripted numbers waiting.
void seed(std::uint64_t s) { state().engine.seed(s); }

int range(int lo, int hi) {
    // This case uses up neither a scripted number nor an engine draw.
    if (hi <= lo) return lo;
    // For 1 to 6, u = 0.5 gives 1 + floor(3.0) = 4; u stays below 1, so hi is not passed.
    if (double u; scripted(u)) return lo + static_cast<int>(std::floor(u * (hi - lo + 1)));
    return std::uniform_int_distribution<int>(lo, hi)(state().engine);
}

double unit() {
    if (double u; scripted(u)) return u;
    return std::uniform_real_distribution<double>(0.0, 1.0)(state().engine);
}

void script(std::vector<double> draws) { state().script.assign(draws.begin(), draws.end()); }

std::size_t scriptedLeft() { return state().script.size(); }
}  // namespace Random

}  // namespace tindora
