// Opening an address in the system's web browser.
#pragma once
#include <string>
#include <vector>

namespace platform::browser {

// Hands an http or https address to the desktop's browser (xdg-open); false, with a
// line on standard error, for any other address or when none can be started.
// Headless nothing is started: the address is only recorded.
bool openURL(const std::string& url);

// Every address accepted since the last reset, for tests and the developer tools.
const std::vector<std::string>& openedURLs();
void reset();

}  // namespace platform::browser
