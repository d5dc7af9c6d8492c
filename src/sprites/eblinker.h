// The blinker pulses the alpha of one display object on a 30 ms timer; the
// progress pie makes its next piece pulse with it. A smooth stop lets the alpha
// rise until it passes 0.9 of the top and leaves it there; the blinker remembers
// that alpha and starts its next blink from it.
#pragma once
#include <memory>
#include <optional>

#include "platform/display.h"
#include "platform/timer.h"

namespace tindora {

class Blinker {
  public:
    static constexpr double kTickMs = 30;

    Blinker() = default;
    Blinker(const Blinker&) = delete;
    Blinker& operator=(const Blinker&) = delete;
    // The pulses it started end with it.
    ~Blinker();

    // Period in ms, frequency, and the band of the period the pulse sweeps (0..1).
    void blink(const platform::DisplayObjectPtr& object, double period, double factor, double low = 0,
               double high = 1);
    // At once (alpha 1) or smoothly; nothing for an object that does not blink.
    void stopBlink(const platform::DisplayObjectPtr& object, bool soft = false);
    static bool isBlinking(const platform::DisplayObject* object);

    // An object's pulse while it has one: its position within the period (ms), the
    // way it moves (+1 darker, -1 brighter), whether a smooth stop is under way, and
    // its timer.
    struct Pulse {
        double blinkTime = 0;
        int blinkDirection = 1;
        bool endingAnimation = false;
        platform::TimerId blinkAnimation = 0;
    };
    static std::optional<Pulse> pulseOf(const platform::DisplayObject* object);
    // The alpha at a position of the pulse; a position past the period (after a long
    // stall of the clock) gives 0 rather than no number at all.
    static double alphaAt(double blinkTime, double period, double factor);

    std::optional<double> lastAlpha;
};

}  // namespace tindora
