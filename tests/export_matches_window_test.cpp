// An exported page is pixel for pixel what the window shows.
#include "window_fixture.h"

#include <cstdlib>

namespace {

using namespace testing_support;

std::string first_difference(const Image& shown, const Image& exported) {
    return testing_support::first_difference(shown, "window", exported, "export");
}

// Every test exports its pages afresh: SetUp runs page_export into a new directory, compare_pages
// walks the program through its pages against those files, and TearDown removes them.
class ExportMatchesWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        char name[] = "/tmp/export-vs-window-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so name has to be a writable array, and
        // directory is taken from it only once the call has succeeded.
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        RunOptions options;
        options.working_dir = PROGRAM_DIR;
        const PlainRun run = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export", {directory}, options);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    void TearDown() override {
        WindowTest::TearDown();
        const std::string command = "rm -rf '" + directory + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // digits is the width of the page number in the file names: page 3 is "hexagon_steps-03.png"
    // with 2 and "octagon_atlas-3.png" with 1.
    void compare_pages(const char* name, int pages, int digits) {
        start(name);
        Image shown;
        for (int page = 1; page <= pages; ++page) {
            std::string number = std::to_string(page);
            if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
            Image exported;
            ASSERT_TRUE(read_png(directory + "/" + name + "-" + number + ".png", exported));
            shown = wait_for_page(shown, [&](const Image& shot) { return first_difference(shot, exported); },
                                  std::string(name) + " page " + number + " against its export");
            // A fatal failure inside a called function ends only that function, so the loop has to
            // stop itself.
            if (HasFailure()) return;
            x->press_key(live_window());
        }
        // The key pressed on the last page must end the program, so pages has to be its true page
        // count.
        EXPECT_EQ(wait_exit(program), 0);
    }

    std::string directory;
};

TEST_F(ExportMatchesWindow, EveryHexagonStepsPage) { compare_pages("hexagon_steps", 14, 2); }

TEST_F(ExportMatchesWindow, EveryOctagonAtlasPage) { compare_pages("octagon_atlas", 3, 1); }

}  // namespace
