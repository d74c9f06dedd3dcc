// End-to-end fixture for the windowed programs: one Xvfb for the whole test
// program, each program started from the folder that holds times.ttf with
// SDL told to use X11 (so that a missing server fails at once).
#ifndef TESTS_WINDOW_FIXTURE_H
#define TESTS_WINDOW_FIXTURE_H

#include "process_helpers.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>
#include <thread>
#include <string>

namespace testing_support {

struct Point {
    int x, y;
};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the program on the test's X server and waits for its window.
    void start(const std::string& program, const std::string& working_dir = PROGRAM_DIR);

    // Polls the window until it differs from `previous` and `check` returns
    // an empty string; returns that capture. At the deadline the test fails
    // with the last complaint and the last capture is written beside the tests.
    Image wait_for_page(const Image& previous, const std::function<std::string(const Image&)>& check,
                        const std::string& what);

    static void save(const Image& image, const std::string& name);

    // The program's window as it is now (SDL may replace the one it mapped
    // first while it settles on a renderer).
    Window live_window(Clock::duration timeout = std::chrono::seconds(2));

    static XSession* x;
    // The size wait_for_page waits for the window to have.
    int page_width = 800, page_height = 600;
    Process program;
    Window window = 0;
    std::string log_path;
};

// The environment a windowed program under test gets on top of the test's:
// the X server and SDL's X11 driver. Leak checking is off for them when they
// are built with sanitizers: what it finds is held by the system libraries
// that SDL loads and unloads at run time, which cannot be suppressed by name
// once unloaded. Memory errors are still caught.
std::vector<std::string> program_environment(const std::string& display);

// Ink somewhere in the box [x, x + w) x [y, y + h): text was drawn there.
bool ink_in_box(const Image& image, int x, int y, int w, int h);

}  // namespace testing_support

#endif
