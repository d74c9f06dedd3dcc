// What the windowed programs do when something they need is missing, and
// how they end on a signal.
#include "window_fixture.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace testing_support;

const char* const PROGRAMS[] = {"hexagon_steps", "octagon_atlas", "triangulation_explorer"};

// A program that finds no display ends within a second; sanitizer builds
// start several times slower and get more.
#ifdef SANITIZED_BUILD
constexpr double PROMPT_SECONDS = 3.0;
#else
constexpr double PROMPT_SECONDS = 1.0;
#endif

class WindowedFailures : public WindowTest {};

TEST_F(WindowedFailures, HexagonStepsNamesWhyItCannotUseTheFont) {
    struct Case { const char* what; std::size_t bytes; const char* says; };  // bytes of the real font kept
    const Case cases[] = {
        {"missing", 0, "No such file or directory\n"},
        {"cut to 50 000 bytes", 50000, "it renders no text (a damaged or cut-short font file?)\n"},
        {"cut to 200 000 bytes", 200000, "it renders no text (a damaged or cut-short font file?)\n"},
    };
    for (const Case& c : cases) {
        char directory[] = "/tmp/steps-bad-font-XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        const std::string font = std::string(directory) + "/times.ttf";
        if (c.bytes > 0) {
            std::ofstream(font, std::ios::binary) << read_file(PROGRAM_DIR "/times.ttf").substr(0, c.bytes);
        }
        RunOptions options;
        options.working_dir = directory;
        options.set_env = program_environment(x->name());
        const PlainRun run = run_plain(std::string(PROGRAM_DIR) + "/hexagon_steps", options);
        std::remove(font.c_str());
        rmdir(directory);
        EXPECT_EQ(run.status, 1) << c.what;
        const std::string in = std::string(directory) + ": ";
        EXPECT_EQ(run.err, "hexagon_steps: cannot open the font file \"times.ttf\" in " + in + c.says) << c.what;
    }
}

// A program started with some of its standard descriptors closed must not
// let the X connection take one of them: the font message written to "its"
// standard error would then go into the X stream, and the program hang at
// exit waiting for a reply that never comes.
TEST_F(WindowedFailures, ClosedStandardDescriptorsNeitherHangNorCorruptTheXConnection) {
    char directory[] = "/tmp/steps-closed-fds-XXXXXX";  // no times.ttf here
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::vector<std::vector<int>> closed_sets = {{2}, {1, 2}, {0, 1, 2}, {0}};
    for (const char* name : {"hexagon_steps", "flip_lattice"}) {
        for (const std::vector<int>& closed : closed_sets) {
            std::string which;
            for (int descriptor : closed) which += std::to_string(descriptor) + " ";
            RunOptions options;
            options.working_dir = directory;
            options.set_env = program_environment(x->name());
            options.closed_descriptors = closed;
            options.timeout = std::chrono::seconds(10);
            const PlainRun run = run_plain(std::string(PROGRAM_DIR) + "/" + name, options);
            EXPECT_EQ(run.status, 1) << name << " with descriptors " << which << "closed (-1: still running at 10 s)";
            if (closed == std::vector<int>{0}) {
                EXPECT_NE(run.err.find("cannot open the font file"), std::string::npos) << name << ": " << run.err;
            }
        }
    }
    rmdir(directory);
}

TEST_F(WindowedFailures, NoDisplayIsReportedAtOnce) {
    struct Case { const char* what; std::vector<std::string> set; std::vector<std::string> unset; const char* says; };
    const Case cases[] = {
        {"no DISPLAY at all", {}, {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, "no display available"},
        {"no DISPLAY, no XDG_RUNTIME_DIR", {}, {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"},
         "no display available"},
        {"no DISPLAY, an XDG_RUNTIME_DIR without a compositor", {"XDG_RUNTIME_DIR=/tmp"},
         {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, "no display available"},
        {"a DISPLAY nobody serves", {"DISPLAY=:" + std::to_string(9000 + getpid() % 900)}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
         "no display available"},
        {"the X11 driver named, no server", {"DISPLAY=:" + std::to_string(9000 + getpid() % 900), "SDL_VIDEODRIVER=x11"},
         {"WAYLAND_DISPLAY"}, "cannot start SDL video"},
    };
    for (const char* name : PROGRAMS) {
        for (const Case& c : cases) {
            RunOptions options;
            options.working_dir = PROGRAM_DIR;
            options.set_env = c.set;
            options.unset_env = c.unset;
            const PlainRun run = run_plain(std::string(PROGRAM_DIR) + "/" + name, options);
            EXPECT_EQ(run.status, 1) << name << ", " << c.what;
            // Our one line and nothing else: no library's own complaint before it.
            EXPECT_EQ(run.err.rfind(std::string(name) + ": " + c.says, 0), 0u) << name << ", " << c.what << ": " << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ", " << c.what << ": " << run.err;
            EXPECT_LT(run.seconds, PROMPT_SECONDS) << name << ", " << c.what;
        }
    }
}

// The explorer draws text on every page: without the font it does not start.
TEST_F(WindowedFailures, TriangulationExplorerNeedsTheFont) {
    char directory[] = "/tmp/explorer-no-font-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    RunOptions options;
    options.working_dir = directory;
    options.set_env = program_environment(x->name());
    const PlainRun run = run_plain(std::string(PROGRAM_DIR) + "/triangulation_explorer", options);
    rmdir(directory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("triangulation_explorer: cannot open the font file \"times.ttf\" in ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
    EXPECT_LT(run.seconds, PROMPT_SECONDS);
}

TEST_F(WindowedFailures, SignalsEndAWaitingProgram) {
    for (const char* name : PROGRAMS) {
        for (int signal_number : {SIGTERM, SIGINT}) {
            start(name);
            if (HasFatalFailure()) return;
            // Wait until the first page is up, then signal.
            wait_for_page({}, [](const Image& shot) { return shot.at(10, 10) == WHITE ? "" : "no page yet"; }, name);
            kill(program.pid, signal_number);
            EXPECT_EQ(wait_exit(program, std::chrono::seconds(5)), 128 + signal_number)
                << name << " did not end on signal " << signal_number;
        }
    }
}

}  // namespace
