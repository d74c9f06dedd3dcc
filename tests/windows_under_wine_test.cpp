// The Windows build (scripts/windows.sh) under Wine on the tests' own X
// server: every page against the Linux export, the console transcript against
// Linux's with Windows line ends, and the start-up failure a Windows user sees.
#include "window_fixture.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Wine's own messages cut to the one that names a DLL it cannot load. The
// prefix is each test's own (see WindowsUnderWine::SetUp).
const std::vector<std::string> WINE_ENVIRONMENT = {"WINEDEBUG=-all,err+module", "WINEDLLOVERRIDES=mscoree,mshtml="};

// A prefix of a test's own, cloned from the one this run prepared (see
// wine_prefix.sh): it has a Wine server and a Windows desktop of its own,
// so the tests can run side by side; on one desktop two windows take the
// foreground from each other and key presses go astray. The programs never
// write Wine's own binaries, the large files, which are therefore hard links
// (a prefix is some 700 MB); the registry and everything small is copied.
// The registry must be copied whatever its size (system.reg is over a
// megabyte): the Wine server rewrites it in place, and through a link it
// would rewrite the cache's and every other test's while they read it.
bool clone_prefix(const fs::path& from, const fs::path& to, std::string& failure) {
    constexpr std::uintmax_t LINKED_FROM = 64 * 1024;
    std::error_code error;
    fs::create_directory(to, error);
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = to / it->path().lexically_relative(from);
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (fs::is_symlink(status)) {
            fs::copy_symlink(it->path(), target, error);  // dosdevices: drive letters, one of them "/"
        } else if (fs::is_directory(status)) {
            fs::create_directory(target, error);
        } else if (it->path().extension() != ".reg" && it->file_size(error) >= LINKED_FROM && !error) {
            fs::create_hard_link(it->path(), target, error);
        } else if (!error) {
            fs::copy_file(it->path(), target, error);
        }
    }
    if (error) failure = "cannot clone the Wine prefix " + from.string() + " into " + to.string() + ": " + error.message();
    return !error;
}

std::string make_temporary_directory(const char* what) {
    std::string pattern = std::string("/tmp/") + what + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

// A copy of the Windows folder for one test: a windowed program writes
// stdout.txt and stderr.txt beside it, and some tests spoil the font.
std::string copy_of_windows_folder() {
    const std::string folder = make_temporary_directory("windows-dist");
    if (folder.empty()) return "";
    std::error_code error;
    fs::copy(WINDOWS_DIST, folder, fs::copy_options::recursive, error);
    return error ? "" : folder;
}

std::string with_windows_line_ends(const std::string& text) {
    std::string converted;
    for (char c : text) {
        if (c == '\n') converted.push_back('\r');
        converted.push_back(c);
    }
    return converted;
}

std::string first_difference(const Image& shown, const Image& expected) {
    return testing_support::first_difference(shown, "Windows", expected, "Linux");
}

struct PageSet {
    const char* program;
    int pages;
    int digits;  // of the page number in the exported file's name
};
constexpr PageSet HEXAGON_STEPS{"hexagon_steps", 14, 2};
constexpr PageSet OCTAGON_ATLAS{"octagon_atlas", 3, 1};
constexpr PageSet FLIP_LATTICE{"flip_lattice", 3, 1};
// In the order page_export writes them.
constexpr PageSet EXPORTED_SETS[] = {HEXAGON_STEPS, OCTAGON_ATLAS, FLIP_LATTICE};

bool is_partial(const std::string& name) { return name.find(".partial-") != std::string::npos; }

std::set<std::string> files_in(const std::string& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

std::string page_file(const PageSet& set, int page) {
    std::string number = std::to_string(page);
    number.insert(0, static_cast<std::size_t>(set.digits) - number.size(), '0');
    return std::string(set.program) + "-" + number + ".png";
}

class WindowsUnderWine : public WindowTest {
protected:
    // The prefix's server outlives its last program by a few seconds, and
    // with it the Windows desktop on this test's X server: ended with the test.
    static void end_wineserver() {
        const int ended = std::system("timeout 30 wineserver -k 2>/dev/null; timeout 30 wineserver -w 2>/dev/null");
        (void)ended;  // no server to end is the usual case
    }

    // The Linux pictures of every page, made once per test program.
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        for (const std::string& pair : WINE_ENVIRONMENT) putenv(strdup(pair.c_str()));
        linux_pages = make_temporary_directory("linux-pages");
        RunOptions options;
        options.working_dir = PROGRAM_DIR;
        linux_export = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export", {linux_pages}, options);
    }
    static void TearDownTestSuite() {
        fs::remove_all(linux_pages);
        WindowTest::TearDownTestSuite();
    }

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(linux_export.status, 0) << "the Linux export failed: " << linux_export.err;
        std::string pattern = WINE_PREFIX "-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a folder beside " WINE_PREFIX;
        prefix = pattern;
        std::string failure;
        ASSERT_TRUE(clone_prefix(WINE_PREFIX, prefix, failure)) << failure;
        // For Wine started by a shell too (the console test).
        setenv("WINEPREFIX", prefix.c_str(), 1);
        folder = copy_of_windows_folder();
        ASSERT_FALSE(folder.empty()) << "cannot copy " << WINDOWS_DIST;
    }
    void TearDown() override {
        WindowTest::TearDown();
        if (!prefix.empty()) {
            end_wineserver();
            fs::remove_all(prefix);
        }
        if (folder.empty()) return;
        if (!HasFailure()) fs::remove_all(folder);
        else std::fprintf(stderr, "the program's folder is kept: %s\n", folder.c_str());
    }

    RunOptions wine_options() const {
        RunOptions options;
        options.working_dir = folder;
        // SDL for Windows picks its own video driver; it has no X11 driver to name.
        options.set_env = WINE_ENVIRONMENT;
        options.set_env.push_back("WINEPREFIX=" + prefix);
        options.set_env.push_back("DISPLAY=" + x->name());
        options.unset_env = {"SDL_VIDEODRIVER"};
        options.timeout = std::chrono::seconds(60);
        return options;
    }

    // Starts `program`.exe from the test's folder, under Wine, and waits for
    // its first window.
    void start_under_wine(const std::string& name) {
        log_path = std::string(ARTIFACT_DIR) + "/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        program = start_process(WINE64, wine_options(), log_path, {folder + "/" + name + ".exe"});
        ASSERT_GT(program.pid, 0);
        window = x->find_window(program.pid, std::chrono::seconds(60));
        ASSERT_NE(window, 0u) << name << ".exe showed no window; Wine wrote: " << read_file(log_path);
        // Wine drops a key that comes before it has taken in the focus: give
        // it while the first page is still being looked for.
        x->give_focus(window);
    }

    // Every page in turn must equal its Linux picture; the keys that turn the
    // pages are real key presses, except those in `closing_pages`, which
    // close the window instead. After the last page the program ends with 0
    // and leaves no stdout.txt or stderr.txt behind.
    void compare_pages(const PageSet& set, const std::vector<int>& closing_pages = {}) {
        start_under_wine(set.program);
        if (HasFatalFailure()) return;
        Image shown;
        for (int page = 1; page <= set.pages; ++page) {
            Image expected;
            ASSERT_TRUE(read_png(linux_pages + "/" + page_file(set, page), expected));
            shown = wait_for_page(shown, [&](const Image& shot) { return first_difference(shot, expected); },
                                  std::string(set.program) + ".exe page " + std::to_string(page));
            if (HasFailure()) return;
            if (page == 1) save(shown, std::string("wine-") + set.program + "-1.png");  // to look at by eye
            const bool close = std::find(closing_pages.begin(), closing_pages.end(), page) != closing_pages.end();
            if (close) {
                x->request_close(live_window());
            } else {
                x->press_key(live_window());
            }
        }
        EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 0);
        EXPECT_FALSE(fs::exists(folder + "/stdout.txt")) << read_file(folder + "/stdout.txt");
        EXPECT_FALSE(fs::exists(folder + "/stderr.txt")) << read_file(folder + "/stderr.txt");
    }

    // The message box of the program started last, titled `title`: a
    // window of its own smaller than the page. 0 when none came up.
    Window wait_for_message_box(const std::string& title) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline && still_running(program)) {
            for (Window candidate : x->windows_of(program.pid)) {
                const Image shot = x->capture(candidate);
                if (x->title(candidate) == title && shot.width > 0 && shot.width < 800) return candidate;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    // wine_options() with Wine's trace of every library it loads, on
    // standard error, and no X server named.
    RunOptions tracing_loads() const {
        RunOptions options = wine_options();
        for (std::string& pair : options.set_env) {
            if (pair.rfind("WINEDEBUG=", 0) == 0) pair = "WINEDEBUG=-all,+loaddll";
            if (pair.rfind("DISPLAY=", 0) == 0) pair = "DISPLAY=";
        }
        return options;
    }

    static std::string linux_pages;
    static PlainRun linux_export;
    std::string prefix;
    std::string folder;
};

std::string WindowsUnderWine::linux_pages;
PlainRun WindowsUnderWine::linux_export;

TEST_F(WindowsUnderWine, HexagonStepsShowsEveryLinuxPage) { compare_pages(HEXAGON_STEPS); }

// Page 2 is turned by closing the window, as on Linux.
TEST_F(WindowsUnderWine, OctagonAtlasShowsEveryLinuxPage) { compare_pages(OCTAGON_ATLAS, {2}); }

// Page 3 is turned by closing the window.
TEST_F(WindowsUnderWine, FlipLatticeShowsEveryLinuxPage) { compare_pages(FLIP_LATTICE, {3}); }

// The Linux page_export pictures of an explorer script, the first `count`
// of them into `pictures`; the empty string, or what failed.
std::string explorer_pictures(const std::string& script, int count, std::vector<Image>& pictures) {
    const std::string folder = make_temporary_directory("explorer-pages");
    RunOptions options;
    options.working_dir = PROGRAM_DIR;
    options.set_env = {"LSAN_OPTIONS=detect_leaks=0"};
    const PlainRun exported =
        run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export", {"--explorer", script, folder}, options);
    std::string failed = exported.status == 0 ? "" : "page_export: " + exported.err;
    pictures.assign(static_cast<std::size_t>(count), Image{});
    for (int k = 0; k < count && failed.empty(); ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "/triangulation_explorer-%03d.png", k);
        if (!read_png(folder + name, pictures[static_cast<std::size_t>(k)])) failed = std::string("no ") + name;
    }
    fs::remove_all(folder);
    return failed;
}

// triangulation_explorer.exe driven by real keys and clicks: after each input
// the Linux page_export picture of the same script. Each input changes the
// page: a step, a flip by a click on the diagonal (0 3) and its undo, a
// factor more, the atlas and a click on its tenth figure, the lattice, the
// Classes control, End in the step view, a target, a jump to a farthest
// bracketing and a path's first flip, and the lowest and highest figures of
// the lattice of six factors chosen, and the families view with a click on
// an edge of its binary tree.
TEST_F(WindowsUnderWine, TriangulationExplorerScriptedSessionShowsTheLinuxPages) {
    struct Step {
        const char* keysym;  // null for a click
        const char* script_word;
        int x, y;
    };
    const Step session[] = {
        {"Right", "right", 0, 0},  {nullptr, "200,200", 200, 200}, {"BackSpace", "backspace", 0, 0},
        {"KP_Add", "plus", 0, 0},  {"a", "a", 0, 0},               {nullptr, "260,170", 260, 170},
        {"l", "l", 0, 0},          {nullptr, "752,316", 752, 316}, {"s", "s", 0, 0},
        {"End", "end", 0, 0},      {"t", "t", 0, 0},               {"d", "d", 0, 0},
        {"p", "p", 0, 0},          {"Right", "right", 0, 0},       {"l", "l", 0, 0},
        {nullptr, "335,575", 335, 575}, {nullptr, "150,25", 150, 25}, {"f", "f", 0, 0},
        {nullptr, "497,70", 497, 70},
    };
    std::string script;
    for (const Step& step : session) script += std::string(step.script_word) + " ";
    const int count = static_cast<int>(sizeof session / sizeof session[0]);
    std::vector<Image> expected;
    const std::string failed = explorer_pictures(script, count + 1, expected);
    ASSERT_EQ(failed, "");

    start_under_wine("triangulation_explorer");
    if (HasFatalFailure()) return;
    Image shown = wait_for_page({}, [&](const Image& shot) { return first_difference(shot, expected[0]); },
                                "triangulation_explorer.exe, the first page");
    if (HasFailure()) return;
    save(shown, "wine-triangulation_explorer-0.png");
    for (int k = 0; k < count; ++k) {
        const Step& step = session[k];
        if (step.keysym != nullptr) {
            ASSERT_TRUE(x->press_named_key(live_window(), step.keysym)) << step.keysym;
        } else {
            x->click_at(live_window(), step.x, step.y);
        }
        const Image& want = expected[static_cast<std::size_t>(k) + 1];
        shown = wait_for_page(shown, [&](const Image& shot) { return first_difference(shot, want); },
                              std::string("triangulation_explorer.exe after ") + step.script_word);
        if (HasFailure()) return;
    }
    ASSERT_TRUE(x->press_named_key(live_window(), "Escape"));
    EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 0);
    EXPECT_FALSE(fs::exists(folder + "/stdout.txt")) << read_file(folder + "/stdout.txt");
    EXPECT_FALSE(fs::exists(folder + "/stderr.txt")) << read_file(folder + "/stderr.txt");
}

// A bracketing typed into triangulation_explorer.exe, answered with where it
// goes wrong, and the line closed; after each key the Linux picture of the
// same script. Letters only: under Wine a character typed with Shift held
// through XTest reaches the program as none ("(" and ")" among them), which
// the Linux window test and the browser test type.
TEST_F(WindowsUnderWine, TriangulationExplorerSaysWhereATypedBracketingGoesWrong) {
    const std::string wrong = "abc";
    const int pages = 1 + 2 + 1 + static_cast<int>(wrong.size());
    std::vector<Image> expected;
    const std::string failed = explorer_pictures("type " + wrong + " escape", pages, expected);
    ASSERT_EQ(failed, "");

    start_under_wine("triangulation_explorer");
    if (HasFatalFailure()) return;
    int page = 0;
    Image shown = wait_for_page({}, [&](const Image& shot) { return first_difference(shot, expected[0]); },
                                "triangulation_explorer.exe, the first page");
    const auto next_page = [&](const std::string& what) {
        const Image& want = expected[static_cast<std::size_t>(++page)];
        shown = wait_for_page(shown, [&](const Image& shot) { return first_difference(shot, want); }, what);
    };
    ASSERT_TRUE(x->press_named_key(live_window(), "b"));
    next_page("the line opened");
    for (char c : wrong) {
        ASSERT_TRUE(x->type_text(live_window(), std::string(1, c))) << c;
        next_page(std::string("after ") + c);
        if (HasFailure()) return;
    }
    ASSERT_TRUE(x->press_named_key(live_window(), "Return"));
    next_page(wrong + " entered: text after the whole product at character 2");
    ASSERT_TRUE(x->press_named_key(live_window(), "Escape"));
    next_page("the line closed");
    EXPECT_EQ(page, pages - 1);
    ASSERT_TRUE(x->press_named_key(live_window(), "Escape"));
    EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 0);
}

// --list from a GUI program: its start sends it to stdout.txt beside the
// program, where a Windows user finds it; it is the Linux text with CR LF.
TEST_F(WindowsUnderWine, FlipLatticeListIsTheLinuxListWithWindowsLineEnds) {
    RunOptions linux_options;
    const PlainRun linux_list = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/flip_lattice", {"--list"},
                                                         linux_options);
    ASSERT_EQ(linux_list.status, 0) << linux_list.err;
    ASSERT_NE(linux_list.out.find("flips of 6 factors: 42 bracketings, 84 flips\n"), std::string::npos);

    // No X server is needed for the text: none is named.
    RunOptions options = wine_options();
    options.set_env.back() = "DISPLAY=";
    const PlainRun run = run_plain_with_arguments(WINE64, {folder + "/flip_lattice.exe", "--list"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(folder + "/stdout.txt"), with_windows_line_ends(linux_list.out));
    EXPECT_FALSE(fs::exists(folder + "/stderr.txt")) << read_file(folder + "/stderr.txt");
}

// A console program: its rows come straight out, the Linux bytes with CR LF.
TEST_F(WindowsUnderWine, CatalanFamiliesWritesTheLinuxRowsWithWindowsLineEnds) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--factors", "5", "--tsv"},
                                                      std::vector<std::string>{"--from", "permutation", "3 1 2"}}) {
        RunOptions linux_options;
        const PlainRun linux_rows =
            run_plain_with_arguments(std::string(PROGRAM_DIR) + "/catalan_families", arguments, linux_options);
        ASSERT_EQ(linux_rows.status, 0) << linux_rows.err;
        RunOptions options = wine_options();
        options.set_env.back() = "DISPLAY=";
        std::vector<std::string> wine_arguments = {folder + "/catalan_families.exe"};
        wine_arguments.insert(wine_arguments.end(), arguments.begin(), arguments.end());
        const PlainRun run = run_plain_with_arguments(WINE64, wine_arguments, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, with_windows_line_ends(linux_rows.out)) << arguments[0];
    }
}

// Each .exe is only an entry into the programs' one library, bracketings.dll:
// each runs its own program there, which answers --version as on Linux (a
// GUI program into stdout.txt beside it, a console program on its console).
TEST_F(WindowsUnderWine, EachProgramsEntryRunsThatProgram) {
    struct Case {
        const char* program;
        bool windowed;
    };
    const Case cases[] = {{"bracket_console", false}, {"catalan_families", false}, {"page_export", false},
                          {"hexagon_steps", true},    {"octagon_atlas", true},     {"flip_lattice", true},
                          {"triangulation_explorer", true}};
    RunOptions options = wine_options();
    options.set_env.back() = "DISPLAY=";
    for (const Case& c : cases) {
        const PlainRun linux_run =
            run_plain_with_arguments(std::string(PROGRAM_DIR) + "/" + c.program, {"--version"}, RunOptions{});
        ASSERT_EQ(linux_run.status, 0) << c.program << ": " << linux_run.err;
        const PlainRun run =
            run_plain_with_arguments(WINE64, {folder + "/" + c.program + ".exe", "--version"}, options);
        EXPECT_EQ(run.status, 0) << c.program << ": " << run.err;
        EXPECT_EQ(c.windowed ? read_file(folder + "/stdout.txt") : run.out, with_windows_line_ends(linux_run.out))
            << c.program;
        if (c.windowed) {
            EXPECT_EQ(run.out, "") << c.program;
        }
        EXPECT_FALSE(fs::exists(folder + "/stderr.txt")) << c.program << ": " << read_file(folder + "/stderr.txt");
        fs::remove(folder + "/stdout.txt");
    }
}

// SDL.dll is loaded at the first call into it, which only drawing makes: the
// text modes never load it. Wine's trace of the libraries it loads says
// which did; the figure, drawn, shows that the trace would tell.
TEST_F(WindowsUnderWine, OnlyDrawingLoadsSdl) {
    struct Case {
        std::vector<std::string> command;
        bool draws;
    };
    const Case cases[] = {
        {{"bracket_console.exe"}, false},  // input /dev/null: the whole walk
        {{"catalan_families.exe", "--factors", "4"}, false},
        {{"flip_lattice.exe", "--list"}, false},
        {{"hexagon_steps.exe", "--help"}, false},
        {{"page_export.exe", "--version"}, false},
        {{"page_export.exe", "--figure", "(x(xx))", "--format", "svg", "figure.svg"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> command = c.command;
        command[0] = folder + "/" + command[0];
        const PlainRun run = run_plain_with_arguments(WINE64, command, tracing_loads());
        EXPECT_EQ(run.status, 0) << c.command[0] << ": " << run.err;
        EXPECT_NE(run.err.find("bracketings.dll\" at "), std::string::npos) << c.command[0] << ": " << run.err;
        EXPECT_EQ(run.err.find("SDL.dll\" at ") != std::string::npos, c.draws) << c.command[0] << ": " << run.err;
    }
    EXPECT_NE(read_file(folder + "/figure.svg").find("<svg"), std::string::npos);
}

// Without bracketings.dll beside it, each program says so and ends with
// status 1: on standard error, and a GUI program, which has no console, in
// a message box as well.
TEST_F(WindowsUnderWine, WithoutTheLibraryEachProgramSaysWhy) {
    fs::remove(folder + "/bracketings.dll");
    const std::string why = ": cannot load bracketings.dll beside it: (error 126) ";
    for (const std::string name : {"bracket_console", "catalan_families", "page_export"}) {
        const PlainRun run = run_plain_with_arguments(WINE64, {folder + "/" + name + ".exe"}, wine_options());
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.err.rfind(name + why, 0), 0u) << name << " said: " << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() < 2 ? 0 : run.err.size() - 2), "\r\n") << name;
        EXPECT_EQ(run.out, "") << name;
    }
    for (const std::string name : {"hexagon_steps", "flip_lattice"}) {
        SCOPED_TRACE(name);
        start_under_wine(name);
        if (HasFatalFailure()) return;
        const Window box = wait_for_message_box(name);
        ASSERT_NE(box, 0u) << "no message box; Wine wrote: " << read_file(log_path);
        save(x->capture(box), "no-library-" + name + "-message-box.png");
        EXPECT_TRUE(still_running(program)) << "ended before the box was closed";
        x->request_close(box);
        EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 1);
        const std::string said = read_file(log_path);
        EXPECT_NE(said.find(name + why), std::string::npos) << said;
    }
}

// Without SDL.dll the text modes run as ever; a window, or page_export's
// drawing, says that it cannot load SDL.dll, and ends with status 1 having
// drawn nothing.
TEST_F(WindowsUnderWine, WithoutSdlTheTextModesStillRun) {
    fs::remove(folder + "/SDL.dll");
    RunOptions options = wine_options();
    options.set_env.back() = "DISPLAY=";
    const PlainRun linux_rows = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/catalan_families",
                                                         {"--factors", "5", "--tsv"}, RunOptions{});
    const PlainRun rows =
        run_plain_with_arguments(WINE64, {folder + "/catalan_families.exe", "--factors", "5", "--tsv"}, options);
    EXPECT_EQ(rows.status, 0) << rows.err;
    EXPECT_EQ(rows.out, with_windows_line_ends(linux_rows.out));
    const PlainRun linux_list =
        run_plain_with_arguments(std::string(PROGRAM_DIR) + "/flip_lattice", {"--list"}, RunOptions{});
    const PlainRun list = run_plain_with_arguments(WINE64, {folder + "/flip_lattice.exe", "--list"}, options);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(read_file(folder + "/stdout.txt"), with_windows_line_ends(linux_list.out));
    fs::remove(folder + "/stdout.txt");

    const PlainRun figure = run_plain_with_arguments(
        WINE64, {folder + "/page_export.exe", "--figure", "(x(xx))", "--format", "svg", "figure.svg"}, options);
    EXPECT_EQ(figure.status, 1);
    EXPECT_EQ(figure.err.rfind("page_export: cannot load SDL.dll beside it: (error 126) ", 0), 0u) << figure.err;
    EXPECT_EQ(figure.out, "");
    EXPECT_FALSE(fs::exists(folder + "/figure.svg"));

    start_under_wine("hexagon_steps");
    if (HasFatalFailure()) return;
    const Window box = wait_for_message_box("hexagon_steps");
    ASSERT_NE(box, 0u) << "no message box; Wine wrote: " << read_file(log_path);
    save(x->capture(box), "no-sdl-message-box.png");
    x->request_close(box);
    EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 1);
    const std::string said = read_file(folder + "/stderr.txt");
    EXPECT_EQ(said.rfind("hexagon_steps: cannot load SDL.dll beside it: (error 126) ", 0), 0u) << said;
}

// The atlas draws no text: without times.ttf its pages are the same, and no
// box comes up.
TEST_F(WindowsUnderWine, OctagonAtlasGoesOnWithoutTheFont) {
    fs::remove(folder + "/times.ttf");
    compare_pages(OCTAGON_ATLAS);
}

// No usable times.ttf: hexagon_steps, a GUI program whose stderr nobody
// sees, says so in a message box as well, and ends with status 1 once the
// box is closed.
TEST_F(WindowsUnderWine, HexagonStepsShowsAFontProblemInAMessageBox) {
    struct Case {
        const char* what;
        const char* font_content;  // null: no times.ttf at all
    };
    const Case cases[] = {{"missing", nullptr}, {"damaged", "this is not a TrueType font\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string font = folder + "/times.ttf";
        fs::remove(font);
        if (c.font_content != nullptr) std::ofstream(font, std::ios::binary) << c.font_content;
        fs::remove(folder + "/stderr.txt");

        start_under_wine("hexagon_steps");
        if (HasFatalFailure()) return;
        Window box = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (box == 0 && Clock::now() < deadline) {
            for (Window candidate : x->windows_of(program.pid)) {
                const Image shot = x->capture(candidate);
                if (x->title(candidate) == "hexagon_steps" && shot.width > 0 && shot.width < 800) box = candidate;
            }
            if (box == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_NE(box, 0u) << "no message box; Wine wrote: " << read_file(log_path);
        save(x->capture(box), std::string("font-") + c.what + "-message-box.png");
        EXPECT_TRUE(still_running(program)) << "ended before the box was closed";

        x->request_close(box);
        EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 1);
        const std::string said = read_file(folder + "/stderr.txt");
        EXPECT_NE(said.find("hexagon_steps: cannot open the font file \"times.ttf\" in "), std::string::npos) << said;
    }
}

// bracket_console.exe on a pseudo-terminal, key by key: the transcript is the
// Linux one with CR LF line ends, and a key that _getch hands over as two
// codes (an arrow, a function key) is one key press.
TEST_F(WindowsUnderWine, ConsoleTranscriptKeyByKey) {
    const std::string expected = with_windows_line_ends(read_file(CONSOLE_GOLDEN));
    ASSERT_FALSE(expected.empty());
    // How much of the transcript is out at each of the 16 waits.
    std::vector<std::size_t> at_wait{expected.find("\r\n\r\n1\r\n\r\n")};
    for (std::size_t at = expected.find("12345 "); at != std::string::npos; at = expected.find("12345 ", at + 1))
        at_wait.push_back(at + 6);
    at_wait.push_back(at_wait.back());  // nothing between the last two waits
    ASSERT_EQ(at_wait.size(), 16u);

    const std::string out = folder + "/out.txt";
    TerminalJob job =
        start_on_terminal("/bin/sh", TerminalStdout::terminal,
                          {"-c", "cd \"$1\" && TERM=xterm exec \"$0\" bracket_console.exe > out.txt", WINE64, folder});
    ASSERT_GT(job.program, 0);
    // Polls the transcript until it holds `size` characters.
    const auto wait_for_output = [&](std::size_t size) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        std::string text;
        while (Clock::now() < deadline) {
            drain_output(job);  // what Wine's console writes to the terminal
            text = read_file(out);
            if (text.size() >= size) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    };

    // Keys 1 and 6 come from _getch as two codes each: the up arrow (0xE0,
    // 'H') and Home (0xE0, 'G'). (Function keys, 0 and a code, cannot be
    // tested here: Wine's console holds them back until the next key.)
    const std::string keys[16] = {"\x1b[A", "b", "c", "d", "e", "\x1b[H", "g", "h",
                                  "i",      "j", "k", "l", "m", "n", "o",   "p"};
    for (std::size_t key = 0; key < 16; ++key) {
        if (key < 15) {
            const std::string text = wait_for_output(at_wait[key]);
            ASSERT_EQ(text, expected.substr(0, at_wait[key])) << "at wait " << key + 1;
        }
        if (key == 1 || key == 6) {
            // The second code of the two must not have ended the next wait:
            // the next bracketing would be out within moments.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            ASSERT_EQ(read_file(out), expected.substr(0, at_wait[key]))
                << "the two-code key " << key << " ended two waits";
        }
        ASSERT_FALSE(has_exited(job)) << "ended before key " << key + 1;
        type_keys(job, keys[key]);
    }
    EXPECT_EQ(wait_for_status(job, std::chrono::seconds(30)), 0);
    EXPECT_EQ(read_file(out), expected);
    finish(job);
}

// page_export.exe DIR writes the 20 pages, each pixel for pixel the Linux
// picture, and names each file it wrote; a folder that is not there is refused.
TEST_F(WindowsUnderWine, PageExportWritesTheLinuxPictures) {
    const std::string pages = folder + "/pages";
    fs::create_directory(pages);
    const PlainRun run = run_plain_with_arguments(WINE64, {folder + "/page_export.exe", pages}, wine_options());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string listed;
    for (const PageSet& set : EXPORTED_SETS) {
        for (int page = 1; page <= set.pages; ++page) {
            listed += pages + "/" + page_file(set, page) + "\r\n";
            Image written, expected;
            ASSERT_TRUE(read_png(pages + "/" + page_file(set, page), written)) << page_file(set, page);
            ASSERT_TRUE(read_png(linux_pages + "/" + page_file(set, page), expected));
            EXPECT_EQ(first_difference(written, expected), "") << page_file(set, page);
        }
    }
    EXPECT_EQ(run.out, listed);
    EXPECT_EQ(files_in(pages).size(), 20u) << "14 + 3 + 3 pages";

    const PlainRun refused =
        run_plain_with_arguments(WINE64, {folder + "/page_export.exe", folder + "/no-such-folder"}, wine_options());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("page_export: cannot use " + folder + "/no-such-folder"), std::string::npos)
        << refused.err;
}

// The pages as SVG and TikZ, and a figure of 20 factors, byte for byte as the
// Linux program writes them: the same shapes, and numbers formatted alike by
// the two C runtimes.
TEST_F(WindowsUnderWine, PageExportWritesTheLinuxVectorPictures) {
    RunOptions on_linux;
    on_linux.working_dir = PROGRAM_DIR;
    on_linux.set_env = {"LSAN_OPTIONS=detect_leaks=0"};
    const std::string linux_vectors = make_temporary_directory("linux-vectors");
    const std::string figure = "(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(xx)))))))))))))))))))";
    for (const char* format : {"svg", "tikz"}) {
        const std::string extension = std::string(format) == "svg" ? ".svg" : ".tex";
        const std::string pages = folder + "/pages-" + format;
        fs::create_directory(pages);
        const PlainRun run =
            run_plain_with_arguments(WINE64, {folder + "/page_export.exe", "--format", format, pages}, wine_options());
        ASSERT_EQ(run.status, 0) << run.err;
        const PlainRun expected = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export",
                                                           {"--format", format, linux_vectors}, on_linux);
        ASSERT_EQ(expected.status, 0) << expected.err;
        for (const PageSet& set : EXPORTED_SETS) {
            for (int page = 1; page <= set.pages; ++page) {
                const std::string name = page_file(set, page).substr(0, page_file(set, page).size() - 4) + extension;
                EXPECT_EQ(read_file(pages + "/" + name), read_file(linux_vectors + "/" + name)) << name;
            }
        }
        const std::string windows_figure = folder + "/figure" + extension;
        const std::string linux_figure = linux_vectors + "/figure" + extension;
        ASSERT_EQ(run_plain_with_arguments(
                      WINE64, {folder + "/page_export.exe", "--figure", figure, "--format", format, windows_figure},
                      wine_options()).status, 0);
        ASSERT_EQ(run_plain_with_arguments(std::string(PROGRAM_DIR) + "/page_export",
                                           {"--figure", figure, "--format", format, linux_figure}, on_linux).status, 0);
        EXPECT_EQ(read_file(windows_figure), read_file(linux_figure)) << format;
        EXPECT_NE(read_file(linux_figure), "");
    }
    fs::remove_all(linux_vectors);
}

// What is already at FILE decides where the picture goes, as on Linux: NUL
// is written into, not replaced by a file beside it; a link's target is
// replaced and the link stays; a file with a second name is refused.
TEST_F(WindowsUnderWine, PageExportWritesIntoWhatIsAtThePath) {
    const std::string old_text = "what was there\n";
    fs::create_directory(folder + "/elsewhere");
    std::ofstream(folder + "/elsewhere/target.svg") << old_text;
    fs::create_symlink("elsewhere/target.svg", folder + "/link.svg");
    std::ofstream(folder + "/first.svg") << old_text;
    fs::create_hard_link(folder + "/first.svg", folder + "/second.svg");
    const std::set<std::string> before = files_in(folder);
    struct Case {
        const char* path;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"plain.svg", 0, ""},
        {"NUL", 0, ""},
        {"link.svg", 0, ""},
        {"second.svg", 1,
         "page_export: cannot write second.svg: it has 2 names (hard links), which replacing it would part; remove "
         "the others first\r\n"},
    };
    for (const Case& c : cases) {
        const PlainRun run = run_plain_with_arguments(
            WINE64, {folder + "/page_export.exe", "--figure", "(x(xx))", "--format", "svg", c.path}, wine_options());
        EXPECT_EQ(run.status, c.status) << c.path << ": " << run.err;
        EXPECT_EQ(run.err, c.says) << c.path;
    }
    const std::string picture = read_file(folder + "/plain.svg");
    ASSERT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(folder + "/link.svg"));
    EXPECT_EQ(read_file(folder + "/elsewhere/target.svg"), picture);
    EXPECT_EQ(read_file(folder + "/second.svg"), old_text);
    EXPECT_EQ(fs::hard_link_count(folder + "/first.svg"), 2u);
    std::set<std::string> expected = before;
    expected.insert("plain.svg");
    EXPECT_EQ(files_in(folder), expected) << "nothing named NUL, no temporary";
    EXPECT_EQ(files_in(folder + "/elsewhere"), std::set<std::string>{"target.svg"});
}

// Temporaries of our pictures that an earlier run left (ended by the task
// manager, a power cut) are removed by the next run; nothing else is touched.
TEST_F(WindowsUnderWine, PageExportRemovesTemporariesLeftBehind) {
    const std::string pages = folder + "/pages";
    fs::create_directory(pages);
    const std::set<std::string> ours = {"hexagon_steps-03.png.partial-0a3de9", "flip_lattice-2.png.partial-zzzzzz"};
    const std::set<std::string> others = {"notes.txt.partial-0a3de9", "hexagon_steps-03.png.partial-keep",
                                          "hexagon_steps-3.png.partial-0a3de9"};
    for (const std::set<std::string>* names : {&ours, &others})
        for (const std::string& name : *names) std::ofstream(pages + "/" + name) << "half a picture";
    const PlainRun run = run_plain_with_arguments(WINE64, {folder + "/page_export.exe", pages}, wine_options());
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected = others;
    for (const PageSet& set : EXPORTED_SETS)
        for (int page = 1; page <= set.pages; ++page) expected.insert(page_file(set, page));
    EXPECT_EQ(files_in(pages), expected);
}

// Ctrl-C (Wine turns SIGINT into the console's Ctrl-C event) while a
// picture is half written: the temporary goes, the pictures already written
// stay whole, and the program ends as Ctrl-C ends a Windows program.
TEST_F(WindowsUnderWine, PageExportCtrlCRemovesThePictureBeingWritten) {
    const std::string pages = folder + "/pages";
    fs::create_directory(pages);
    const std::string log = std::string(ARTIFACT_DIR) + "/wine-page-export-ctrl-c.log";
    Process process = start_process(WINE64, wine_options(), log, {folder + "/page_export.exe", pages});
    ASSERT_GT(process.pid, 0);
    const auto has_partial = [&] {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(pages, error))
            if (is_partial(entry.path().filename().string())) return true;
        return false;
    };
    // Catch it with a picture half written, and hold it there.
    bool caught = false;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!caught && still_running(process) && Clock::now() < deadline) {
        if (!has_partial()) continue;
        kill(process.pid, SIGSTOP);
        caught = has_partial();
        if (!caught) kill(process.pid, SIGCONT);
    }
    ASSERT_TRUE(caught) << "never saw a picture being written; Wine wrote: " << read_file(log);
    kill(process.pid, SIGINT);
    kill(process.pid, SIGCONT);
    // STATUS_CONTROL_C_EXIT, of which the low byte reaches Linux.
    EXPECT_EQ(wait_exit(process, std::chrono::seconds(30)), 0x3a) << read_file(log);
    // Deleted while open, the temporary loses its name when Wine's server
    // closes the last handle of the ended process, which may come a moment
    // after the process itself has been reaped.
    const auto removed_by = Clock::now() + std::chrono::seconds(10);
    while (has_partial() && Clock::now() < removed_by) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(has_partial()) << "left behind by Ctrl-C";
    for (const std::string& name : files_in(pages)) {
        Image image;
        EXPECT_TRUE(read_png(pages + "/" + name, image)) << name << " is not a whole picture";
    }
}

// The programs unpacked on the Windows drive of the prefix, as a user has
// them, rather than on the drive that maps the Linux file system.
std::string copy_on_drive_c(const std::string& prefix, const char* what) {
    const std::string base = prefix + "/drive_c/users/Public";
    std::error_code error;
    fs::create_directories(base, error);
    std::string pattern = base + "/" + what + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    fs::copy(WINDOWS_DIST, pattern, fs::copy_options::recursive, error);
    return error ? "" : pattern;
}

// Started from a terminal (so with a console) but with input from a file or
// /dev/null, bracket_console.exe takes a byte a wait and at end of input
// runs to its end, as on Linux, instead of waiting for console keys.
TEST_F(WindowsUnderWine, ConsoleWithRedirectedInputRunsToItsEnd) {
    const std::string here = copy_on_drive_c(prefix, "console");
    ASSERT_FALSE(here.empty());
    const std::string expected = with_windows_line_ends(read_file(CONSOLE_GOLDEN));
    ASSERT_FALSE(expected.empty());
    std::ofstream(here + "/keys.txt", std::ios::binary) << "abc\r\n";  // five of the 16 waits, then the end
    for (const std::string input : {"/dev/null", "keys.txt"}) {
        std::remove((here + "/out.txt").c_str());
        TerminalJob job = start_on_terminal(
            "/bin/sh", TerminalStdout::terminal,
            {"-c", "cd \"$1\" && TERM=xterm exec \"$0\" bracket_console.exe < \"$2\" > out.txt", WINE64, here, input});
        ASSERT_GT(job.program, 0);
        EXPECT_EQ(wait_for_status(job, std::chrono::seconds(30)), 0) << "< " << input << " (-1: still waiting at 30 s)";
        const std::string out = read_file(here + "/out.txt");
        EXPECT_TRUE(out == expected) << "< " << input << ": " << out.size() << " of the " << expected.size()
                                     << " bytes of the walk, or other bytes";
        finish(job);
    }
    fs::remove_all(here);
}

// Two runs into one folder at once: neither takes the other's temporary
// for one left behind, both succeed, and every picture is whole.
TEST_F(WindowsUnderWine, PageExportTwoRunsIntoOneFolderBothSucceed) {
    const std::string here = copy_on_drive_c(prefix, "export-twice");
    ASSERT_FALSE(here.empty());
    fs::create_directory(here + "/pages");
    RunOptions options = wine_options();
    options.working_dir = here;
    for (int round = 0; round < 3; ++round) {  // before the fix 2 rounds in 3 failed
        const std::string log = std::string(ARTIFACT_DIR) + "/wine-page-export-twice-";
        Process first = start_process(WINE64, options, log + "1.log", {here + "/page_export.exe", "pages"});
        Process second = start_process(WINE64, options, log + "2.log", {here + "/page_export.exe", "pages"});
        ASSERT_GT(first.pid, 0);
        ASSERT_GT(second.pid, 0);
        const int first_status = wait_exit(first, std::chrono::seconds(60));
        const int second_status = wait_exit(second, std::chrono::seconds(60));
        ASSERT_EQ(first_status, 0) << "round " << round << ": " << read_file(log + "1.log");
        ASSERT_EQ(second_status, 0) << "round " << round << ": " << read_file(log + "2.log");
        ASSERT_EQ(files_in(here + "/pages").size(), 20u) << "round " << round;
    }
    for (const PageSet& set : EXPORTED_SETS) {
        for (int page = 1; page <= set.pages; ++page) {
            Image written, expected;
            ASSERT_TRUE(read_png(here + "/pages/" + page_file(set, page), written)) << page_file(set, page);
            ASSERT_TRUE(read_png(linux_pages + "/" + page_file(set, page), expected));
            EXPECT_EQ(first_difference(written, expected), "") << page_file(set, page);
        }
    }
    fs::remove_all(here);
}

// A folder nobody may write into, as Program Files is to a user: even root
// cannot add a file to an immutable folder. Undone by the destructor.
struct ReadOnlyFolder {
    explicit ReadOnlyFolder(const std::string& folder) : path(folder) {
        made = std::system(("chattr +i '" + path + "'").c_str()) == 0;
    }
    ~ReadOnlyFolder() {
        if (made) std::system(("chattr -i '" + path + "'").c_str());
    }
    std::string path;
    bool made = false;
};

// SDL's start-up cannot make stdout.txt and stderr.txt in a read-only
// folder: what the windowed programs print still reaches the user, on the
// handles they were started with.
TEST_F(WindowsUnderWine, ReadOnlyFolderStillPrintsHelpAndList) {
    RunOptions linux_options;
    const PlainRun linux_list = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/flip_lattice", {"--list"},
                                                         linux_options);
    ASSERT_EQ(linux_list.status, 0) << linux_list.err;
    const std::string here = copy_on_drive_c(prefix, "read-only");
    ASSERT_FALSE(here.empty());
    {
        ReadOnlyFolder read_only(here);
        ASSERT_TRUE(read_only.made) << "chattr +i failed on " << here;
        struct Case { const char* program; const char* argument; int status; bool to_out; std::string says; };
        const Case cases[] = {
            {"flip_lattice", "--list", 0, true, with_windows_line_ends(linux_list.out)},
            {"hexagon_steps", "--help", 0, true, "usage: hexagon_steps\r\n"},
            {"octagon_atlas", "--bad", 2, false, "octagon_atlas: unknown option '--bad'\r\nusage: octagon_atlas\r\n"},
        };
        for (const Case& c : cases) {
            RunOptions options = wine_options();
            options.working_dir = here;
            options.set_env.back() = "DISPLAY=";
            const PlainRun run = run_plain_with_arguments(WINE64, {here + "/" + c.program + ".exe", c.argument}, options);
            EXPECT_EQ(run.status, c.status) << c.program << " " << c.argument << ": " << run.err;
            const std::string& said = c.to_out ? run.out : run.err;
            EXPECT_EQ(said.compare(0, c.says.size(), c.says), 0) << c.program << " " << c.argument << " said: " << said;
            EXPECT_FALSE(fs::exists(here + "/stdout.txt"));
        }
    }
    fs::remove_all(here);
}

// Started with nowhere to write at all (no handles, no console: as from the
// desktop, which Wine's start does) from a read-only folder: the output is
// kept in the user's temporary folder and a message box says where.
TEST_F(WindowsUnderWine, ReadOnlyFolderWithoutHandlesShowsWhereTheOutputWent) {
    const std::string here = copy_on_drive_c(prefix, "read-only-box");
    ASSERT_FALSE(here.empty());
    ReadOnlyFolder read_only(here);
    ASSERT_TRUE(read_only.made) << "chattr +i failed on " << here;
    RunOptions options = wine_options();
    options.working_dir = here;
    const std::string log = std::string(ARTIFACT_DIR) + "/wine-read-only-box.log";
    program = start_process(WINE64, options, log, {"start", "/wait", "/unix", here + "/flip_lattice.exe", "--list"});
    ASSERT_GT(program.pid, 0);
    Window box = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (box == 0 && Clock::now() < deadline && still_running(program)) {
        const std::vector<Window> found = x->windows_titled("flip_lattice");
        if (!found.empty()) box = found.front();
        if (box == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(box, 0u) << "no message box; Wine wrote: " << read_file(log);
    save(x->capture(box), "read-only-folder-message-box.png");
    // While the box is up, the file it names holds the whole list.
    const std::string kept = prefix + "/drive_c/users/" + getpwuid(getuid())->pw_name +
                             "/Temp/flip_lattice-output.txt";
    const bool found = read_file(kept).find("flips of 6 factors: 42 bracketings, 84 flips\r\n") != std::string::npos;
    fs::remove(kept);
    x->request_close(box);
    EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 0) << read_file(log);
    EXPECT_TRUE(found) << "no whole flip_lattice-output.txt in the temporary folder";
}

// The programs in a folder whose name the ANSI code page cannot spell, as a
// Chinese or Cyrillic user name puts every download: page_export writes into
// a folder named in Chinese too and prints readable (UTF-8) paths, and the
// windowed programs write what they print into stdout.txt and stderr.txt
// there, as in any folder.
TEST_F(WindowsUnderWine, FolderNamesOutsideTheAnsiCodePage) {
    const std::string base = copy_on_drive_c(prefix, "unicode");
    ASSERT_FALSE(base.empty());
    const std::string here = base + "/\u5b66\u751f";  // 学生
    fs::create_directory(here);
    for (const fs::directory_entry& entry : fs::directory_iterator(base))
        if (entry.is_regular_file()) fs::rename(entry.path(), here + "/" + entry.path().filename().string());
    const std::string out = "out \u56fe";  // out 图
    fs::create_directory(here + "/" + out);
    RunOptions options = wine_options();
    options.working_dir = here;
    options.set_env.push_back("LANG=C.UTF-8");  // the Linux command line as UTF-8, for Wine to pass on
    const PlainRun run = run_plain_with_arguments(WINE64, {here + "/page_export.exe", out}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string listed;
    for (const PageSet& set : EXPORTED_SETS)
        for (int page = 1; page <= set.pages; ++page) listed += out + "/" + page_file(set, page) + "\r\n";
    EXPECT_EQ(run.out, listed);
    EXPECT_EQ(files_in(here + "/" + out).size(), 20u);

    options.set_env.push_back("DISPLAY=");  // the text needs no X server
    const PlainRun help = run_plain_with_arguments(WINE64, {here + "/hexagon_steps.exe", "--help"}, options);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out, "");
    const std::string said = read_file(here + "/stdout.txt");
    EXPECT_EQ(said.compare(0, 22, "usage: hexagon_steps\r\n"), 0) << "hexagon_steps --help said: " << said;

    // Without its font, hexagon_steps names the folder it looked in, readably.
    fs::remove(here + "/times.ttf");
    RunOptions window_options = wine_options();
    window_options.working_dir = here;
    const std::string log = std::string(ARTIFACT_DIR) + "/wine-unicode-folder-font.log";
    program = start_process(WINE64, window_options, log, {here + "/hexagon_steps.exe"});
    ASSERT_GT(program.pid, 0);
    Window box = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (box == 0 && Clock::now() < deadline && still_running(program)) {
        for (Window candidate : x->windows_of(program.pid)) {
            const Image shot = x->capture(candidate);  // the box, not the 800 x 600 window
            if (x->title(candidate) == "hexagon_steps" && shot.width > 0 && shot.width < 800) box = candidate;
        }
        if (box == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(box, 0u) << "no message box; Wine wrote: " << read_file(log);
    save(x->capture(box), "unicode-folder-font-message-box.png");
    x->request_close(box);
    EXPECT_EQ(wait_exit(program, std::chrono::seconds(30)), 1);
    const std::string message = read_file(here + "/stderr.txt");
    EXPECT_NE(message.find("cannot open the font file \"times.ttf\" in C:\\users\\Public\\"), std::string::npos)
        << message;
    EXPECT_NE(message.find("\\\u5b66\u751f: "), std::string::npos) << message;
    fs::remove_all(base);
}

// page_export.exe | head: a reader that goes away ends it quietly, as on
// Linux, not with "cannot write the output" and no reason.
TEST_F(WindowsUnderWine, PageExportIntoAPipeWhoseReaderLeaves) {
    fs::create_directory(folder + "/pages");
    const PlainRun run = run_plain_with_arguments(
        "/bin/sh", {"-c", "\"$0\" page_export.exe pages | head -n 1", WINE64}, wine_options());
    EXPECT_EQ(run.out, "pages/hexagon_steps-01.png\r\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
