// Opening an address in the system's web browser.
#pragma once
#include <string>
#include <vector>

namespace platform::browser {

// Opens an http or https address in the system's browser (a headless run only notes
// it). Any other scheme is refused with one line on standard error: false.
bool openURL(const std::string& url);
// Every address handed to openURL and accepted, oldest first (tests, the developer's tools).
const std::vector<std::string>& openedURLs();
// Forgets them (between tests).
void reset();

}  // namespace platform::browser
