// The game's particle shows: the level-up fireworks, the star explosion that every
// rocket sets off, and a confetti rain that nothing calls yet. Loading the module
// registers its two listeners: "levelUpdate" plays the fireworks (every level-up a
// new show of its own), "particles" with animation "explosion" plays a burst.
#pragma once
#include <optional>

namespace tindora::Particles {

using Arg = std::optional<double>;

// Idempotent.
void load();

// Five rockets, one every 500 ms from 500 ms on, from (x, y) (default the middle of
// the bottom edge) into the upper half of a W x H sky; each lives 350 ms.
void fireworks(Arg x = {}, Arg y = {}, Arg W = {}, Arg H = {}, Arg h = {});
// Twenty stars, ten at a time 50 ms apart, flying from (x, y) (default the centre
// of the screen) to between r (default 40) and R (default 60) away in 700 ms.
void explosion(Arg x = {}, Arg y = {}, Arg r = {}, Arg R = {});
// A hundred squares, one every 10 ms, falling from the top edge for 2 s.
void confetti(Arg x = {}, Arg y = {}, Arg W = {}, Arg H = {}, Arg h = {});

}  // namespace tindora::Particles
