#include "foundation/urandom.h"

#include <random>

#include "foundation/dmodules.h"

namespace tindora {

namespace {
constexpr std::uint64_t kDefaultSeed = 5489;

struct State {
    std::mt19937_64 engine{kDefaultSeed};
};

std::mt19937_64& engine() { return Modules::state<State>().engine; }
}  // namespace

namespace Random {
void seed(std::uint64_t s) { engine().seed(s); }

int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }
}  // namespace Random

}  // namespace tindora
