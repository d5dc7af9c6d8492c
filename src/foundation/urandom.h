// The game's one random generator. The launch seeds it from the clock; tests seed it
// to replay a draw, or script the next draws outright.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tindora {

namespace Random {
void seed(std::uint64_t seed);
// A whole number drawn uniformly from lo to hi, both included (lo when hi < lo).
int range(int lo, int hi);
// A number drawn uniformly from [0, 1).
double unit();

// For tests: the next draws take these numbers of [0, 1) in order, whatever asks
// for them; unit() returns the number u itself, range(lo, hi) gives
// lo + floor(u * (hi - lo + 1)). Once they are used up the generator draws again.
// A number outside [0, 1) is held just inside it.
void script(std::vector<double> draws);
// Scripted numbers not yet drawn.
std::size_t scriptedLeft();
}  // namespace Random

}  // namespace tindora
