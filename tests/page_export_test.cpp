// page_export run as a user runs it: what it writes, and how it fails.
#include "process_helpers.h"
#include "png_image.h"

#include <gtest/gtest.h>

#include <tuple>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// The program opens times.ttf by a relative name, and both it and the font lie in PROGRAM_DIR. The
// program's own path is made from that directory too, so a test can change the working directory
// without losing the program.
const std::string EXPORT = std::string(PROGRAM_DIR) + "/page_export";

// mkdtemp writes over the six X's in place, so the template has to be a writable array and not a
// pointer to a literal. An empty result means that no directory was made. The caller owns the
// directory and ends with remove_tree.
std::string make_temporary_directory() {
    char name[] = "/tmp/page-export-test-XXXXXX";
    return mkdtemp(name) ? name : "";
}

// Names only, without the directory. Subdirectories, links and hidden files count as well, so a
// temporary left behind shows up in a comparison. The set puts readdir's arbitrary order right,
// and a directory that cannot be opened looks the same as an empty one.
std::set<std::string> files_in(const std::string& directory) {
    std::set<std::string> names;
    if (DIR* d = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        closedir(d);
    }
    return names;
}

// In the order page_export writes them.
std::vector<std::string> pages_in_order() {
    // Only the hexagon pages are padded to two digits, since they run to 14: page 5 gives
    // hexagon_steps-05.png and page 12 gives hexagon_steps-12.png, while the second octagon page
    // is octagon_atlas-2.png.
    std::vector<std::string> names;
    for (int page = 1; page <= 14; ++page) names.push_back("hexagon_steps-" + std::string(page < 10 ? "0" : "") + std::to_string(page) + ".png");
    for (int page = 1; page <= 3; ++page) names.push_back("octagon_atlas-" + std::to_string(page) + ".png");
    for (int page = 1; page <= 3; ++page) names.push_back("flip_lattice-" + std::to_string(page) + ".png");
    return names;
}

// The same names in the form files_in returns, for comparing what a folder holds. Where the order
// of writing matters, as in the printed list, pages_in_order is used itself.
std::set<std::string> all_page_files() {
    const std::vector<std::string> names = pages_in_order();
    return std::set<std::string>(names.begin(), names.end());
}

// The single quotes keep the shell from splitting the path, so the path must hold no single quote
// itself. A failed ASSERT leaves only this function; the calling test is marked as failed but goes
// on.
void remove_tree(const std::string& path) {
    const std::string command = "rm -rf '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// Where the program finds its font. Tests that need another folder start from this and then
// overwrite working_dir.
RunOptions in_program_dir() {
    RunOptions options;
    options.working_dir = PROGRAM_DIR;
    return options;
}

TEST(PageExport, WritesEveryPageAsAPictureAndListsIt) {
    const std::string directory = make_temporary_directory();
    const PlainRun run = [&] {
        RunOptions options = in_program_dir();
        options.set_env.push_back("SDL_VIDEODRIVER=x11");  // ignored: the export opens no window
        // With the x11 driver asked for and no display to reach, opening a window would fail, so
        // an exit status of 0 shows that none was tried.
        options.unset_env = {"DISPLAY"};
        return run_plain_with_arguments(EXPORT, {directory}, options);
    }();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(files_in(directory), all_page_files());
    // The count is written out here because all_page_files is itself computed: a mistake in its
    // loops would otherwise change the expectation along with it.
    EXPECT_EQ(files_in(directory).size(), 20u) << "14 + 3 + 3 pages";
    std::string listed;
    for (const std::string& name : pages_in_order()) listed += directory + "/" + name + "\n";
    // The whole output is compared, so the order of the pages, one path to a line and the absence
    // of any other line are all checked at once.
    EXPECT_EQ(run.out, listed);
    for (const std::string& name : all_page_files()) {
        Image image;
        ASSERT_TRUE(read_png(directory + "/" + name, image)) << name;
        EXPECT_EQ(image.width, 800);
        EXPECT_EQ(image.height, 600);
    }
    struct stat info;
    ASSERT_EQ(stat((directory + "/octagon_atlas-1.png").c_str(), &info), 0);
    // A temporary made as mkstemp makes it has mode 0600, and a rename keeps that mode. This holds
    // only if the finished picture gets the ordinary mode, and if the umask of the test run leaves
    // the group its read bit.
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a picture is readable like any file the user makes";
    remove_tree(directory);
}

// A directory named with a slash at its end, as a shell completes it.
TEST(PageExport, ListsPathsWithOneSlashAfterTheDirectory) {
    const std::string directory = make_temporary_directory();
    // The argument ends in a slash, but the expected lines are built from the name without it, so
    // a path with two slashes in a row would fail the comparison.
    const PlainRun run = run_plain_with_arguments(EXPORT, {directory + "/"}, in_program_dir());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string listed;
    for (const std::string& name : pages_in_order()) listed += directory + "/" + name + "\n";
    EXPECT_EQ(run.out, listed);
    remove_tree(directory);
}

TEST(PageExport, WritesIntoTheCurrentDirectoryByDefault) {
    const std::string directory = make_temporary_directory();
    // The working directory is also where the font is looked for, so the new folder needs its own
    // times.ttf. The link then counts among the folder's files and is added to the expected set
    // below.
    ASSERT_EQ(symlink((std::string(PROGRAM_DIR) + "/times.ttf").c_str(), (directory + "/times.ttf").c_str()), 0);
    RunOptions options = in_program_dir();
    options.working_dir = directory;
    const PlainRun run = run_plain_with_arguments(EXPORT, {}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected = all_page_files();
    expected.insert("times.ttf");
    EXPECT_EQ(files_in(directory), expected);
    remove_tree(directory);
}

TEST(PageExport, FailsClearlyAndLeavesNoPartialFile) {
    const std::string target = make_temporary_directory();
    const std::string no_font = make_temporary_directory();
    // This file lies beside the target folder and not in it, so the target can be checked for
    // being empty after each case. It therefore needs its own removal at the end.
    const std::string plain_file = target + "-file";
    FILE* f = std::fopen(plain_file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string working_dir;
        int status;
        std::string says;
    };
    // Status 1 is for work that failed and 2 for a wrong command line. The texts are searched for
    // within the error output, so the /proc case can leave the system's reason open after the
    // colon. No file can be created in /proc even by root, which makes that case hold for any
    // user.
    const Case cases[] = {
        {"font missing", {target}, no_font, 1, "page_export: cannot open the font file \"times.ttf\" in " + no_font},
        {"no such directory", {target + "/absent"}, PROGRAM_DIR, 1,
         "page_export: cannot use " + target + "/absent: No such file or directory"},
        {"not a directory", {plain_file}, PROGRAM_DIR, 1, "page_export: cannot use " + plain_file + ": not a directory"},
        {"an empty name", {""}, PROGRAM_DIR, 1, "page_export: cannot use the directory \"\": its name is empty\n"},
        {"cannot be written", {"/proc"}, PROGRAM_DIR, 1, "page_export: cannot write /proc/hexagon_steps-01.png: "},
        {"too many arguments", {target, target}, PROGRAM_DIR, 2, "usage: page_export [--format png|svg|tikz] [--width CM] [DIRECTORY]"},
    };
    for (const Case& c : cases) {
        RunOptions options = in_program_dir();
        options.working_dir = c.working_dir;
        const PlainRun run = run_plain_with_arguments(EXPORT, c.arguments, options);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_TRUE(files_in(target).empty()) << c.what;
    }

    // One file that cannot be written: the pages before it are complete,
    // nothing of it or after it is left.
    ASSERT_EQ(mkdir((target + "/hexagon_steps-05.png").c_str(), 0755), 0);
    // A folder now stands under the fifth page's name, and a file cannot be renamed over a folder.
    // Unlike a missing write permission, this stops root too. Pages 1 to 4 are written before it
    // is reached.
    const PlainRun run = run_plain_with_arguments(EXPORT, {target}, in_program_dir());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("page_export: cannot write " + target + "/hexagon_steps-05.png: "), std::string::npos) << run.err;
    // The fifth name in this set is the folder made above, not a picture. Page 6 and a temporary
    // of page 5 would both show as extra names.
    EXPECT_EQ(files_in(target), (std::set<std::string>{"hexagon_steps-01.png", "hexagon_steps-02.png", "hexagon_steps-03.png",
                                                        "hexagon_steps-04.png", "hexagon_steps-05.png"}));
    for (const char* name : {"hexagon_steps-01.png", "hexagon_steps-04.png"}) {
        Image image;
        EXPECT_TRUE(read_png(target + "/" + name, image)) << name << " is not a whole picture";
    }
    remove_tree(target);
    remove_tree(no_font);
    std::remove(plain_file.c_str());
}

TEST(PageExport, ThePicturesInTheReadmeAreCurrent) {
    const std::string directory = make_temporary_directory();
    const PlainRun run = run_plain_with_arguments(EXPORT, {directory}, in_program_dir());
    ASSERT_EQ(run.status, 0) << run.err;
    // One page of each of the three kinds stands for the rest. The pictures are compared after
    // reading them as images, so the test asks for equal pictures and not for equal PNG files.
    for (const char* name : {"hexagon_steps-03.png", "octagon_atlas-1.png", "flip_lattice-1.png"}) {
        Image fresh, shown;
        ASSERT_TRUE(read_png(directory + "/" + name, fresh));
        ASSERT_TRUE(read_png(std::string(DOCS_DIR) + "/" + name, shown)) << name;
        EXPECT_TRUE(fresh == shown) << "docs/" << name << " is out of date: scripts/run.sh page_export docs";
    }
    remove_tree(directory);
}

// The explorer's pictures in the README: the first hexagon played to its
// last step, then the flip of its diagonal (0 3); the atlas of the octagon,
// the lattice of five factors and the classes of eight.
TEST(PageExport, TheExplorerPicturesInTheReadmeAreCurrent) {
    struct Case {
        const char* script;
        const char* picture;  // the last one the script draws
        const char* docs_name;
        const char* size = nullptr;  // --size, if any
        bool phone = false;          // as the site's page on a phone at three device pixels to one
    };
    // The number in a picture's name is the count of inputs played so far, with 000 for the start.
    // Four times right and one click make five inputs, so the last picture is 005; plus, plus and
    // six times right make 008. A script that gains or loses a word needs its picture name changed
    // with it.
    const Case cases[] = {
        {"right right right right 200,200", "triangulation_explorer-005.png", "triangulation_explorer-flip.png"},
        {"plus plus a", "triangulation_explorer-003.png", "triangulation_explorer-atlas.png"},
        {"l", "triangulation_explorer-001.png", "triangulation_explorer-lattice.png"},
        {"plus plus plus c", "triangulation_explorer-004.png", "triangulation_explorer-classes.png"},
        {"plus f right right right", "triangulation_explorer-005.png", "triangulation_explorer-families.png"},
        {"plus plus t d p right right right", "triangulation_explorer-008.png", "triangulation_explorer-path.png"},
        {"l 420,560 570,235", "triangulation_explorer-003.png", "triangulation_explorer-interval.png"},
        {"plus plus right right right right right right", "triangulation_explorer-008.png",
         "triangulation_explorer-projector.png", "1920x1080"},
        {"plus right right right right right", "triangulation_explorer-006.png", "triangulation_explorer-phone.png",
         "1170x1396", true},
    };
    for (const Case& c : cases) {
        const std::string directory = make_temporary_directory();
        std::vector<std::string> arguments = {"--explorer", c.script, directory};
        // These options follow the script and the directory, so the runs also rely on options
        // being accepted after the directory.
        if (c.size != nullptr) arguments.insert(arguments.end(), {"--size", c.size});
        if (c.phone) arguments.insert(arguments.end(), {"--page-buttons", "--least-text", "36"});
        const PlainRun run = run_plain_with_arguments(EXPORT, arguments, in_program_dir());
        ASSERT_EQ(run.status, 0) << run.err;
        Image fresh, shown;
        ASSERT_TRUE(read_png(directory + "/" + c.picture, fresh)) << c.script;
        ASSERT_TRUE(read_png(std::string(DOCS_DIR) + "/" + c.docs_name, shown)) << c.docs_name;
        EXPECT_TRUE(fresh == shown) << "docs/" << c.docs_name << " is out of date: page_export --explorer \""
                                    << c.script << "\"" << (c.size != nullptr ? std::string(" --size ") + c.size : "")
                                    << (c.phone ? " --page-buttons --least-text 36" : "")
                                    << ", then keep " << c.picture;
        remove_tree(directory);
    }
}

std::string times_ttf() { return std::string(PROGRAM_DIR) + "/times.ttf"; }

// A folder holding, as times.ttf, the first `bytes` bytes of the real font.
std::string folder_with_cut_font(std::size_t bytes) {
    const std::string directory = make_temporary_directory();
    const std::string font = read_file(times_ttf());
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program starts. substr stops at the end of the font, so a count above its size would
    // give a whole copy.
    std::ofstream(directory + "/times.ttf", std::ios::binary) << font.substr(0, bytes);
    return directory;
}

TEST(PageExport, RefusesAFontItCannotUse) {
    const std::string target = make_temporary_directory();
    struct Case { std::string what; std::string folder; std::string says; };
    // The last three folders start empty and get their odd times.ttf just below, by position in
    // this list. A case put in before them shifts those indices.
    std::vector<Case> cases = {
        {"cut to 50 000 bytes", folder_with_cut_font(50000), "it renders no text"},
        {"cut to 200 000 bytes", folder_with_cut_font(200000), "it renders no text"},
        {"a FIFO", make_temporary_directory(), "not a regular file"},
        {"a directory", make_temporary_directory(), "not a regular file"},
        {"a link to itself", make_temporary_directory(), "Too many levels of symbolic links"},
    };
    ASSERT_EQ(mkfifo((cases[2].folder + "/times.ttf").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((cases[3].folder + "/times.ttf").c_str(), 0755), 0);
    // A relative link is resolved from the folder it lies in, so this one leads back to itself and
    // opening it gives the loop error.
    ASSERT_EQ(symlink("times.ttf", (cases[4].folder + "/times.ttf").c_str()), 0);
    if (geteuid() != 0) {  // root reads whatever the mode says
        // Opening fails before the contents matter, so the expected reason is the permission and
        // not the damaged font, although this copy is cut too.
        cases.push_back({"unreadable", folder_with_cut_font(400000), "Permission denied"});
        ASSERT_EQ(chmod((cases.back().folder + "/times.ttf").c_str(), 0), 0);
    }
    for (const Case& c : cases) {
        RunOptions options = in_program_dir();
        options.working_dir = c.folder;
        // Opening a FIFO for reading waits until someone writes to it, and nobody does here. The
        // time limit turns such a wait into a failed case instead of a test that hangs.
        options.timeout = std::chrono::seconds(5);
        const PlainRun run = run_plain_with_arguments(EXPORT, {target}, options);
        EXPECT_EQ(run.status, 1) << c.what;
        // The error output is compared whole, so nothing may come before or after this one line.
        // Only the case of a font that opens but renders nothing carries the added hint about a
        // damaged file.
        EXPECT_EQ(run.err, "page_export: cannot open the font file \"times.ttf\" in " + c.folder + ": " + c.says +
                               (c.says == "it renders no text" ? " (a damaged or cut-short font file?)\n" : "\n"))
            << c.what;
        EXPECT_TRUE(files_in(target).empty()) << c.what;
        remove_tree(c.folder);
    }
    remove_tree(target);
}

TEST(PageExport, AnOutputThatCannotBeWrittenIsReported) {
    // Two different failures of the same output: a closed descriptor refuses a write as a bad
    // descriptor, while /dev/full opens normally and then refuses each write for lack of space.
    for (const bool closed : {false, true}) {
        const std::string directory = make_temporary_directory();
        RunOptions options = in_program_dir();
        if (closed) {
            options.stdout_closed = true;
        } else {
            options.stdout_path = "/dev/full";
        }
        const PlainRun run = run_plain_with_arguments(EXPORT, {directory}, options);
        EXPECT_EQ(run.status, 1) << closed;
        EXPECT_EQ(run.err, std::string("page_export: cannot write the output: ") +
                               (closed ? "Bad file descriptor\n" : "No space left on device\n"));
        // How many pages were written before the failure is left open. Whatever is there must be a
        // whole picture, so a temporary or a half-written page fails here.
        for (const std::string& name : files_in(directory)) {
            Image image;
            EXPECT_TRUE(read_png(directory + "/" + name, image)) << name << " is not a whole picture";
        }
        remove_tree(directory);
    }
}

TEST(PageExport, ThePictureLibrarySpeaksOnlyThroughOurMessage) {
    const std::string directory = make_temporary_directory();
    RunOptions options = in_program_dir();
    options.file_size_limit = 1000;  // no page fits
    const PlainRun run = run_plain_with_arguments(EXPORT, {directory}, options);
    EXPECT_EQ(run.status, 1);
    // Equality and not a search: a line that the PNG library printed by itself would make the text
    // differ, even if our message were there as well.
    EXPECT_EQ(run.err, "page_export: cannot write " + directory + "/hexagon_steps-01.png: File too large\n");
    EXPECT_TRUE(files_in(directory).empty());
    remove_tree(directory);
}

// As `(ulimit -f 8; page_export DIR)` in a shell: SIGXFSZ as it comes.
TEST(PageExport, AFileSizeLimitIsReportedAndLeavesNoTemporary) {
    const std::string directory = make_temporary_directory();
    RunOptions options = in_program_dir();
    options.file_size_limit = 8 * 1024;  // the small pages fit, the atlas does not
    // By default SIGXFSZ kills the process. Exit status 1 together with the message shows that the
    // program deals with the signal itself, without relying on its parent to have it ignored.
    options.file_size_signal_ignored = false;
    const PlainRun run = run_plain_with_arguments(EXPORT, {directory}, options);
    EXPECT_EQ(run.status, 1);
    const std::string prefix = "page_export: cannot write " + directory + "/";
    const std::string suffix = ".png: File too large\n";
    // Which page first exceeds the limit is not fixed here, so only the text before and after its
    // name is compared.
    EXPECT_EQ(run.err.compare(0, prefix.size(), prefix), 0) << run.err;
    // The length is checked first because the subtraction is unsigned: a message shorter than the
    // suffix would wrap around to a huge position and compare would throw.
    EXPECT_TRUE(run.err.size() > suffix.size() && run.err.compare(run.err.size() - suffix.size(), suffix.size(), suffix) == 0)
        << run.err;
    for (const std::string& name : files_in(directory)) {
        EXPECT_EQ(name.find(".partial-"), std::string::npos) << name << " left behind";
        Image image;
        EXPECT_TRUE(read_png(directory + "/" + name, image)) << name << " is not a whole picture";
    }
    remove_tree(directory);
}

bool is_partial(const std::string& name) { return name.find(".partial-") != std::string::npos; }

// The first such name in sorted order, or an empty string if there is none. Each call reads the
// folder anew, which the signal test relies on while the program is running.
std::string partial_in(const std::string& directory) {
    for (const std::string& name : files_in(directory))
        if (is_partial(name)) return name;
    return "";
}

TEST(PageExport, ASignalRemovesThePictureBeingWritten) {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string directory = make_temporary_directory();
        // The log lies beside the folder, not in it, so it is neither taken for a page nor removed
        // by remove_tree.
        Process process = start_process(EXPORT, in_program_dir(), directory + "-log", {directory});
        ASSERT_GT(process.pid, 0);
        // Catch it with a picture half written, and hold it there.
        bool caught = false;
        const auto deadline = Clock::now() + DEFAULT_DEADLINE;
        while (!caught && still_running(process) && Clock::now() < deadline) {
            // There is no sleep between looks, because a temporary exists only for the short time
            // in which one picture is written.
            if (partial_in(directory).empty()) continue;
            kill(process.pid, SIGSTOP);
            // The picture may have been finished and renamed between the first look and the stop.
            // Only a temporary still seen after SIGSTOP counts; otherwise the process is let go on
            // and the search continues.
            caught = !partial_in(directory).empty();
            if (!caught) kill(process.pid, SIGCONT);
        }
        ASSERT_TRUE(caught) << "never saw a picture being written";
        // A stopped process does not act on this signal yet; it stays pending. Sent before
        // SIGCONT, it is already waiting when the process resumes, so the picture does not get
        // finished first.
        kill(process.pid, signal_number);
        kill(process.pid, SIGCONT);
        // The shell's convention for an end by signal: 130 for SIGINT, 143 for SIGTERM and 129 for
        // SIGHUP.
        EXPECT_EQ(wait_exit(process), 128 + signal_number) << read_file(directory + "-log");
        EXPECT_EQ(partial_in(directory), "") << "left behind by signal " << signal_number;
        for (const std::string& name : files_in(directory)) {
            Image image;
            EXPECT_TRUE(read_png(directory + "/" + name, image)) << name << " is not a whole picture";
        }
        remove_tree(directory);
        std::remove((directory + "-log").c_str());
    }
}

TEST(PageExport, TheNextRunRemovesTemporariesLeftBehind) {
    const std::string directory = make_temporary_directory();
    // A leftover is known by a page's exact name, then .partial- and six characters. Each of the
    // other names breaks one part of that: notes.txt is no page, keep has four characters, and
    // page 3 lacks its leading zero. Those belong to the user and must survive the run.
    const std::set<std::string> ours = {"hexagon_steps-03.png.partial-Ab3dE9", "octagon_atlas-2.png.partial-zzzzzz"};
    const std::set<std::string> others = {"notes.txt.partial-Ab3dE9", "hexagon_steps-03.png.partial-keep",
                                          "hexagon_steps-3.png.partial-Ab3dE9"};
    for (const std::set<std::string>* names : {&ours, &others})
        for (const std::string& name : *names) std::ofstream(directory + "/" + name) << "half a picture";
    const PlainRun run = run_plain_with_arguments(EXPORT, {directory}, in_program_dir());
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected = all_page_files();
    expected.insert(others.begin(), others.end());
    EXPECT_EQ(files_in(directory), expected);
    remove_tree(directory);
}

// The explorer's pages: one for the start and one per input, and nothing
// else; a script that is not one is refused before anything is written.
TEST(PageExport, ExplorerScriptGivesOnePicturePerInput) {
    const std::string directory = make_temporary_directory();
    ASSERT_FALSE(directory.empty());
    const PlainRun run =
        run_plain_with_arguments(EXPORT, {"--explorer", "right 200,200 backspace a", directory}, in_program_dir());
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected;
    std::string listed;
    // Four inputs give five pictures, 000 to 004. The fixed two zeros in the name suffice because
    // k stays a single digit.
    for (int k = 0; k <= 4; ++k) {
        const std::string name = "triangulation_explorer-00" + std::to_string(k) + ".png";
        expected.insert(name);
        listed += directory + "/" + name + "\n";
    }
    EXPECT_EQ(files_in(directory), expected);
    EXPECT_EQ(run.out, listed);
    // The flip and its undo: the page after the undo is the one before the flip.
    Image after_step, after_undo, after_flip;
    ASSERT_TRUE(read_png(directory + "/triangulation_explorer-001.png", after_step));
    ASSERT_TRUE(read_png(directory + "/triangulation_explorer-002.png", after_flip));
    ASSERT_TRUE(read_png(directory + "/triangulation_explorer-003.png", after_undo));
    // Without this check, a click that did nothing would let the comparison after the undo pass
    // although nothing had been undone.
    EXPECT_FALSE(after_flip == after_step);
    EXPECT_TRUE(after_undo == after_step);
    remove_tree(directory);

    // The most a script takes is in the usage, and one more is refused as that.
    const PlainRun help = run_plain_with_arguments(EXPORT, {"--help"}, in_program_dir());
    EXPECT_NE(help.out.find("at most 999 inputs"), std::string::npos) << help.out;
    std::string one_too_many;
    // Each round adds five characters, so with the last space removed the script is 4999
    // characters long and holds 1000 words, one above the limit.
    for (int input = 0; input < 1000; ++input) one_too_many += "left ";
    one_too_many.pop_back();
    struct Bad {
        std::vector<std::string> arguments;
        // False where the last option lacks its value: a directory put after it would be taken as
        // that value, and the case would test something else.
        bool then_directory;
        std::string says;
    };
    // Cutting five characters from the long script removes its last space and word and leaves 999
    // words with no space at the end. The added text joins the last of them to make leftsideways,
    // so the count is within the limit and word 999 is the one refused.
    const Bad bad[] = {
        {{"--explorer", "right sideways"}, true, "word 2 of the script"},
        {{"--explorer", "900,10"}, true, "word 1 of the script"},
        {{"--explorer"}, false, "--explorer takes one script"},
        {{"--explorer", "a", "--explorer", "b"}, true, "--explorer takes one script"},
        {{"--explorer", one_too_many}, true, "page_export: --explorer: the script has more than 999 inputs, the most it takes\n"},
        {{"--explorer", one_too_many.substr(0, one_too_many.size() - 5) + "sideways"}, true,
         "page_export: --explorer: word 999 of the script is no key name or click X,Y on the page\n"},
        // The page of a phone's site, and only the explorer's.
        {{"--page-buttons"}, true, "page_export: only --explorer takes '--page-buttons'\n"},
        {{"--least-text", "12"}, true, "page_export: only --explorer takes '--least-text'\n"},
        {{"--explorer", "a", "--page-buttons", "--page-buttons"}, true, "page_export: --page-buttons given twice\n"},
        {{"--explorer", "a", "--least-text", "7"}, true, "not a text size in pixels from 8 to 96 '7'"},
        {{"--explorer", "a", "--least-text", "97"}, true, "not a text size in pixels from 8 to 96 '97'"},
        {{"--explorer", "a", "--least-text", "12px"}, true, "not a text size in pixels from 8 to 96 '12px'"},
        {{"--explorer", "a", "--least-text"}, false, "a value is missing after '--least-text'"},
    };
    for (const Bad& b : bad) {
        // Every case gets a new folder, even those that do not pass it on, so the check for
        // emptiness afterwards cannot be upset by an earlier case.
        const std::string empty = make_temporary_directory();
        std::vector<std::string> arguments = b.arguments;
        if (b.then_directory) arguments.push_back(empty);
        const PlainRun refused = run_plain_with_arguments(EXPORT, arguments, in_program_dir());
        EXPECT_EQ(refused.status, 2) << b.says;
        EXPECT_NE(refused.err.find(b.says), std::string::npos) << refused.err;
        EXPECT_TRUE(files_in(empty).empty()) << b.says;
        remove_tree(empty);
    }
}

// A figure on a page of another size: the same figure in proportion,
// centred, as large as the page allows; and --size only where a page has a
// size to take.
TEST(PageExport, AFigureTakesThePageSizeItIsGiven) {
    struct Box {
        // The box starts inside out, with its left and top beyond any page used here, so the first
        // pixel that is not white sets all four sides. A page that is white throughout keeps left
        // greater than right.
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    };
    const auto non_white = [](const Image& image) {
        Box b;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb c = image.at(x, y);
                if (c.r == 255 && c.g == 255 && c.b == 255) continue;
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
        return b;
    };
    const std::string directory = make_temporary_directory();
    Image pages[2];
    // No size means the default page of 800 x 600. The second is exactly twice that in both
    // directions, which is what the factor 2 below rests on.
    const char* sizes[2] = {nullptr, "1600x1200"};
    for (int k = 0; k < 2; ++k) {
        std::vector<std::string> arguments = {"--figure", "(x((xx)(xx)))", "--no-numbers"};
        if (sizes[k] != nullptr) arguments.insert(arguments.end(), {"--size", sizes[k]});
        arguments.push_back(directory + "/figure-" + std::to_string(k) + ".png");
        const PlainRun run = run_plain_with_arguments(EXPORT, arguments, in_program_dir());
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(read_png(arguments.back(), pages[k]));
    }
    EXPECT_EQ(pages[0].width, 800);
    EXPECT_EQ(pages[1].width, 1600);
    EXPECT_EQ(pages[1].height, 1200);
    const Box small = non_white(pages[0]), large = non_white(pages[1]);
    // Twice as far from the page's centre, to a pixel or two of rounding.
    for (const auto& [a, b, what] : {std::tuple{small.left - 400, large.left - 800, "left"},
                                     std::tuple{small.right - 400, large.right - 800, "right"},
                                     std::tuple{small.top - 300, large.top - 600, "top"},
                                     std::tuple{small.bottom - 300, large.bottom - 600, "bottom"}}) {
        // If the small figure's left edge is at 100, it lies 300 left of the centre at 400. The
        // large one should then lie 600 left of its centre at 800, at about 200. The right and
        // bottom edges are the last pixels inside the figure, so doubling is already one off
        // there: 699 gives 598, while 1399 gives 599.
        EXPECT_NEAR(2 * a, b, 3) << what;
    }
    const PlainRun pages_sized = run_plain_with_arguments(EXPORT, {"--size", "1600x1200", directory}, in_program_dir());
    EXPECT_EQ(pages_sized.status, 2);
    EXPECT_NE(pages_sized.err.find("only --explorer and --figure take '--size'"), std::string::npos) << pages_sized.err;
    remove_tree(directory);
}

// Each run's clean-up of temporaries left behind must leave alone the one
// the other run is writing at that moment.
TEST(PageExport, TwoRunsIntoOneFolderBothSucceed) {
    const std::string directory = make_temporary_directory();
    constexpr int ROUNDS = 12;  // before the writers locked their temporaries, most rounds failed
    // Whether the two runs meet on the same file at the same moment is a matter of timing, so one
    // round proves little. From the second round on, both also replace pages that are already
    // there.
    for (int round = 0; round < ROUNDS; ++round) {
        Process first = start_process(EXPORT, in_program_dir(), directory + "-log1", {directory});
        Process second = start_process(EXPORT, in_program_dir(), directory + "-log2", {directory});
        ASSERT_GT(first.pid, 0);
        ASSERT_GT(second.pid, 0);
        const int first_status = wait_exit(first);
        // Both are waited for before either status is checked, because a failed ASSERT leaves the
        // test at once and would otherwise leave the second program running.
        const int second_status = wait_exit(second);
        ASSERT_EQ(first_status, 0) << "round " << round << ": " << read_file(directory + "-log1");
        ASSERT_EQ(second_status, 0) << "round " << round << ": " << read_file(directory + "-log2");
        ASSERT_EQ(files_in(directory), all_page_files()) << "round " << round;
    }
    for (const std::string& name : files_in(directory)) {
        Image image;
        EXPECT_TRUE(read_png(directory + "/" + name, image)) << name << " is not a whole picture";
    }
    remove_tree(directory);
    std::remove((directory + "-log1").c_str());
    std::remove((directory + "-log2").c_str());
}

}  // namespace

namespace {

struct stat status_of(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself and not at what it leads to, which is how the tests can tell
    // that a link is still there. On failure the mode is 0, so S_ISLNK, S_ISCHR and S_ISFIFO all
    // answer no for a missing path.
    if (lstat(path.c_str(), &info) != 0) info.st_mode = 0;
    return info;
}

// A small figure with fixed arguments, so that only the path differs between calls. The tests
// compare the results byte for byte, which requires that the SVG does not depend on the name it is
// written to.
PlainRun export_figure_to(const std::string& path) {
    return run_plain_with_arguments(EXPORT, {"--figure", "(x(xx))", "--format", "svg", path}, in_program_dir());
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// What is already at FILE decides where the picture goes: a link's target
// is replaced, a file keeps its mode, a device or a FIFO is written into as it
// is, and what cannot be replaced whole is refused, left as it was.
TEST(PageExport, WritesIntoWhatIsAtThePathWithoutReplacingIt) {
    const std::string folder = make_temporary_directory();
    ASSERT_EQ(export_figure_to(folder + "/plain.svg").status, 0);
    const std::string picture = read_file(folder + "/plain.svg");
    ASSERT_NE(picture.find("<svg"), std::string::npos);

    struct Case {
        const char* what;
        std::string path;
        int status;
        std::string says;  // for a refusal, the reason given
    };
    const std::string old_text = "what was there\n";

    // A symbolic link, relative, to a file in another folder, and one to a
    // file not yet made.
    ASSERT_EQ(mkdir((folder + "/elsewhere").c_str(), 0755), 0);
    write_text(folder + "/elsewhere/target.svg", old_text);
    // The target is given relative to the link's folder, while the program runs in PROGRAM_DIR.
    // Resolving it from the working directory would miss the file.
    ASSERT_EQ(symlink("elsewhere/target.svg", (folder + "/link.svg").c_str()), 0);
    ASSERT_EQ(symlink("elsewhere/new.svg", (folder + "/dangling.svg").c_str()), 0);
    // A private file.
    write_text(folder + "/private.svg", old_text);
    ASSERT_EQ(chmod((folder + "/private.svg").c_str(), 0600), 0);
    // Someone else's file, which only root may write and give back.
    const bool root = geteuid() == 0;
    // For an ordinary user this stays the user's own file and the case is a plain replacement; the
    // owner checks below choose their expectation by the same flag.
    write_text(folder + "/owned.svg", old_text);
    constexpr uid_t NOBODY = 65534;
    if (root) {
        ASSERT_EQ(chown((folder + "/owned.svg").c_str(), NOBODY, NOBODY), 0);
    }
    // Two names of one file.
    write_text(folder + "/first.svg", old_text);
    // A rename puts a new file under one name only, so second.svg would hold the picture while
    // first.svg kept the old text. That is why this case expects a refusal.
    ASSERT_EQ(link((folder + "/first.svg").c_str(), (folder + "/second.svg").c_str()), 0);
    // Character devices: the system's null device through a link, and as
    // root a node of its own.
    ASSERT_EQ(symlink("/dev/null", (folder + "/to-null").c_str()), 0);
    if (root) {
        ASSERT_EQ(mknod((folder + "/mynull").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    // A FIFO nobody reads, and an empty folder.
    ASSERT_EQ(mkfifo((folder + "/unread").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((folder + "/empty").c_str(), 0755), 0);

    // Without root there is no mynull, and that case repeats the link to /dev/null instead. The
    // three refusals come last and expect status 1 with their exact reasons.
    const Case cases[] = {
        {"a link", folder + "/link.svg", 0, ""},
        {"a link to nothing yet", folder + "/dangling.svg", 0, ""},
        {"a private file", folder + "/private.svg", 0, ""},
        {"someone else's file", folder + "/owned.svg", 0, ""},
        {"a link to /dev/null", folder + "/to-null", 0, ""},
        {"a device", root ? folder + "/mynull" : folder + "/to-null", 0, ""},
        {"a hard link", folder + "/second.svg", 1, "it has 2 names (hard links), which replacing it would part; remove the others first\n"},
        {"a FIFO nobody reads", folder + "/unread", 1, "nobody reads the FIFO\n"},
        {"an empty folder", folder + "/empty/", 1, "Is a directory\n"},
    };
    for (const Case& c : cases) {
        const PlainRun run = export_figure_to(c.path);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << c.what;
        } else {
            EXPECT_EQ(run.err, "page_export: cannot write " + c.path + ": " + c.says) << c.what;
        }
    }
    EXPECT_TRUE(S_ISLNK(status_of(folder + "/link.svg").st_mode));
    EXPECT_EQ(read_file(folder + "/elsewhere/target.svg"), picture);
    EXPECT_TRUE(S_ISLNK(status_of(folder + "/dangling.svg").st_mode));
    EXPECT_EQ(read_file(folder + "/elsewhere/new.svg"), picture);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits,
    // so the comparison is with the mode given to chmod alone.
    EXPECT_EQ(status_of(folder + "/private.svg").st_mode & 07777, 0600u);
    EXPECT_EQ(read_file(folder + "/private.svg"), picture);
    EXPECT_EQ(read_file(folder + "/owned.svg"), picture);
    EXPECT_EQ(status_of(folder + "/owned.svg").st_uid, root ? NOBODY : geteuid());
    EXPECT_EQ(status_of(folder + "/owned.svg").st_gid, root ? NOBODY : getegid());
    // Equal inode numbers mean that both names still lead to one file. Together with the old text
    // below, this shows that the refusal came before anything was changed.
    EXPECT_EQ(status_of(folder + "/first.svg").st_ino, status_of(folder + "/second.svg").st_ino);
    EXPECT_EQ(read_file(folder + "/second.svg"), old_text);
    EXPECT_TRUE(S_ISLNK(status_of(folder + "/to-null").st_mode));
    EXPECT_TRUE(S_ISCHR(status_of("/dev/null").st_mode));
    if (root) {
        EXPECT_TRUE(S_ISCHR(status_of(folder + "/mynull").st_mode));
    }
    EXPECT_TRUE(S_ISFIFO(status_of(folder + "/unread").st_mode));
    EXPECT_TRUE(files_in(folder + "/empty").empty());
    // Nothing else was made: no temporary left, none beside the links.
    EXPECT_EQ(files_in(folder), (std::set<std::string>{"plain.svg", "elsewhere", "link.svg", "dangling.svg", "private.svg",
                                                        "owned.svg", "first.svg", "second.svg", "to-null", "unread", "empty",
                                                        root ? "mynull" : "plain.svg"}));
    // The finished files lie where the links lead, so a temporary could also have been left in
    // this folder; it must hold just the two targets.
    EXPECT_EQ(files_in(folder + "/elsewhere"), (std::set<std::string>{"target.svg", "new.svg"}));
    remove_tree(folder);
}

// A reader waiting on a FIFO gets the picture, and the FIFO stays.
TEST(PageExport, AFifoWithAReaderGetsThePicture) {
    const std::string folder = make_temporary_directory();
    ASSERT_EQ(export_figure_to(folder + "/plain.svg").status, 0);
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Without O_NONBLOCK this open would wait for a writer that is only started afterwards. The
    // descriptor stays open during the run, so the program finds a reader.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const PlainRun run = export_figure_to(fifo);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string got;
    char buffer[4096];
    // Nothing is read until the program has ended, so the picture has to fit into the pipe's
    // buffer. With the writer gone, read returns 0 once the buffer is drained, and that ends the
    // loop.
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    close(reader);
    EXPECT_EQ(got, read_file(folder + "/plain.svg"));
    EXPECT_TRUE(S_ISFIFO(status_of(fifo).st_mode));
    remove_tree(folder);
}

// The pages into a folder follow the same rules as a figure's FILE.
TEST(PageExport, PagesIntoAFolderWriteIntoWhatIsThere) {
    const std::string folder = make_temporary_directory();
    const std::string elsewhere = make_temporary_directory();
    // The target does not exist yet and lies in a different folder, so this page has to be created
    // there and not beside the link. The page after it goes to the null device and leaves nothing
    // to read.
    ASSERT_EQ(symlink((elsewhere + "/kept.svg").c_str(), (folder + "/flip_lattice-1.svg").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (folder + "/flip_lattice-2.svg").c_str()), 0);
    write_text(folder + "/hexagon_steps-01.svg", "old");
    ASSERT_EQ(chmod((folder + "/hexagon_steps-01.svg").c_str(), 0640), 0);
    const PlainRun run = run_plain_with_arguments(EXPORT, {"--format", "svg", folder}, in_program_dir());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(S_ISLNK(status_of(folder + "/flip_lattice-1.svg").st_mode));
    // The title names the page, so this shows that the right one went through the link and not
    // merely that some SVG did.
    EXPECT_NE(read_file(elsewhere + "/kept.svg").find("<title>flip_lattice, page 1"), std::string::npos);
    EXPECT_TRUE(S_ISLNK(status_of(folder + "/flip_lattice-2.svg").st_mode));
    EXPECT_EQ(status_of(folder + "/hexagon_steps-01.svg").st_mode & 07777, 0640u);
    EXPECT_NE(read_file(folder + "/hexagon_steps-01.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(files_in(elsewhere), std::set<std::string>{"kept.svg"});
    // The two links and the old file stand under page names, so the count is still 14 + 3 + 3. A
    // temporary left behind would make it 21.
    EXPECT_EQ(files_in(folder).size(), 20u);
    remove_tree(folder);
    remove_tree(elsewhere);
}
