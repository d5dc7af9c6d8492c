// The device's accelerometer, as the game hears it: samples at a settable rate,
// each with a flag for a detected shake. A computer has no such device, so the
// window gives a shake for a key (see the README) and tests inject them; the
// listeners cannot tell the difference.
#pragma once
#include <cstdint>
#include <functional>

namespace platform::accelerometer {

struct AccelerometerEvent {
    double xGravity = 0, yGravity = 0, zGravity = 0;
    bool isShake = false;
    double time = 0;  // getTimer() when it was read
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(const AccelerometerEvent&)>;

// Listeners may add or remove listeners (themselves too) while they are called.
// Every listener is forgotten when the clock is reset.
ListenerId addListener(Listener listener);
void removeListener(ListenerId id);
std::size_t listenerCount();

// Samples a second that the device is asked to read (10 at first).
void setSamplingRate(double perSecond);
double samplingRate();

// Delivers one shake to every listener now.
void injectShake();

}  // namespace platform::accelerometer
