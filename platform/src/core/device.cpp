#include "platform/device.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/timer.h"

namespace platform::device {
namespace {
// One non-blocking connect, waited for at most `timeoutMs`.
bool connectOne(const addrinfo& ai, int timeoutMs) {
    int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}

int& vibrationCount() {
    static int count = 0;
    static const bool hooked = [] {
        clock::addEngineHooks({.reset = [] { vibrationCount() = 0; }});
        return true;
    }();
    (void)hooked;
    return count;
}
}  // namespace

void vibrate() { ++vibrationCount(); }

int vibrations() { return vibrationCount(); }

std::string model() { return "Desktop"; }

void hideStatusBar() {}

bool canConnect(const std::string& host, int port, int timeoutMs) {
    if (host.empty() || port <= 0 || port > 65535) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ok = false;
    for (addrinfo* ai = found; ai && !ok; ai = ai->ai_next) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        ok = connectOne(*ai, static_cast<int>(left.count()));
    }
    ::freeaddrinfo(found);
    return ok;
}

}  // namespace platform::device
