#include "platform/browser.h"

#include <iostream>

#include "platform/app.h"

namespace platform {
namespace detail {
// The window's side (sdl/browser.cpp).
bool openInSystemBrowser(const std::string& url);
}  // namespace detail

namespace browser {
namespace {
std::vector<std::string>& opened() {
    static std::vector<std::string> urls;
    return urls;
}

bool webAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
}  // namespace

bool openURL(const std::string& url) {
    // A browser also opens files and other programs' schemes: only web pages go out.
    if (!webAddress(url)) {
        std::cerr << "Not opened: \"" << url << "\" is not an http or https address\n";
        return false;
    }
    opened().push_back(url);
    if (isHeadless()) return true;
    return detail::openInSystemBrowser(url);
}

const std::vector<std::string>& openedURLs() { return opened(); }

void reset() { opened().clear(); }

}  // namespace browser
}  // namespace platform
