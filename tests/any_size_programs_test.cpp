// bracket_console --factors and flip_lattice --list --factors as a user runs
// them: the five-factor run unchanged, the counts of other sizes, the notation
// from ten factors on, the refusals, and the progress line of a long run on a
// terminal, which Ctrl-C ends at once.
#include "process_helpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace testing_support;

// Runs bracket_console and flip_lattice as child processes and judges them by exit status, output
// and error text alone. quiet() gives the plain runs one fixed environment, and lines_of and
// is_number take their listings apart for counting. The expected sizes follow from the Catalan
// numbers, so a listing is checked by how many lines of each kind it holds. The progress test
// instead holds a terminal and a pipe at once and must keep reading both while the program works.
const std::string CONSOLE = std::string(PROGRAM_DIR) + "/bracket_console";
const std::string LATTICE = std::string(PROGRAM_DIR) + "/flip_lattice";

// getline drops the newline and yields no extra empty line after a final one, so the size of the
// result is the number of printed lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The empty line needs its own test, since a search for a non-digit finds nothing in it either.
bool is_number(const std::string& line) {
    return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
}

TEST(ConsoleFactors, FiveFactorsIsTodaysWalkByteForByte) {
    const std::string golden = read_file(CONSOLE_GOLDEN);
    ASSERT_FALSE(golden.empty());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--factors", "5"}, std::vector<std::string>{"--factors=5"}}) {
        const PlainRun run = run_plain_with_arguments(CONSOLE, arguments, text_program_options());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out == golden) << "the output differs from " << CONSOLE_GOLDEN;
    }
}

TEST(ConsoleFactors, EverySizeWalksEachBracketingWithItsTriangles) {
    struct Case {
        int factors;
        int walks;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {6, 42}, {9, 1430}, {10, 4862}};
    for (const Case& c : cases) {
        const PlainRun run = run_plain_with_arguments(CONSOLE, {"--factors", std::to_string(c.factors)}, text_program_options());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        // The listing: one heading per level, each followed by its rows.
        int headings = 0;
        for (const std::string& line : lines) headings += line.rfind("N = ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(headings, c.factors) << c.factors;
        // The walks: a number alone on its line, then as many triangles as
        // the bracketing has groups.
        int walks = 0, triangles = 0;
        for (const std::string& line : lines) {
            if (is_number(line)) ++walks;
            if (line.rfind("(", 0) == 0 && line.find(")   ") != std::string::npos) ++triangles;
        }
        EXPECT_EQ(walks, c.walks) << c.factors;
        EXPECT_EQ(triangles, c.walks * (c.factors - 1)) << c.factors;
    }
}

TEST(ConsoleFactors, FromTenFactorsOnAnOperandIsItsFirstAndLastFactor) {
    const PlainRun nine = run_plain_with_arguments(CONSOLE, {"--factors", "9"}, text_program_options());
    ASSERT_EQ(nine.status, 0);
    EXPECT_NE(nine.out.find("(1 2 0)   123456789 \n"), std::string::npos) << "digits up to nine factors";
    const PlainRun ten = run_plain_with_arguments(CONSOLE, {"--factors", "10"}, text_program_options());
    ASSERT_EQ(ten.status, 0);
    // The last walk, left-nested: ((((((((((xx)x)x)...)x): the first group is
    // factors 1 and 2, then 1-3 and so on, and the last triangle closes on 0.
    EXPECT_NE(ten.out.find("(1 2 3)   -1 -1 -1 -1 -1 -1 -1 -1 1-2 3 -2 4 -2"), std::string::npos);
    EXPECT_NE(ten.out.find("(1 10 0)   1-10 \n"), std::string::npos);
    EXPECT_EQ(ten.out.find("12345678910"), std::string::npos);
}

TEST(SizeOption, SizesOutsideOneToTwentyAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--factors", "0"}, {"--factors", "21"}, {"--factors", "-1"}, {"--factors", "five"},
        {"--factors"},      {"--factors="},      {"--factors", "7", "--factors", "7"}};
    for (const auto& arguments : refused) {
        for (const std::string& program : {CONSOLE, LATTICE}) {
            std::vector<std::string> with = arguments;
            if (program == LATTICE) with.insert(with.begin(), "--list");
            const PlainRun run = run_plain_with_arguments(program, with, text_program_options());
            EXPECT_EQ(run.status, 2) << program << " " << arguments.back();
            EXPECT_EQ(run.out, "") << program << " " << arguments.back();
            EXPECT_NE(run.err.find("--factors"), std::string::npos) << run.err;
        }
    }
}

TEST(LatticeFactors, ListsTheFlipsAndClassesOfEachSize) {
    struct Case {
        int factors;
        int bracketings;
        int flips;
        int classes;  // under rotation and reflection
        int turns;    // under rotation alone
        const char* polygon;
        const char* first_line;  // singular where the number is 1
    };
    const Case cases[] = {{1, 1, 0, 1, 1, "digon", "flips of 1 factor: 1 bracketing, 0 flips"},
                          {2, 1, 0, 1, 1, "triangle", "flips of 2 factors: 1 bracketing, 0 flips"},
                          {3, 2, 1, 1, 1, "quadrilateral", "flips of 3 factors: 2 bracketings, 1 flip"},
                          {5, 14, 21, 3, 4, "hexagon", "flips of 5 factors: 14 bracketings, 21 flips"},
                          {8, 429, 1287, 27, 49, "nonagon", "flips of 8 factors: 429 bracketings, 1287 flips"},
                          {10, 4862, 19448, 228, 442, "hendecagon", "flips of 10 factors: 4862 bracketings, 19448 flips"},
                          {12, 58786, 293930, 2282, 4522, "13-gon", "flips of 12 factors: 58786 bracketings, 293930 flips"}};
    for (const Case& c : cases) {
        const PlainRun run = run_plain_with_arguments(LATTICE, {"--list", "--factors", std::to_string(c.factors)}, text_program_options());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + c.flips + 1 + c.classes)) << c.factors;
        EXPECT_EQ(lines[0], c.first_line);
        const std::string heading = lines[static_cast<std::size_t>(1 + c.flips)];
        EXPECT_EQ(heading, std::string("classes of the ") + c.polygon + ": " + std::to_string(c.classes) +
                               " under rotation and reflection, " + std::to_string(c.turns) + " under rotation");
        long members = 0;
        for (std::size_t i = static_cast<std::size_t>(2 + c.flips); i < lines.size(); ++i) members += std::stol(lines[i]);
        EXPECT_EQ(members, c.bracketings) << "the classes share out every bracketing";
    }
}

TEST(LatticeFactors, FiveSixAndSevenFactorsAreTheSectionsOfTheDefaultListing) {
    const PlainRun whole = run_plain_with_arguments(LATTICE, {"--list"}, text_program_options());
    ASSERT_EQ(whole.status, 0);
    const PlainRun five = run_plain_with_arguments(LATTICE, {"--list", "--factors", "5"}, text_program_options());
    const PlainRun six = run_plain_with_arguments(LATTICE, {"--list", "--factors", "6"}, text_program_options());
    const PlainRun seven = run_plain_with_arguments(LATTICE, {"--list", "--factors", "7"}, text_program_options());
    const auto flips_part = [](const std::string& text) { return text.substr(0, text.find("classes of")); };
    const auto classes_part = [](const std::string& text) { return text.substr(text.find("classes of")); };
    EXPECT_EQ(flips_part(five.out) + flips_part(six.out) + classes_part(seven.out), whole.out);
}

// On a terminal, with the listing going to a pipe: the line says what runs,
// how far and how long is left; Ctrl-C ends the run at once and wipes it.
TEST(LatticeFactors, ALongRunShowsItsProgressOnTheTerminalAndCtrlCEndsIt) {
    TerminalJob job = start_on_terminal(LATTICE, TerminalStdout::pipe, {"--list", "--factors", "17"});
    ASSERT_GT(job.program, 0);
    fcntl(job.piped_output, F_SETFL, fcntl(job.piped_output, F_GETFL) | O_NONBLOCK);
    std::string first_line;
    char buffer[1 << 16];
    const auto deadline = Clock::now() + DEFAULT_DEADLINE;
    while (Clock::now() < deadline && job.output.find(" left") == std::string::npos) {
        const ssize_t got = read(job.piped_output, buffer, sizeof buffer);
        if (got > 0 && first_line.size() < 80) first_line.append(buffer, static_cast<std::size_t>(got));
        drain_output(job);
        if (got <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(first_line.rfind("flips of 17 factors: 35357670 bracketings, 265182525 flips\n", 0), 0u) << first_line;
    // "flip_lattice: flips of 17 factors: 3% (1060730 of 35357670), 0:41 left"
    EXPECT_NE(job.output.find("flip_lattice: flips of 17 factors: "), std::string::npos) << job.output;
    EXPECT_NE(job.output.find(" of 35357670"), std::string::npos) << job.output;
    EXPECT_NE(job.output.find(" left"), std::string::npos) << job.output;
    const auto typed = Clock::now();
    type_keys(job, "\x03");
    // Keep reading, so that the program is not held up by a full pipe.
    int status = -1;
    while (Clock::now() < typed + DEFAULT_DEADLINE) {
        while (read(job.piped_output, buffer, sizeof buffer) > 0) {
        }
        if (has_exited(job)) {
            status = wait_for_status(job);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(status, 128 + SIGINT);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - typed).count(), 2.0) << "Ctrl-C ends it at once";
    // The terminal hands on what the program wrote last a moment after it
    // ended, later still on a busy machine: read until the wipe is there.
    const auto wiped = [&job] {
        const std::size_t last_text = job.output.find_last_not_of(' ');
        return job.output.size() - (last_text == std::string::npos ? 0 : last_text + 1) >= 79u;
    };
    const auto ended = Clock::now();
    drain_output(job);
    while (!wiped() && Clock::now() < ended + DEFAULT_DEADLINE) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        drain_output(job);
    }
    EXPECT_TRUE(wiped()) << "the line is wiped: "
                         << job.output.substr(job.output.size() > 200 ? job.output.size() - 200 : 0);
    finish(job);
}

TEST(LatticeFactors, WithoutATerminalThereIsNoProgressLine) {
    // Some seconds of work, standard error a pipe: nothing on it.
    RunOptions options = text_program_options();
    options.stdout_path = "/dev/null";
    const PlainRun run = run_plain_with_arguments(LATTICE, {"--list", "--factors", "15"}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// The progress line is for a terminal watching a run whose output goes
// elsewhere: with the output on the terminal too it would break into it.
// The same runs with the output in a pipe show the line, so the watch is
// long enough for it to have come.
TEST(AnySizeProgress, NoProgressLineWhenTheOutputIsOnTheTerminalToo) {
    struct Case {
        const std::string* program;
        std::vector<std::string> arguments;
        const char* line;  // how the progress line starts
        TerminalStdout output;
        bool shown;
    };
    const Case cases[] = {
        {&LATTICE, {"--list", "--factors", "17"}, "flip_lattice: flips of 17 factors: ", TerminalStdout::terminal, false},
        {&CONSOLE, {"--factors", "13"}, "bracket_console: walks of 13 factors: ", TerminalStdout::terminal, false},
        {&LATTICE, {"--list", "--factors", "17"}, "flip_lattice: flips of 17 factors: ", TerminalStdout::pipe, true},
        {&CONSOLE, {"--factors", "13"}, "bracket_console: walks of 13 factors: ", TerminalStdout::pipe, true},
    };
    constexpr auto WATCHED = std::chrono::milliseconds(2500);  // the line comes after a second of work
    for (const Case& c : cases) {
        TerminalJob job = start_on_terminal(*c.program, c.output, c.arguments);
        ASSERT_GT(job.program, 0);
        if (c.output == TerminalStdout::pipe) fcntl(job.piped_output, F_SETFL, fcntl(job.piped_output, F_GETFL) | O_NONBLOCK);
        // Keys that do not fit the terminal's queue are dropped rather than
        // waited on: the program may be held up by output not yet read.
        fcntl(job.master, F_SETFL, fcntl(job.master, F_GETFL) | O_NONBLOCK);
        bool seen = false;
        char buffer[1 << 16];
        const auto started = Clock::now();
        // Read all the time (a full terminal or pipe would stop the run), and
        // keep pressing keys for bracket_console's walks; keep only a tail
        // of what was shown, the listing runs to gigabytes.
        while (Clock::now() < started + WATCHED && !seen) {
            if (c.program == &CONSOLE) type_keys(job, std::string(16, 'x'));
            if (c.output == TerminalStdout::pipe) {
                while (read(job.piped_output, buffer, sizeof buffer) > 0) {
                }
            }
            drain_output(job);
            seen = job.output.find(c.line) != std::string::npos;
            if (job.output.size() > 4096) job.output.erase(0, job.output.size() - 256);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(seen, c.shown) << c.line << (c.output == TerminalStdout::pipe ? " output in a pipe" : " output on the terminal");
        EXPECT_FALSE(has_exited(job)) << c.line << ": still running, long enough for the line";
        finish(job);
    }
}

}  // namespace
