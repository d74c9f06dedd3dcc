/*
 * Gives windowed tests an X session, a started program and checks on what its window shows. The
 * session is created once per suite and shared through a static pointer, while process, window and
 * log path belong to the single test. A test calls start first, since polling and window lookup
 * rely on the process and window it records; teardown then kills whatever still runs.
 */
#include "window_fixture.h"

#include <signal.h>
#include <unistd.h>

namespace testing_support {

XSession* WindowTest::x = nullptr;

void WindowTest::SetUpTestSuite() {
    if (!x) x = new XSession;
}

void WindowTest::TearDownTestSuite() {
    delete x;
    // Null again, so that the next suite's setup creates a session of its own.
    x = nullptr;
}

void WindowTest::SetUp() { ASSERT_TRUE(x && x->ok()) << (x ? x->failure() : "no X session"); }

void WindowTest::TearDown() {
    if (still_running(program)) {
        kill(program.pid, SIGKILL);
        wait_exit(program);
    }
    if (HasFailure() && !log_path.empty()) {
        std::fprintf(stderr, "program output:\n%s\n", read_file(log_path).c_str());
    }
}

// The assertions here leave only this function, so callers check HasFatalFailure before going on.
void WindowTest::start(const std::string& name, const std::string& working_dir) {
    RunOptions options;
    options.working_dir = working_dir;
    options.set_env = program_environment(x->name());
    log_path = std::string(ARTIFACT_DIR) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    program = start_process(std::string(PROGRAM_DIR) + "/" + name, options, log_path);
    ASSERT_GT(program.pid, 0);
    window = x->find_window(program.pid);
    ASSERT_NE(window, 0u) << name << " showed no window; it wrote: " << read_file(log_path);
}

Image WindowTest::wait_for_page(const Image& previous, const std::function<std::string(const Image&)>& check,
                                const std::string& what) {
    const auto deadline = Clock::now() + DEFAULT_DEADLINE;
    Image shot;
    std::string complaint = "the window never changed";
    while (Clock::now() < deadline) {
        shot = x->capture(window);
        // A right-sized capture equal to the previous one takes neither branch, so the earlier
        // complaint stands.
        if (shot.width == page_width && shot.height == page_height && !(shot == previous)) {
            complaint = check(shot);
            if (complaint.empty()) return shot;
        } else if (shot.width != page_width || shot.height != page_height) {
            complaint = "window is " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
            // SDL may replace the window it first mapped (while it settles on
            // a renderer); follow the program to its current one.
            if (shot.width == 0) live_window(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-actual.png");
    if (shot.width > 0) save(shot, name);
    ADD_FAILURE() << what << ": " << complaint << " (last capture: " << ARTIFACT_DIR << "/" << name << ")";
    // The failure is non-fatal: the caller carries on with this last capture, which may be empty.
    return shot;
}

Window WindowTest::live_window(Clock::duration timeout) {
    const Window current = x->find_window(program.pid, timeout);
    // When the lookup finds nothing, the last known window is kept.
    if (current != 0) window = current;
    return window;
}

void WindowTest::save(const Image& image, const std::string& name) {
    write_png(image, std::string(ARTIFACT_DIR) + "/" + name);
}

std::vector<std::string> program_environment(const std::string& display) {
    return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"};
}

// Only exact BLACK counts, not grey edges; x0 = 10 with w = 5 covers columns 10 to 14, and an
// empty box has no ink.
bool ink_in_box(const Image& image, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (image.at(x, y) == BLACK) return true;
    return false;
}

}  // namespace testing_support
