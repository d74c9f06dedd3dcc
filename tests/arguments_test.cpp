// The command line of every program: --help, and arguments it does not take.
#include "process_helpers.h"

#include <gtest/gtest.h>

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

}  // namespace
