// The device's shake and buzz on a computer: shakes injected as the window's key
// gives them, to every listener at the moment, and vibrations counted.
#include "platform/device.h"

#include <gtest/gtest.h>

#include "platform/accelerometer.h"
#include "platform/timer.h"

namespace accelerometer = platform::accelerometer;

// Drives the accelerometer and vibration modules without hardware: shakes are injected and logged
// by listeners, and vibrations are read back as a count. Listeners, sampling rate and count are
// shared by the process and cleared by clock::reset, so each test starts with one.
TEST(Accelerometer, AShakeReachesTheListenersOfItsMomentAndAResetForgetsThem) {
    platform::clock::reset();
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference and reads the id assigned
    // further down.
    accelerometer::ListenerId second = 0;
    const auto first = accelerometer::addListener([&](const accelerometer::AccelerometerEvent& e) {
        EXPECT_TRUE(e.isShake);
        heard.push_back("first");
        accelerometer::removeListener(second);  // gone before its turn
    });
    second = accelerometer::addListener(
        [&](const accelerometer::AccelerometerEvent&) { heard.push_back("second"); });
    accelerometer::injectShake();
    // A listener removed while a shake is being delivered no longer hears that same shake.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    accelerometer::removeListener(first);
    accelerometer::injectShake();
    EXPECT_EQ(heard.size(), 1u);

    accelerometer::addListener([&](const accelerometer::AccelerometerEvent&) { heard.push_back("third"); });
    // Differs from the default of 10, so the reset below has something to restore.
    accelerometer::setSamplingRate(100);
    EXPECT_EQ(accelerometer::samplingRate(), 100);
    platform::clock::reset();
    EXPECT_EQ(accelerometer::listenerCount(), 0u);
    EXPECT_EQ(accelerometer::samplingRate(), 10);
}

TEST(Vibration, IsCountedUntilTheClockIsReset) {
    platform::clock::reset();
    EXPECT_EQ(platform::device::vibrations(), 0);
    platform::device::vibrate();
    platform::device::vibrate();
    EXPECT_EQ(platform::device::vibrations(), 2);
    platform::clock::reset();
    EXPECT_EQ(platform::device::vibrations(), 0);
}
