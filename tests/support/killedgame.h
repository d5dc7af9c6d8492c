// A game played in a process of its own up to a point and killed there with
// SIGKILL, as a crash or a force-quit leaves it, for the tests that start the game
// again on what it left; and the first thing they check of it.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/database.h"

namespace tindora {

struct KilledGame {
    std::string report;  // the lines the child wrote before it was killed
    int status = 0;      // how it ended, as waitpid() tells
};

// Runs `playToThePoint` in a child process: it writes two lines of report to the
// descriptor it is given and waits to be killed (it never returns; one that does
// ends the child with 3). The parent reads the two lines, waiting `timeoutMs` at
// the most for each piece, then kills the child and reaps it.
inline KilledGame playAndKill(const std::function<void(int toParent)>& playToThePoint,
                              int timeoutMs = 60000) {
    KilledGame killed;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe to the child";
        return killed;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return killed;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        playToThePoint(pipeEnds[1]);
        ::_exit(3);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    pollfd p{pipeEnds[0], POLLIN, 0};
    while (std::count(killed.report.begin(), killed.report.end(), '\n') < 2 && ::poll(&p, 1, timeoutMs) > 0) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        killed.report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, &killed.status, 0);
    return killed;
}

// The database the killed game left is whole, by SQLite's own check.
inline void expectIntact(platform::Database& db) {
    const auto check = db.query("PRAGMA integrity_check");
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(std::get<std::string>(check[0][0]), "ok");
}

}  // namespace tindora
