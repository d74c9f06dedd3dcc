// The windows when the user, or the system, does them harm: hidden and
// shown again, covered, killed, on a screen too small, with the X server
// gone.
#include "window_fixture.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace testing_support;

// Each name serves as the executable's file name, the expected window title and the prefix of its
// error message.
const char* const PROGRAMS[] = {"hexagon_steps", "octagon_atlas"};

#ifdef SANITIZED_BUILD
// How long a program may take to end once its window or X server is lost; sanitized builds get
// three times as long.
constexpr auto PROMPT = std::chrono::seconds(3);
#else
constexpr auto PROMPT = std::chrono::seconds(1);
#endif

// Every page of both programs fills a first triangle red.
std::string a_page_is_up(const Image& shot) {
    // Returns an empty string for success, as wait_for_page() expects of its check. One pixel of
    // exactly that colour is enough, and a capture without pixels counts as no page yet.
    for (const Rgb& c : shot.pixels)
        if (c == FILLS[1]) return "";
    return "no page yet";
}

class WindowResilience : public WindowTest {
protected:
    // Waits until the capture is `page` again, at most `timeout`.
    bool shows_again(const Image& page, Clock::duration timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            // The window is looked up again on each round because it may have been replaced. The
            // short lookup limit keeps one missing window from using up the whole timeout.
            if (x->capture(live_window(std::chrono::milliseconds(100))) == page) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_F(WindowResilience, AWindowHiddenOrCoveredShowsItsPageAgainAndStillWaits) {
    struct Harm { const char* what; void (XSession::*done)(Window); };
    const Harm harms[] = {{"hidden and shown again", &XSession::hide_and_show},
                          {"covered and uncovered", &XSession::cover_and_uncover}};
    for (const Harm& harm : harms) {
        // Each harm needs a fresh program, because the three keys below end the one before.
        start("octagon_atlas");
        if (HasFatalFailure()) return;
        const Image page = wait_for_page({}, a_page_is_up, "page 1");
        (x->*harm.done)(live_window());
        EXPECT_TRUE(shows_again(page, std::chrono::seconds(5))) << harm.what << ": the page did not come back";
        ASSERT_TRUE(still_running(program));
        // The expose ended no wait: three keys still take the three pages.
        for (int key = 0; key < 3; ++key) {
            EXPECT_TRUE(still_running(program)) << harm.what << ": ended after " << key << " keys";
            x->press_key(live_window());
            // Only the first key is followed by a wait for a changed page. Had the expose used up
            // a wait, the program would end after two keys, and the check before the third would
            // report it.
            if (key == 0) wait_for_page(page, a_page_is_up, "page 2");
        }
        EXPECT_EQ(wait_exit(program), 0) << harm.what;
    }
    // This program is left on its first page; TearDown() kills it.
    start("hexagon_steps");
    const Image page = wait_for_page({}, a_page_is_up, "page 1");
    x->cover_and_uncover(live_window());
    EXPECT_TRUE(shows_again(page, std::chrono::seconds(5))) << "hexagon_steps: the page did not come back";
}

// Times the process's threads went to sleep so far, from /proc: each sleep
// ends in a wake-up. (Being put off the processor while running, which a
// loaded machine does more, is not counted.)
long sleeps(pid_t pid) {
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

// A window left alone sleeps until there is input, both in the page wait and
// in the explorer's: SDL's own wait, which looks every 10 ms, woke it about
// a hundred times a second. The seconds measured are intervals, not waits
// for something to happen: on a loaded machine the program may still be
// taking the window's first events when its page shows, so of up to five
// seconds one must be quiet; a program that looks every 10 ms has none.
TEST_F(WindowResilience, AnIdleWindowSleeps) {
    for (const char* name : {"hexagon_steps", "triangulation_explorer"}) {
        start(name);
        if (HasFatalFailure()) return;
        wait_for_page({}, [](const Image& shot) { return ink_in_box(shot, 0, 0, shot.width, shot.height) ? "" : "blank"; },
                      "the first page");
        long fewest = -1;
        for (int second = 0; second < 5 && (fewest < 0 || fewest > 5); ++second) {
            const long before = sleeps(program.pid);
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long woken = sleeps(program.pid) - before;
            if (fewest < 0 || woken < fewest) fewest = woken;
        }
        EXPECT_LE(fewest, 5) << name << " woke " << fewest << " times in its quietest second, idle";
        ASSERT_TRUE(still_running(program)) << name;
        // Ctrl-C reaches a sleeping program: SDL turns it into a close.
        kill(program.pid, SIGINT);
        EXPECT_NE(wait_exit(program), -1) << name << " did not end at SIGINT from its sleep";
    }
}

TEST_F(WindowResilience, TheWindowIsTitledWithTheProgramsName) {
    for (const char* name : PROGRAMS) {
        start(name);
        if (HasFatalFailure()) return;
        wait_for_page({}, a_page_is_up, "page 1");
        EXPECT_EQ(x->title(live_window()), name);
        int left = -1, top = -1;
        ASSERT_TRUE(x->position(live_window(), left, top));
        // On a screen of 1024 x 768 this gives 112 from the left and, below, 84 from the top.
        EXPECT_EQ(left, (1024 - 800) / 2) << name << " is centred on a screen it fits";
        EXPECT_EQ(top, (768 - 600) / 2) << name;
        // The program must be ended before the next start() overwrites `program`, as TearDown()
        // knows only the last one.
        kill(program.pid, SIGTERM);
        wait_exit(program);
    }
}

// A session of its own: the test ends its X server or uses a small screen.
struct OwnSession {
    explicit OwnSession(const std::string& screen = "1024x768x24") : x(screen) {}
    // No fixture stands behind this process: the test that starts it has to end it and wait for
    // it.
    Process start(const char* name, const std::string& log) {
        RunOptions options;
        options.working_dir = PROGRAM_DIR;
        options.set_env = program_environment(x.name());
        return start_process(std::string(PROGRAM_DIR) + "/" + name, options, log);
    }
    XSession x;
};

std::string log_for(const char* name, const char* what) {
    return std::string(ARTIFACT_DIR) + "/" + name + "-" + what + ".log";
}

TEST(WindowOnASmallScreen, KeepsItsTopLeftCornerOnTheScreen) {
    // The 800 x 600 window is larger than this screen, so plain centring would put its corner at
    // (-80, -60). The checks below demand that neither coordinate is negative.
    OwnSession session("640x480x24");
    ASSERT_TRUE(session.x.ok()) << session.x.failure();
    for (const char* name : PROGRAMS) {
        const std::string log = log_for(name, "small-screen");
        Process program = session.start(name, log);
        // SDL may replace the window it maps first; read the one it keeps.
        int left = -1, top = -1;
        std::string title;
        const auto deadline = Clock::now() + DEFAULT_DEADLINE;
        do {
            const Window window = session.x.find_window(program.pid);
            // A window that vanishes between the lookup and the position query leaves the title
            // empty, which sends the loop round again until the deadline.
            title = session.x.position(window, left, top) ? session.x.title(window) : "";
        } while (title.empty() && Clock::now() < deadline);
        EXPECT_EQ(title, name) << read_file(log);
        EXPECT_GE(left, 0) << name;
        EXPECT_GE(top, 0) << name;
        // Still starting, maybe: a signal then ends it all the same.
        kill(program.pid, SIGTERM);
        // SIGTERM is 15, so the expected status is 143.
        EXPECT_EQ(wait_exit(program, std::chrono::seconds(5)), 128 + SIGTERM) << name;
    }
}

TEST(WindowLosingTheXServer, EndsAtOnceWithAMessage) {
    struct Loss { const char* what; bool whole_server; };
    for (const Loss loss : {Loss{"window killed", false}, Loss{"X server ended", true}}) {
        for (const char* name : PROGRAMS) {
            // Each combination gets its own server, since one of the losses ends it; a shared one
            // would be gone for the next program.
            OwnSession session;
            ASSERT_TRUE(session.x.ok()) << session.x.failure();
            const std::string log = log_for(name, loss.whole_server ? "server-ended" : "window-killed");
            Process program = session.start(name, log);
            const Window window = session.x.find_window(program.pid);
            ASSERT_NE(window, 0u) << read_file(log);
            // Wait for the first page, so that the program sits in its wait.
            const auto deadline = Clock::now() + DEFAULT_DEADLINE;
            // a_page_is_up() returns an empty string once the page is there, so the loop runs
            // while its answer is not empty.
            while (!a_page_is_up(session.x.capture(session.x.find_window(program.pid))).empty() &&
                   Clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (loss.whole_server) {
                session.x.stop_server();
            } else {
                // The window is looked up afresh, as the one found at the start may have been
                // replaced since.
                session.x.kill_client(session.x.find_window(program.pid));
            }
            const int status = wait_exit(program, PROMPT);
            const std::string said = read_file(log);
            EXPECT_EQ(status, 1) << name << ", " << loss.what << ": " << said;
            EXPECT_NE(said.find(std::string(name) + ": lost the connection to the X server\n"), std::string::npos)
                << name << ", " << loss.what << ": " << said;
            // Xlib's default I/O error handler prints a line starting with "XIO" and exits with
            // status 1 too, so the status alone could not tell it from the program's own handling.
            EXPECT_EQ(said.find("XIO"), std::string::npos) << "Xlib's own handler ran: " << said;
        }
    }
}

}  // namespace
