// The progress line of flip_lattice --list --factors on a real
// pseudo-terminal behind a job-control shell: it fits the terminal's width,
// also after the window narrows mid-run; a job in the background draws
// nothing and leaves what the user types alone; the time left does not count
// the time the job was stopped.
#include "process_helpers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string LATTICE = std::string(PROGRAM_DIR) + "/flip_lattice";
constexpr std::chrono::seconds LONG_DEADLINE{180};

// What a terminal `columns` wide shows after the bytes it was given: a
// character written past the last column goes to the start of a new row
// first, as on a VT100.
struct Screen {
    explicit Screen(int width) : columns(width) {}
    int columns;
    std::vector<std::string> rows{std::string()};
    int column = 0;

    void put(const std::string& bytes) {
        for (char c : bytes) {
            if (c == '\r') {
                column = 0;
            } else if (c == '\n') {
                rows.emplace_back();
                column = 0;
            } else {
                if (column == columns) {
                    rows.emplace_back();
                    column = 0;
                }
                std::string& row = rows.back();
                if (static_cast<int>(row.size()) <= column) row.resize(static_cast<std::size_t>(column) + 1, ' ');
                row[static_cast<std::size_t>(column++)] = c;
            }
        }
    }
    bool blank() const {
        for (const std::string& row : rows)
            if (row.find_first_not_of(' ') != std::string::npos) return false;
        return true;
    }
};

void set_columns(TerminalJob& job, int columns) {
    struct winsize size {};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    ASSERT_EQ(ioctl(job.master, TIOCSWINSZ, &size), 0);
}

int count_of(const std::string& text, const std::string& part, std::size_t from = 0) {
    int count = 0;
    for (std::size_t at = text.find(part, from); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The listing, thrown away, and the terminal's bytes as they are (carriage
// returns kept) into `terminal`, until `until` holds or the job has ended;
// false at the deadline.
bool pump(TerminalJob& job, std::string& terminal, const std::function<bool()>& until,
          Clock::duration timeout = LONG_DEADLINE) {
    static char buffer[1 << 20];
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        bool read_any = false;
        ssize_t got = 0;
        while ((got = read(job.piped_output, buffer, sizeof buffer)) > 0) read_any = true;
        while ((got = read(job.master, buffer, sizeof buffer)) > 0) {
            terminal.append(buffer, static_cast<std::size_t>(got));
            read_any = true;
        }
        if (until()) return true;
        if (!read_any && has_exited(job)) {
            while ((got = read(job.master, buffer, sizeof buffer)) > 0) terminal.append(buffer, static_cast<std::size_t>(got));
            return until();
        }
        if (!read_any) {
            pollfd watched[2] = {{job.piped_output, POLLIN, 0}, {job.master, POLLIN, 0}};
            poll(watched, 2, 10);
        }
    }
    return false;
}

TerminalJob start_listing(int factors, int columns) {
    TerminalJob job = start_on_terminal(LATTICE, TerminalStdout::pipe, {"--list", "--factors", std::to_string(factors)});
    if (job.program > 0) {
        set_columns(job, columns);
        for (int fd : {job.master, job.piped_output}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return job;
}

// A terminal of `first` columns, narrowed (or widened) to `then` once two
// lines were drawn: every line and wipe from then on fits, and the run
// leaves its row blank. The one draw that may have been fitted before the
// change is passed over.
struct WidthCase {
    int first, then;
};

class ProgressWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ProgressWidth, EveryLineAndWipeFitsTheTerminal) {
    const WidthCase c = GetParam();
    TerminalJob job = start_listing(16, c.first);
    ASSERT_GT(job.program, 0);
    std::string terminal;
    ASSERT_TRUE(pump(job, terminal, [&] { return count_of(terminal, " left") >= 2; })) << terminal;
    std::size_t changed = terminal.size();
    if (c.then != c.first) {
        set_columns(job, c.then);
        pump(job, terminal, [] { return true; });
        changed = terminal.size();
    }
    ASSERT_TRUE(pump(job, terminal, [&] { return has_exited(job); }));
    EXPECT_EQ(wait_for_status(job), 0);
    finish(job);

    Screen before(c.first);
    before.put(terminal.substr(0, changed));
    EXPECT_EQ(before.rows.size(), 1u) << "at " << c.first << " columns the line wrapped";
    std::string after = terminal.substr(changed);
    if (c.then != c.first) {
        const std::size_t drawn = after.find(" left");
        ASSERT_NE(drawn, std::string::npos) << "nothing drawn after the change";
        after = after.substr(after.find('\r', drawn) == std::string::npos ? after.size() : after.find('\r', drawn));
    }
    EXPECT_GE(count_of(after, " left"), c.then != c.first ? 2 : 0) << "lines drawn at " << c.then << " columns";
    Screen screen(c.then);
    if (c.then == c.first) screen = before;
    screen.put(after);
    EXPECT_EQ(screen.rows.size(), 1u) << "at " << c.then << " columns the line wrapped";
    EXPECT_TRUE(screen.blank()) << "the end of the run left \"" << screen.rows.back() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Terminals, ProgressWidth,
                         ::testing::Values(WidthCase{50, 50}, WidthCase{30, 30}, WidthCase{80, 50}, WidthCase{120, 40},
                                           WidthCase{40, 100}),
                         [](const ::testing::TestParamInfo<WidthCase>& widths) {
                             return std::to_string(widths.param.first) + "_then_" + std::to_string(widths.param.then);
                         });

// The listing's reader goes away mid-run, with SIGPIPE ignored as some
// shells and tools leave it: the run ends quietly at the failed write, and
// takes its line off the terminal first, as every other end of the run does.
TEST(ProgressEnd, AReaderGoneAwayLeavesTheRowBlank) {
    struct sigaction ignored {}, before {};
    ignored.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignored, &before);  // inherited through exec by the job
    TerminalJob job = start_listing(17, 80);
    sigaction(SIGPIPE, &before, nullptr);
    ASSERT_GT(job.program, 0);
    std::string terminal;
    ASSERT_TRUE(pump(job, terminal, [&] { return count_of(terminal, " left") >= 1; })) << terminal;
    close(job.piped_output);
    job.piped_output = -1;
    ASSERT_TRUE(pump(job, terminal, [&] { return has_exited(job); }));
    EXPECT_EQ(wait_for_status(job), 1);
    // What the program wrote last reaches the master a moment after it ended.
    Screen screen(80);
    pump(job, terminal, [&] {
        screen = Screen(80);
        screen.put(terminal);
        return screen.blank();
    }, DEFAULT_DEADLINE);
    finish(job);
    EXPECT_TRUE(screen.blank()) << "the run left \"" << screen.rows.back() << "\"";
    EXPECT_EQ(terminal.find("cannot write"), std::string::npos) << terminal;
}

// Ctrl-Z, then bg: the job runs to its end in the background and writes
// nothing on the terminal, which shows only what the user types meanwhile.
TEST(ProgressInTheBackground, DrawsNothingAndLeavesTheTypedTextAlone) {
    TerminalJob job = start_listing(16, 100);
    ASSERT_GT(job.program, 0);
    std::string terminal;
    ASSERT_TRUE(pump(job, terminal, [&] { return count_of(terminal, " left") >= 1; })) << terminal;
    type_keys(job, "\x1a");
    ASSERT_TRUE(wait_until_stopped(job));
    ASSERT_TRUE(wait_until_shell_has_terminal(job));
    pump(job, terminal, [] { return true; });
    const std::size_t put_back = terminal.size();
    const auto continued = Clock::now();
    shell_bg(job);
    type_keys(job, "ls -l");
    ASSERT_TRUE(pump(job, terminal, [&] { return has_exited(job); }));
    const double behind = std::chrono::duration<double>(Clock::now() - continued).count();
    EXPECT_EQ(wait_for_status(job), 0);
    finish(job);
    ASSERT_GT(behind, 1.0) << "the run must go on long enough in the background to have drawn";
    EXPECT_EQ(terminal.substr(put_back), "ls -l") << "in the background it wrote on the terminal";
}

// What a line says: the share done and the time left, in seconds.
struct Shown {
    bool read = false;
    double fraction = 0;
    double left = 0;
};

Shown last_line(const std::string& terminal) {
    Shown shown;
    const std::size_t end = terminal.rfind(" left");
    const std::size_t open = end == std::string::npos ? end : terminal.rfind('(', end);
    long long done = 0, total = 0;
    if (open == std::string::npos || std::sscanf(terminal.c_str() + open, "(%lld of %lld", &done, &total) != 2 ||
        total <= 0) {
        return shown;
    }
    const std::size_t time = terminal.rfind(", ", end);
    int parts[3] = {0, 0, 0};
    const int count = std::sscanf(terminal.c_str() + time + 2, "%d:%d:%d", &parts[0], &parts[1], &parts[2]);
    if (count < 2) return shown;
    shown.left = count == 3 ? parts[0] * 3600.0 + parts[1] * 60.0 + parts[2] : parts[0] * 60.0 + parts[1];
    shown.fraction = static_cast<double>(done) / static_cast<double>(total);
    shown.read = true;
    return shown;
}

// The time left is the time so far times what is left over what is done:
// each line tells the time the run has counted, left x f / (1 - f).
double counted(const Shown& s) { return s.left * s.fraction / (1.0 - s.fraction); }

TEST(ProgressStopped, TheTimeLeftDoesNotCountTheStop) {
    constexpr double STOP = 3.0;
    TerminalJob job = start_listing(17, 120);
    ASSERT_GT(job.program, 0);
    std::string terminal;
    ASSERT_TRUE(pump(job, terminal, [&] { return count_of(terminal, " left") >= 2; })) << terminal;
    const Shown before = last_line(terminal);
    const auto seen_before = Clock::now();
    ASSERT_TRUE(before.read) << terminal;
    type_keys(job, "\x1a");
    ASSERT_TRUE(wait_until_stopped(job));
    const auto stopped = Clock::now();
    pump(job, terminal, [&] { return Clock::now() - stopped > std::chrono::duration<double>(STOP); });
    shell_fg(job);
    const std::size_t from = terminal.size();
    ASSERT_TRUE(pump(job, terminal, [&] { return count_of(terminal, " left", from) >= 2; })) << terminal.substr(from);
    const Shown after = last_line(terminal);
    const double between = std::chrono::duration<double>(Clock::now() - seen_before).count();
    shell_kill(job, SIGTERM);
    pump(job, terminal, [&] { return has_exited(job); });
    EXPECT_EQ(wait_for_status(job), 128 + SIGTERM);
    finish(job);
    ASSERT_TRUE(after.read);
    // The run counted the time it ran between the two lines, not the stop.
    EXPECT_GT(counted(after), counted(before));
    EXPECT_LT(counted(after) - counted(before), between - STOP + 0.5)
        << "the run counted " << counted(before) << " s, then " << counted(after) << " s, over " << between
        << " s of which " << STOP << " stopped";
}

}  // namespace
