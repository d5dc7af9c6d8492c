// Pulses the alpha of one display object: its position within the pulse sweeps up
// and down between the fractions low and high of a period T, one sweep every T ms,
// and the alpha follows |sin(k * (1 - position / T)^1.3 * pi / 2)|, so the start of
// the band is bright and its end dark. A smooth stop lets the alpha rise until it
// is nearly full and keeps it there; the blinker remembers that alpha and starts
// its next blink from it, so that a pulse taken up again does not flash.
//
// The pulse belongs to the object: blinking an object that already pulses, by this
// blinker or another, replaces its pulse; an object that goes away ends its pulse.
#pragma once
#include <memory>
#include <optional>

#include "platform/display.h"
#include "platform/timer.h"

namespace tindora {

class Blinker {
  public:
    static constexpr double kTickMs = 30;

    // An object's pulse: blinkTime (ms within the period), blinkDirection (+1, -1),
    // endingAnimation (a smooth stop is under way) and its timer.
    struct Pulse {
        double blinkTime = 0;
        int blinkDirection = 1;
        bool endingAnimation = false;
        platform::TimerId blinkAnimation = 0;
    };

    Blinker();

    void blink(const platform::DisplayObjectPtr& object, double T, double k, double low = 0, double high = 1);
    // At once (the alpha back to 1), or smoothly. Nothing when the object does not pulse.
    void stopBlink(const platform::DisplayObjectPtr& object, bool smooth = false);

    // The alpha at which the last smooth stop ended.
    std::optional<double> lastAlpha() const { return *lastAlpha_; }

    // The object's pulse while it has one.
    static std::optional<Pulse> pulseOf(const platform::DisplayObject* object);

    // The alpha at a position of the pulse; a position past the period (after a long
    // stall of the clock) gives 0 rather than no number at all.
    static double alphaAt(double blinkTime, double T, double k);

  private:
    std::shared_ptr<std::optional<double>> lastAlpha_;
};

}  // namespace tindora
