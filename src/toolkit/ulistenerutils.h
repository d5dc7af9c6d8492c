// The game's buttons act on release. A release handler turns a press followed by
// the end of that touch near where it began into one call of its release callback;
// the variants add a press feedback (the object shrinks while pressed), the stage
// focus of the touch, or both, and one passes the press on to what lies beneath
// (items of scroll boxes, whose drags belong to the box).
//
// Every release handler of the program shares one set of captured touch ids, so
// that a touch taken by one handler is not taken again by a handler beneath it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/touch.h"

namespace tindora::ListenerUtils {

// The release callback's result is ignored; the press and end callbacks' results
// become what the listener answers for that event (true: nothing beneath hears it).
using ReleaseCallback = std::function<void(platform::TouchEvent&)>;
using PhaseCallback = std::function<bool(platform::TouchEvent&)>;

constexpr double kDefaultTolerance = 28;
constexpr double kDefaultFactor = 0.9;
constexpr double kFeedbackMs = 75;

// Adds the touch listener and returns its id; without a release callback nothing is
// added and 0 is returned. Without a press callback the press answers true.
platform::ListenerId addReleaseHandler(const platform::DisplayObjectPtr& object, ReleaseCallback onRelease,
                                       PhaseCallback onPress = {}, PhaseCallback onEnd = {},
                                       double tolerance = kDefaultTolerance);
// With press feedback; without a press callback the press is not claimed. Returns
// the listener's id (0 when nothing was added).
platform::ListenerId addTouchReactiveReleaseHandler(const platform::DisplayObjectPtr& object,
                                                    ReleaseCallback onRelease, double factor = kDefaultFactor,
                                                    PhaseCallback onPress = {}, PhaseCallback onEnd = {},
                                                    double tolerance = kDefaultTolerance);
void addFocusedReleaseHandler(const platform::DisplayObjectPtr& object, ReleaseCallback onRelease);
// The game's standard button.
void addFocusedTouchReactiveReleaseHandler(const platform::DisplayObjectPtr& object,
                                           ReleaseCallback onRelease, double factor = kDefaultFactor);
// The press also reaches the objects beneath, and the first move cancels it.
platform::ListenerId addTouchTransparentFocusedTouchReactiveReleaseHandler(
    const platform::DisplayObjectPtr& object, ReleaseCallback onRelease, double factor = kDefaultFactor);

void removeReleaseHandler(const platform::DisplayObjectPtr& object, platform::ListenerId listener);

// Whether a release handler holds the touch now.
bool isCaptured(std::uint64_t touchId);

}  // namespace tindora::ListenerUtils
