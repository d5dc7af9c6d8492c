// The analytics service: started once with the game's key, then named events.
// Nothing leaves the machine; the events are kept for the developer tools and tests.
#pragma once
#include <string>
#include <vector>

namespace platform::analytics {

void init(const std::string& applicationKey);
bool initialized();
void logEvent(const std::string& name);
const std::vector<std::string>& loggedEvents();
// While on, each event is also printed on standard output ("Analytics: <name>"),
// for the developer.
void setEcho(bool on);
// Forgets the key and the events (between tests).
void reset();

}  // namespace platform::analytics
