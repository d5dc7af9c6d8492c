// A socket on 127.0.0.1 that the kernel completes connections to and nothing reads:
// the network probe's host for a test that needs the game to find a network.
#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/systemconstants.h"

namespace tindora {

class ProbeHost {
  public:
    ProbeHost() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 64) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~ProbeHost() {
        if (fd_ >= 0) ::close(fd_);
    }
    ProbeHost(const ProbeHost&) = delete;
    ProbeHost& operator=(const ProbeHost&) = delete;

    // 0 when no socket could be opened.
    int port() const { return port_; }

    // Points the game's probe here (on) or at a port on this machine nobody listens on.
    void online(bool on) const {
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = on ? port_ : closedPort();
        SystemConstants::networkProbeTimeoutMs = 300;
    }

  private:
    static int closedPort() {
        ProbeHost gone;
        const int port = gone.port_;
        return port;  // closed as `gone` ends
    }
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace tindora
