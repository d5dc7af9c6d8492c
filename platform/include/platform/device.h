// What the game asks of the device: its model name, the status bar, a
// connection probe and the vibration.
#pragma once
#include <string>

namespace platform::device {

// The device's model name ("Desktop" on a computer).
std::string model();

// A desktop window has no status bar: kept so that the launch reads as on a phone.
void hideStatusBar();

// Opens a TCP connection to host:port and closes it at once; false when it
// cannot be made within timeoutMs of the name lookup. Blocks the caller.
bool canConnect(const std::string& host, int port, int timeoutMs);

// A short buzz of the device. A computer cannot buzz: the call is only counted,
// so that tests can tell that the game asked for one.
void vibrate();
// Vibrations asked for since the clock was last reset.
int vibrations();

}  // namespace platform::device
