#include "platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <iostream>
#include <vector>

#include "platform/app.h"
#include "platform/http.h"

extern char** environ;

namespace platform::browser {
namespace {
std::vector<std::string>& opened() {
    static std::vector<std::string> list;
    return list;
}
// Browsers started and not yet reaped; xdg-open ends as soon as it has handed the
// address on.
std::vector<pid_t>& started() {
    static std::vector<pid_t> pids;
    return pids;
}
void reapFinished() {
    std::erase_if(started(), [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}
}  // namespace

bool openURL(const std::string& url) {
    if (!http::acceptsAddress(url)) {
        std::cerr << "Not opened in the browser: " << http::withoutQuery(url)
                  << " is not an http or https address\n";
        return false;
    }
    opened().push_back(url);
    if (isHeadless()) return true;
    // The address is one argument of its own: no shell ever reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::cerr << "No browser could be started (xdg-open)\n";
        return false;
    }
    reapFinished();
    started().push_back(pid);
    return true;
}

const std::vector<std::string>& openedURLs() { return opened(); }
void reset() { opened().clear(); }

}  // namespace platform::browser
