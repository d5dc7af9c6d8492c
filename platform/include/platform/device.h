// What the game asks of the device: its identity, the status bar, a connection
// probe and the vibration.
#pragma once
#include <optional>
#include <string>

namespace platform::device {

// The device's model name ("Desktop" on a computer).
std::string model();
// The platform's name ("Linux" here; phones answer "Android" or "iPhone OS").
std::string platformName();
// "device" (a simulator would answer "simulator").
std::string environment();

// This installation's identifier: 32 random hexadecimal digits made on first use
// and kept in the documents directory (the file "deviceId"), so that it stays the
// same from run to run. Read once per process.
std::string id();

// Tests stand in for another device; nullopt gives the real value back.
void overrideModel(std::optional<std::string> model);
void overridePlatformName(std::optional<std::string> name);
// Forgets the identifier read and the overrides (between tests).
void reset();

// A desktop window has no status bar: kept so that the launch reads as on a phone.
void hideStatusBar();

// Opens a TCP connection to host:port and closes it at once; false when it cannot
// be made within timeoutMs, the name lookup included. The caller waits at most
// that long.
bool canConnect(const std::string& host, int port, int timeoutMs);

// A short buzz of the device. A computer cannot buzz: the call is only counted,
// so that tests can tell that the game asked for one.
void vibrate();
// Vibrations asked for since the clock was last reset.
int vibrations();

}  // namespace platform::device
