// An Xvfb server of our own, on a display number that Xvfb picks itself, so
// that any number of them can run side by side. Used by the tests and by the
// window benchmark.
#ifndef TESTS_XVFB_SERVER_H
#define TESTS_XVFB_SERVER_H

#include <sys/types.h>

#include <chrono>
#include <string>

namespace testing_support {

// Starts Xvfb with one screen of `screen` ("WIDTHxHEIGHTxDEPTH") and waits,
// up to `timeout`, until it accepts connections. Returns its display name
// (":N") and sets `server` to its process; "" when it did not start (a
// started process is then in `server` all the same, for stop_xvfb).
std::string start_xvfb(const std::string& screen, std::chrono::steady_clock::duration timeout, pid_t& server);

// Ends the server that start_xvfb started, if any, and sets `server` to -1.
void stop_xvfb(pid_t& server);

}  // namespace testing_support

#endif
