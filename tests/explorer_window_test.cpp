// triangulation_explorer in a real X window, driven as a person drives it:
// keys and clicks through XTest, each page read back and compared with the
// page that page_export draws off screen for the same inputs.
#include "window_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace testing_support;

// What a person does, and the same as page_export's script word: a key by
// its X keysym name, or a click at a pixel of the page.
struct Step {
    const char* keysym;  // null for a click
    const char* script_word;
    int x, y;
};

// Each step changes the page: the fixture waits for a change before it
// compares. Clicks: the diagonal (0 3) of the first hexagon, a figure of the
// atlas of six factors (the tenth), the Classes control, and the Help
// control twice, there and back; then a target, a jump to a farthest
// bracketing and a path's first flip, two figures chosen in the lattice of
// five factors, and the families view with a click on an edge of its binary
// tree.
const Step SESSION[] = {
    {"Right", "right", 0, 0},         {"space", "space", 0, 0},       {nullptr, "200,200", 200, 200},
    {"BackSpace", "backspace", 0, 0}, {"Page_Down", "pagedown", 0, 0}, {"KP_Add", "plus", 0, 0},
    {"a", "a", 0, 0},                 {nullptr, "260,170", 260, 170}, {"Left", "left", 0, 0},
    {"l", "l", 0, 0},                 {nullptr, "752,316", 752, 316}, {nullptr, "752,374", 752, 374},
    {nullptr, "752,374", 752, 374},   {"KP_Subtract", "minus", 0, 0}, {"s", "s", 0, 0},
    {"End", "end", 0, 0},             {"t", "t", 0, 0},               {"d", "d", 0, 0},
    {"p", "p", 0, 0},                 {"Right", "right", 0, 0},       {"l", "l", 0, 0},
    {nullptr, "420,560", 420, 560},   {nullptr, "570,235", 570, 235}, {"f", "f", 0, 0},
    {nullptr, "497,70", 497, 70},
};
constexpr int STEPS = sizeof SESSION / sizeof SESSION[0];

std::string session_script() {
    std::string script;
    for (const Step& s : SESSION) script += std::string(s.script_word) + " ";
    return script;
}

// Keys pressed and released as fast as XTest can, as macro tools and remote
// desktops send them: X stamps a release and the next press of the same key
// with the same millisecond.
struct Burst {
    const char* keysyms[32];
    const char* script;
    int presses;
    bool exported_ok;
    Image pages[33];
};

Burst BURSTS[] = {
    {{"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
      "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
      "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right"},
     "right right right right right right right right right right right right right right right "
     "right right right right right right right right right right right right right right right",
     30, false, {}},
    {{"Right", "Right", "Page_Down", "Page_Down", "Page_Down", "Down", "Down", "KP_Add", "KP_Add", "Left", "Left"},
     "right right pagedown pagedown pagedown down down plus plus left left",
     11, false, {}},
};

class ExplorerWindow : public WindowTest {
protected:
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        exported_ok = export_script(session_script(), exported, STEPS + 1);
        typed_ahead_ok = export_script("right down plus end left", typed_ahead, 6);
        held_ok = export_script("right right right right", held, 5);
        stepped_ok = export_script("right", stepped, 2);
        for (Burst& b : BURSTS) b.exported_ok = export_script(b.script, b.pages, b.presses + 1);
    }

    static bool export_script(const std::string& script, Image* pictures, int count, const std::string& size = "") {
        char name[] = "/tmp/explorer-pages-XXXXXX";
        if (mkdtemp(name) == nullptr) return false;
        RunOptions options;
        options.working_dir = PROGRAM_DIR;
        options.set_env = {"LSAN_OPTIONS=detect_leaks=0"};
        std::vector<std::string> arguments = {"--explorer", script, name};
        if (!size.empty()) arguments.insert(arguments.end(), {"--size", size});
        const PlainRun run = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export", arguments, options);
        bool ok = run.status == 0;
        for (int k = 0; k < count && ok; ++k) {
            char file[64];
            std::snprintf(file, sizeof file, "/triangulation_explorer-%03d.png", k);
            ok = read_png(std::string(name) + file, pictures[k]);
        }
        std::system(("rm -rf '" + std::string(name) + "'").c_str());
        return ok;
    }

    Image expect_page(const Image& previous, const Image& expected, const std::string& what) {
        return wait_for_page(
            previous, [&](const Image& shot) { return first_difference(shot, "window", expected, "export"); }, what);
    }

    // Processor time the program has used, in clock ticks.
    long cpu_ticks() {
        std::ifstream stat("/proc/" + std::to_string(program.pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int k = 3; k <= 15 && fields >> field; ++k) {
            if (k == 14) utime = std::atol(field.c_str());
            if (k == 15) stime = std::atol(field.c_str());
        }
        return utime + stime;
    }

    static bool exported_ok, typed_ahead_ok, held_ok, stepped_ok;
    static Image held[5];
    static Image stepped[2];
    static Image exported[STEPS + 1];
    static Image typed_ahead[6];
};

bool ExplorerWindow::exported_ok = false;
bool ExplorerWindow::typed_ahead_ok = false;
bool ExplorerWindow::held_ok = false;
bool ExplorerWindow::stepped_ok = false;
Image ExplorerWindow::held[5];
Image ExplorerWindow::stepped[2];
Image ExplorerWindow::exported[STEPS + 1];
Image ExplorerWindow::typed_ahead[6];

TEST_F(ExplorerWindow, ScriptedSessionOfKeysAndClicksShowsEachPageAsExported) {
    ASSERT_TRUE(exported_ok) << "page_export --explorer did not write the session's pages";
    start("triangulation_explorer");
    Image shown = expect_page({}, exported[0], "the first page");
    EXPECT_EQ(x->title(live_window()), "triangulation_explorer");
    for (int k = 0; k < STEPS; ++k) {
        const Step& s = SESSION[k];
        if (s.keysym != nullptr) {
            ASSERT_TRUE(x->press_named_key(live_window(), s.keysym)) << s.keysym;
        } else {
            x->click_at(live_window(), s.x, s.y);
        }
        shown = expect_page(shown, exported[k + 1], std::string("after ") + s.script_word);
        if (HasFailure()) return;
    }
    ASSERT_TRUE(x->press_named_key(live_window(), "Escape"));
    EXPECT_EQ(wait_exit(program), 0) << "Escape ends it";
}

// The window resized by its border, then full screen (F11) and back: each
// time the page is drawn for the window's size, as page_export draws it at
// that size, and a click lands where that page shows a diagonal.
TEST_F(ExplorerWindow, AResizedOrFullScreenWindowShowsThePageDrawnForItsSize) {
    Image start_page[1], resized[6], full[1];
    ASSERT_TRUE(export_script("", start_page, 1));
    // The click: the centre of the first hexagon at 1000 x 700, on its
    // diagonal (0 3), 235 px from where it is at 800 x 600.
    ASSERT_TRUE(export_script("right right right right 204,274", resized, 6, "1000x700"));
    ASSERT_TRUE(export_script("", full, 1, "1024x768"));  // the test's X screen
    start("triangulation_explorer");
    Image shown = expect_page({}, start_page[0], "the first page");
    x->move_and_resize(live_window(), 1000, 700);
    page_width = 1000, page_height = 700;
    shown = expect_page(shown, resized[0], "after the resize to 1000 x 700");
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(x->press_named_key(live_window(), "Right"));
    x->click_at(live_window(), 204, 274);
    shown = wait_for_page(
        shown, [&](const Image& shot) { return first_difference(shot, "window", resized[5], "export"); },
        "the flip of (0 3) at 1000 x 700");
    ASSERT_TRUE(x->press_named_key(live_window(), "Escape"));
    EXPECT_EQ(wait_exit(program), 0);

    page_width = 800, page_height = 600;
    start("triangulation_explorer");
    shown = expect_page({}, start_page[0], "the first page again");
    ASSERT_TRUE(x->press_named_key(live_window(), "F11"));
    page_width = 1024, page_height = 768;
    // The test's X server has no window manager, which would put the
    // full-screen window in the screen's corner: the test does.
    const auto deadline = Clock::now() + DEFAULT_DEADLINE;
    while (x->capture(live_window()).width != 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    x->move_and_resize(live_window(), 1024, 768);
    shown = expect_page(shown, full[0], "full screen");
    ASSERT_TRUE(x->press_named_key(live_window(), "F11"));
    page_width = 800, page_height = 600;
    expect_page(shown, start_page[0], "back from full screen");
}

// A bracketing typed at the keyboard: a wrong one answered with where it
// goes wrong, the line closed (Escape) and opened again, then a right one
// opened, each key's page as exported.
TEST_F(ExplorerWindow, ABracketingTypedOpensOrSaysWhereItGoesWrong) {
    const std::string wrong = "(ab)c)", right = "((ab)(cd))";
    const int pages = 1 + 2 * 2 + 1 + static_cast<int>(wrong.size() + right.size());
    std::vector<Image> typed(static_cast<std::size_t>(pages));
    ASSERT_TRUE(export_script("type " + wrong + " escape type " + right, typed.data(), pages));
    start("triangulation_explorer");
    Image shown = expect_page({}, typed[0], "the first page");
    int page = 0;
    for (const std::string& text : {wrong, right}) {
        ASSERT_TRUE(x->press_named_key(live_window(), "b"));
        shown = expect_page(shown, typed[static_cast<std::size_t>(++page)], "the line opened");
        for (char c : text) {
            ASSERT_TRUE(x->type_text(live_window(), std::string(1, c))) << c;
            shown = expect_page(shown, typed[static_cast<std::size_t>(++page)], std::string("after ") + c);
        }
        ASSERT_TRUE(x->press_named_key(live_window(), "Return"));
        shown = expect_page(shown, typed[static_cast<std::size_t>(++page)], text + " entered");
        if (HasFailure()) return;
        if (text == wrong) {
            ASSERT_TRUE(x->press_named_key(live_window(), "Escape"));
            shown = expect_page(shown, typed[static_cast<std::size_t>(++page)], "the line closed");
        }
    }
    EXPECT_EQ(page, pages - 1);
}

TEST_F(ExplorerWindow, KeysTypedAheadAreAllTakenInOrder) {
    ASSERT_TRUE(typed_ahead_ok);
    start("triangulation_explorer");
    expect_page({}, typed_ahead[0], "the first page");
    // Five different keys (a burst of one key is KeysInAFastBurstAreEachTakenOnce's).
    // The size before End and the step after it show that the order is kept.
    for (const char* k : {"Right", "Down", "KP_Add", "End", "Left"}) ASSERT_TRUE(x->press_named_key(live_window(), k)) << k;
    expect_page(typed_ahead[0], typed_ahead[5], "after five keys typed ahead");
}

TEST_F(ExplorerWindow, AHeldKeyRepeats) {
    ASSERT_TRUE(held_ok);
    start("triangulation_explorer");
    Image shown = expect_page({}, held[0], "the first page");
    ASSERT_TRUE(x->set_named_key(live_window(), "Right", true));
    shown = expect_page(shown, held[1], "the press itself");
    // Then the repeats, however many have come by the time the window is read.
    shown = wait_for_page(
        shown,
        [](const Image& shot) {
            for (int k = 2; k <= 4; ++k)
                if (first_difference(shot, "window", held[k], "export").empty()) return std::string();
            return std::string("not step 2, 3 or 4 of the first bracketing");
        },
        "the key held down");
    ASSERT_TRUE(x->set_named_key(live_window(), "Right", false));
}

// The vertex of the first heptagon where its three diagonals meet: a click
// on it, or a few pixels inside it, names none of them, and the step after
// shows the page unflipped.
TEST_F(ExplorerWindow, AClickOnAVertexFlipsNothing) {
    ASSERT_TRUE(stepped_ok);
    start("triangulation_explorer");
    const Image shown = expect_page({}, stepped[0], "the first page");
    for (const Point& p : {Point{228, 145}, Point{226, 149}}) x->click_at(live_window(), p.x, p.y);
    ASSERT_TRUE(x->press_named_key(live_window(), "Right"));
    expect_page(shown, stepped[1], "the clicks on a vertex, then Right");
}

// Each press of a burst is one step, in order, none lost.
TEST_F(ExplorerWindow, KeysInAFastBurstAreEachTakenOnce) {
    for (const Burst& b : BURSTS) {
        ASSERT_TRUE(b.exported_ok) << b.script;
        start("triangulation_explorer");
        expect_page({}, b.pages[0], "the first page");
        for (int k = 0; k < b.presses; ++k) ASSERT_TRUE(x->press_named_key(live_window(), b.keysyms[k])) << b.keysyms[k];
        expect_page(b.pages[0], b.pages[b.presses], std::string("after the burst ") + b.script);
        x->request_close(live_window());
        EXPECT_EQ(wait_exit(program), 0);
        if (HasFailure()) return;
    }
}

// Two keys pressed and released in quick succession: the page they give
// stays, with no key held, for well over the half second after which a held
// key would repeat.
TEST_F(ExplorerWindow, AKeyReleasedAtOnceDoesNotRepeat) {
    ASSERT_TRUE(typed_ahead_ok);
    start("triangulation_explorer");
    expect_page({}, typed_ahead[0], "the first page");
    ASSERT_TRUE(x->press_named_key(live_window(), "Right"));
    ASSERT_TRUE(x->press_named_key(live_window(), "Down"));
    const Image shown = expect_page(typed_ahead[0], typed_ahead[2], "after Right and Down");
    const auto until = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < until) {
        const Image now = x->capture(live_window());
        const std::string difference = first_difference(now, "window", shown, "the page after Right and Down");
        if (!difference.empty()) {
            save(now, "AKeyReleasedAtOnceDoesNotRepeat-actual");
            FAIL() << "the page moved on by itself: " << difference;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST_F(ExplorerWindow, WaitsForInputWithoutUsingTheProcessor) {
    ASSERT_TRUE(exported_ok);
    start("triangulation_explorer");
    expect_page({}, exported[0], "the first page");
    const long before = cpu_ticks();
    // A second of nothing to do; any polling loop would use a good part of it.
    const auto until = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long used = cpu_ticks() - before;
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    // SDL's own wait wakes every 10 ms to look for events, which costs a few
    // ticks a second under the sanitizers or on a loaded machine; a busy loop
    // costs nearly all of them.
    EXPECT_LE(used, ticks_per_second / 10) << "used " << used << " ticks of " << ticks_per_second << " in an idle second";
    x->request_close(live_window());
    EXPECT_EQ(wait_exit(program), 0) << "closing the window ends it";
}

}  // namespace
