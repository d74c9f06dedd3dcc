// The command line of every program: --help, and arguments it does not take.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

struct Program {
    const char* name;
    const char* usage_line;    // the first line of its usage
    const char* usage_names;   // something the usage must say
    std::vector<std::string> too_many;  // more plain arguments than it takes
};

const Program PROGRAMS[] = {
    {"bracket_console", "usage: bracket_console [--factors N]\n", "key", {"walk"}},
    {"hexagon_steps", "usage: hexagon_steps\n", "times.ttf", {"page"}},
    {"octagon_atlas", "usage: octagon_atlas\n", "display", {"page"}},
    {"page_export", "usage: page_export [--format png|svg|tikz] [--width CM] [DIRECTORY]\n", "times.ttf", {"/tmp", "/tmp"}},
    {"triangulation_explorer", "usage: triangulation_explorer\n", "Backspace", {"5"}},
};

// No display and no font where they run: refusing or helping needs neither,
// and a program that started anyway would fail differently.
RunOptions nowhere() {
    RunOptions options;
    options.working_dir = "/";
    options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return options;
}

TEST(Arguments, HelpPrintsTheUsageAndEnds) {
    for (const Program& p : PROGRAMS) {
        for (const char* help : {"--help", "-h"}) {
            const PlainRun run = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/" + p.name, {help}, nowhere());
            EXPECT_EQ(run.status, 0) << p.name << " " << help << ": " << run.err;
            EXPECT_EQ(run.out.rfind(p.usage_line, 0), 0u) << p.name << ": " << run.out;
            EXPECT_NE(run.out.find(p.usage_names), std::string::npos) << p.name << ": " << run.out;
            EXPECT_EQ(run.err, "") << p.name;
        }
    }
}

TEST(Arguments, AnythingElseIsRefusedWithTheUsage) {
    for (const Program& p : PROGRAMS) {
        const std::string path = std::string(PROGRAM_DIR) + "/" + p.name;
        const std::vector<std::vector<std::string>> refused = {{"--verbose"}, {"-x"}, {"--help", "more"}, {"--version", "more"}, p.too_many};
        for (const std::vector<std::string>& arguments : refused) {
            const PlainRun run = run_plain_with_arguments(path, arguments, nowhere());
            const std::string shown = p.name + (" " + arguments[0]);
            EXPECT_EQ(run.status, 2) << shown;
            EXPECT_EQ(run.err.rfind(std::string(p.name) + ": ", 0), 0u) << shown << ": " << run.err;
            EXPECT_NE(run.err.find(p.usage_line), std::string::npos) << shown << ": " << run.err;
            EXPECT_EQ(run.out, "") << shown;
        }
    }
}

// One version for the whole project: a program built from a stale object, or
// one that forgot the option, shows here.
TEST(Arguments, VersionIsTheProjectsInEveryProgram) {
    const std::string version = PROJECT_VERSION;
    for (const char* name : {"bracket_console", "hexagon_steps", "octagon_atlas", "flip_lattice", "page_export"}) {
        const std::string path = std::string(PROGRAM_DIR) + "/" + name;
        const PlainRun run = run_plain_with_arguments(path, {"--version"}, nowhere());
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, std::string(name) + " (bracketings) " + version + "\n") << name;
        EXPECT_EQ(run.err, "") << name;
        const PlainRun help = run_plain_with_arguments(path, {"--help"}, nowhere());
        EXPECT_NE(help.out.find("\nVersion " + version + " of bracketings.\n"), std::string::npos) << name << ": "
                                                                                                      << help.out;
    }
}

TEST(Arguments, HelpThatCannotBeWrittenIsReported) {
    for (const Program& p : PROGRAMS) {
        RunOptions options = nowhere();
        options.stdout_path = "/dev/full";
        const PlainRun run = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/" + p.name, {"--help"}, options);
        EXPECT_EQ(run.status, 1) << p.name;
        EXPECT_EQ(run.err, std::string(p.name) + ": cannot write the output: No space left on device\n") << p.name;
    }
}

// What a program answers in text it answers without the display: the
// executable names none of SDL, X11 or FreeType among its libraries, and a
// copy of it alone in a folder, without the windowed programs' module, still
// answers, while a window asked of that copy is refused in words.
TEST(Arguments, TextModesNeedNoDisplay) {
    struct TextMode {
        const char* program;
        std::vector<std::string> arguments;
    };
    const TextMode modes[] = {
        {"flip_lattice", {"--list", "--factors", "4"}},
        {"flip_lattice", {"--distance", "((xx)(xx))", "(x(x(xx)))"}},
        {"flip_lattice", {"--help"}},
        {"hexagon_steps", {"--help"}},
        {"octagon_atlas", {"--version"}},
        {"triangulation_explorer", {"--bogus"}},
    };
    const std::filesystem::path alone = std::filesystem::path(::testing::TempDir()) / "text-modes-alone";
    std::filesystem::remove_all(alone);
    std::filesystem::create_directories(alone);
    for (const TextMode& mode : modes) {
        const std::string built = std::string(PROGRAM_DIR) + "/" + mode.program;
        const std::string copy = (alone / mode.program).string();
        std::filesystem::copy_file(built, copy, std::filesystem::copy_options::overwrite_existing);

        RunOptions trace = nowhere();
        trace.set_env = {"LD_TRACE_LOADED_OBJECTS=1"};
        const PlainRun libraries = run_plain(copy, trace);
        EXPECT_EQ(libraries.status, 0) << mode.program << ": " << libraries.err;
        for (const char* display : {"libSDL", "libX11", "libfreetype"}) {
            EXPECT_EQ(libraries.out.find(display), std::string::npos) << mode.program << " links " << display << ":\n"
                                                                     << libraries.out;
        }

        const PlainRun expected = run_plain_with_arguments(built, mode.arguments, nowhere());
        const PlainRun run = run_plain_with_arguments(copy, mode.arguments, nowhere());
        const std::string shown = std::string(mode.program) + " " + mode.arguments[0];
        EXPECT_EQ(run.status, expected.status) << shown << ": " << run.err;
        EXPECT_EQ(run.out, expected.out) << shown;
        EXPECT_EQ(run.err, expected.err) << shown;
        EXPECT_NE(run.out.size() + run.err.size(), 0u) << shown;

        const PlainRun window = run_plain(copy, nowhere());
        EXPECT_EQ(window.status, 1) << mode.program;
        EXPECT_EQ(window.err.rfind(std::string(mode.program) + ": cannot load the windows of the programs: " +
                                       (alone / "windowed_programs.so").string() + ": ", 0), 0u)
            << mode.program << ": " << window.err;
    }
    std::filesystem::remove_all(alone);
}

}  // namespace
