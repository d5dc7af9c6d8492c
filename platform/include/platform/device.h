// What the game asks of the device: its model name, the status bar and a
// connection probe.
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

}  // namespace platform::device
