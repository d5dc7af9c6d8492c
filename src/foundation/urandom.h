// The game's one random generator. The launch seeds it from the clock; tests seed it
// to replay a draw.
#pragma once
#include <cstdint>

namespace tindora {

namespace Random {
void seed(std::uint64_t seed);
// A whole number drawn uniformly from lo to hi, both included (lo when hi < lo).
int range(int lo, int hi);
// A number drawn uniformly from [0, 1).
double unit();
}  // namespace Random

}  // namespace tindora
