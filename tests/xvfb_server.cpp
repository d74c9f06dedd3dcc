#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {

std::string start_xvfb(const std::string& screen, std::chrono::steady_clock::duration timeout, pid_t& server) {
    using Clock = std::chrono::steady_clock;
    server = -1;
    int ready[2];
    if (pipe(ready) != 0) return "";
    server = fork();
    if (server == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    const auto deadline = Clock::now() + timeout;
    while (server > 0 && Clock::now() < deadline && number.find('\n') == std::string::npos) {
        pollfd p{ready[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[16];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) return "";
    return ":" + number.substr(0, number.find('\n'));
}

// Xvfb can lose a SIGTERM that comes just before it goes back to waiting for
// its clients, and then waits for ever: the signal is sent again until it
// ends, and after a deadline it is killed.
void stop_xvfb(pid_t& server) {
    if (server > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            kill(server, SIGTERM);
            for (int i = 0; i < 20 && !ended; ++i) {
                ended = waitpid(server, nullptr, WNOHANG) == server;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (!ended) {
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
        }
    }
    server = -1;
}

}  // namespace testing_support
