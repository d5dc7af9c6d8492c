// A developer's blinking effect: after two seconds the target's group pulses between
// half and full alpha, faster and faster, and after seven seconds the pulse ends at
// the next moment the group is nearly opaque.
#pragma once
#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/timer.h"

namespace tindora::Effects {

struct Target {
    platform::DisplayObjectPtr group;
    // The start timer, then the pulse's timer.
    platform::TimerId curTimer = 0;
};

constexpr double kStartDelayMs = 2000;
constexpr double kTickMs = 30;
constexpr double kMinimumMs = 7000;

// Calls onEnd with the target when the pulse ends; a group that is gone ends it
// without a call.
void acceleratedBlink(const std::shared_ptr<Target>& target, std::function<void(Target&)> onEnd);

}  // namespace tindora::Effects
