// flip_lattice in a real X window, driven with real key presses: each page
// exactly as page_export draws it, the page turns, and the start-up errors.
#include "window_fixture.h"

#include <unistd.h>

#include <cstdlib>

namespace {

using namespace testing_support;

#ifdef SANITIZED_BUILD
// Upper limit for a start that fails for want of a display. A build with sanitizers runs slower
// and is allowed three times as long.
constexpr double PROMPT_SECONDS = 3.0;
#else
constexpr double PROMPT_SECONDS = 1.0;
#endif

std::string first_difference(const Image& shown, const Image& exported) {
    return testing_support::first_difference(shown, "window", exported, "export");
}

// The exported pages are shared and only read by the tests, while each test starts its own
// program. A test hands the last picture it saw to expect_page, so that the wait can tell a new
// page from the one already there.
class FlipLatticeWindow : public WindowTest {
protected:
    // The three exported pages, made once for all the tests here.
    static void SetUpTestSuite() {
        // This static function hides the one of the base class, so the base's preparation has to
        // be called by name.
        WindowTest::SetUpTestSuite();
        char name[] = "/tmp/flip-lattice-pages-XXXXXX";
        // Returning here leaves exported_ok false, which SetUp then reports for each test.
        if (mkdtemp(name) == nullptr) return;
        RunOptions options;
        options.working_dir = PROGRAM_DIR;
        const PlainRun run = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export", {name}, options);
        exported_ok = run.status == 0;
        // Once exported_ok is false, && skips the remaining reads, so a later success cannot cover
        // an earlier failure.
        for (int page = 1; page <= 3; ++page)
            exported_ok = exported_ok && read_png(std::string(name) + "/flip_lattice-" + std::to_string(page) + ".png",
                                                  exported[page - 1]);
        // The pictures are in memory by now, so the directory can go before the first test runs.
        std::system(("rm -rf '" + std::string(name) + "'").c_str());
    }

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(exported_ok) << "page_export did not write the three flip_lattice pages";
    }

    // Pages are numbered from 1 and the array from 0: page 3 is compared with exported[2].
    Image expect_page(const Image& previous, int page) {
        return wait_for_page(
            previous, [page](const Image& shot) { return first_difference(shot, exported[page - 1]); },
            "flip_lattice page " + std::to_string(page) + " against its export");
    }

    static bool exported_ok;
    static Image exported[3];
};

bool FlipLatticeWindow::exported_ok = false;
Image FlipLatticeWindow::exported[3];

TEST_F(FlipLatticeWindow, ThreePagesOneKeyEachEachAsExported) {
    start("flip_lattice");
    Image shown;
    for (int page = 1; page <= 3; ++page) {
        shown = expect_page(shown, page);
        if (HasFailure()) return;
        // The title is set when the window opens.
        if (page == 1) {
            EXPECT_EQ(x->title(live_window()), "flip_lattice");
        }
        // The program has to wait on every page, the last one too, until a key comes.
        ASSERT_TRUE(still_running(program)) << "ended on page " << page;
        x->press_key(live_window());
    }
    EXPECT_EQ(wait_exit(program), 0);
}

TEST_F(FlipLatticeWindow, CloseRequestTurnsThePageAndMouseEventsDoNot) {
    start("flip_lattice");
    Image shown = expect_page({}, 1);
    // A close request counts as a key press: it turns the page and leaves the window open, and
    // only on the last page does it end the program.
    x->request_close(live_window());
    shown = expect_page(shown, 2);
    ASSERT_TRUE(x->window_exists(live_window()));
    x->move_and_click(live_window());
    x->press_key(live_window());  // had the mouse turned page 2, this key would end the program
    shown = expect_page(shown, 3);
    ASSERT_TRUE(still_running(program));
    x->request_close(live_window());
    EXPECT_EQ(wait_exit(program), 0);
}

TEST_F(FlipLatticeWindow, KeysTypedAheadAreQueued) {
    start("flip_lattice");
    expect_page({}, 1);
    // The keys are sent without waiting for pages 2 and 3. If one were lost, the program would
    // still be waiting on a page instead of ending.
    for (int k = 0; k < 3; ++k) x->press_key(live_window());
    EXPECT_EQ(wait_exit(program), 0) << "three keys are the three page turns";
}

TEST_F(FlipLatticeWindow, NamesTheMissingFont) {
    char directory[] = "/tmp/flip-no-font-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    RunOptions options;
    options.working_dir = directory;
    // The display is a working one and the directory is empty, so the font is the only thing the
    // program lacks.
    options.set_env = program_environment(x->name());
    const PlainRun run = run_plain(std::string(PROGRAM_DIR) + "/flip_lattice", options);
    rmdir(directory);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("flip_lattice: cannot open the font file \"times.ttf\" in " + std::string(directory) + ": "),
              std::string::npos)
        << run.err;
}

TEST_F(FlipLatticeWindow, NoDisplayIsReportedAtOnce) {
    // Picks a display number from 9000 to 9899, where no server is expected: process 12345 gives
    // 12345 % 900 = 645 and so ":9645".
    const std::string nobody = "DISPLAY=:" + std::to_string(9000 + getpid() % 900);
    struct Case {
        const char* what;
        std::vector<std::string> set, unset;
        const char* says;
    };
    // set and unset are changes to the program's environment. Naming the X11 driver changes the
    // expected message, since the failure is then reported as one of starting SDL video.
    const Case cases[] = {
        {"no DISPLAY at all", {}, {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, "no display available"},
        {"a DISPLAY nobody serves", {nobody}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, "no display available"},
        {"the X11 driver named, no server",
         {nobody, "SDL_VIDEODRIVER=x11"},
         {"WAYLAND_DISPLAY"},
         "cannot start SDL video"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.working_dir = PROGRAM_DIR;
        options.set_env = c.set;
        options.unset_env = c.unset;
        const PlainRun run = run_plain(std::string(PROGRAM_DIR) + "/flip_lattice", options);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(std::string("flip_lattice: ") + c.says), std::string::npos) << c.what << ": " << run.err;
        // The message alone is not enough: it must come promptly, not after a long wait for a
        // server.
        EXPECT_LT(run.seconds, PROMPT_SECONDS) << c.what;
    }
}

}  // namespace
