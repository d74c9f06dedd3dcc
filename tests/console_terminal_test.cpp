// bracket_console on a real pseudo-terminal, driven key by key.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Plays the user of bracket_console on a pseudo-terminal and checks what is on the screen, which
// mode the terminal is in, and how the program ends. The golden text is cut at the places where
// the program stops for a key, and expect_waiting_at holds the output so far to such a cut before
// the next key is typed. Tests then look at the exit status and compare the terminal settings with
// those recorded at the start, after a normal end, a signal or a suspension.
const std::string& golden() {
    static const std::string text = read_file(CONSOLE_GOLDEN);
    return text;
}

// How much of the output is on the screen at each of the 16 key waits.
std::vector<std::size_t> output_at_each_wait() {
    std::vector<std::size_t> ends;
    // The first wait comes after the listing, just before the heading of the first walk.
    ends.push_back(golden().find("\n\n1\n\n"));
    for (std::size_t at = golden().find("12345 "); at != std::string::npos; at = golden().find("12345 ", at + 1)) {
        // Each of the 14 walks ends in "12345 ", and the + 6 takes those characters in. With the
        // wait before the walks and the final one this makes 16.
        ends.push_back(at + 6);
    }
    ends.push_back(ends.back());  // the final wait follows the last one with nothing between
    return ends;
}

class ConsoleOnTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(golden().empty());
        job = start_on_terminal(BRACKET_CONSOLE);
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so finish also
        // receives a job that did not start.
        ASSERT_GT(job.program, 0);
        before = job.initial;
        // If echo were off from the start, finding it off during a wait would prove nothing.
        ASSERT_TRUE(before.c_lflag & ECHO) << "a fresh terminal echoes";
    }
    void TearDown() override { finish(job); }

    // Waits until the program shows exactly the output of wait `index` and
    // sits in that wait.
    void expect_waiting_at(std::size_t index) {
        const std::size_t size = output_at_each_wait()[index];
        ASSERT_TRUE(read_output_until_size(job, size)) << "wait " << index + 1 << ": only " << job.output.size()
                                                      << " of " << size << " characters arrived";
        ASSERT_TRUE(wait_until_waiting_for_key(job)) << "not waiting for key " << index + 1;
        // Reading stops once the expected size is reached, so anything printed beyond it is
        // collected here, after the program has settled in its wait. The comparison below then
        // catches text that came too early.
        drain_output(job);
        ASSERT_EQ(job.output, golden().substr(0, size)) << "at wait " << index + 1;
        ASSERT_FALSE(has_exited(job)) << "ended before key " << index + 1;
        const struct termios during = terminal_settings(job);
        // ECHO would show the typed keys, and ICANON would hold them back until Enter.
        EXPECT_FALSE(during.c_lflag & (ECHO | ICANON)) << "echo or line mode during wait " << index + 1;
    }

    TerminalJob job;
    struct termios before {};
};

TEST_F(ConsoleOnTerminal, SixteenKeysOneByOneWithoutEcho) {
    for (std::size_t k = 0; k < 16; ++k) {
        expect_waiting_at(k);
        // A failed ASSERT in expect_waiting_at returns from that helper alone, so the loop has to
        // check for it and stop.
        if (HasFatalFailure()) return;
        type_keys(job, std::string(1, static_cast<char>('a' + k)));
    }
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << "terminal settings changed by the run";
}

TEST_F(ConsoleOnTerminal, KeysTypedAheadAreQueuedNotEchoed) {
    // Typing starts after the first wait is reached, when the terminal no longer echoes. An echoed
    // key would land in job.output and break the comparison with the golden text.
    expect_waiting_at(0);
    type_keys(job, "0123456789abcdef");  // one for every wait, typed while pages print
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

TEST_F(ConsoleOnTerminal, TypedAheadKeysBeyondTheWaitsStayForTheShell) {
    expect_waiting_at(0);
    // Four keys more than the 16 waits: the surplus must neither show up in the output nor change
    // the exit status.
    type_keys(job, std::string(20, 'k'));
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

// One way to interrupt the program. When keys is set it is typed and signal is unused; when keys
// is null, signal is sent. death is the signal the program must die of in either case.
struct Interruption {
    const char* name;
    const char* keys;  // typed on the terminal, or
    int signal;        // sent with kill()
    int death;
};

// GoogleTest finds this by its name and uses it to show the parameter in its messages.
void PrintTo(const Interruption& how, std::ostream* out) { *out << how.name; }

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConsoleInterrupted : public ConsoleOnTerminal, public ::testing::WithParamInterface<Interruption> {};

TEST_P(ConsoleInterrupted, InAWaitRestoresTheTerminalAndDiesOfTheSignal) {
    const Interruption& how = GetParam();
    expect_waiting_at(0);
    // One key is taken first, so that the interruption falls in a later wait, after the program
    // has already been through one.
    type_keys(job, "a");
    expect_waiting_at(1);
    if (how.keys) {
        type_keys(job, how.keys);
    } else {
        kill(job.program, how.signal);
    }
    // 128 plus the signal number is how a shell reports death by a signal, 143 for SIGTERM. An
    // ordinary exit after tidying up would give another status.
    EXPECT_EQ(wait_for_status(job), 128 + how.death);
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << how.name << " left the terminal changed";
}

// The last argument turns each name into part of a test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Signals, ConsoleInterrupted,
                         ::testing::Values(Interruption{"CtrlC", "\x03", 0, SIGINT},
                                           Interruption{"SIGTERM", nullptr, SIGTERM, SIGTERM},
                                           Interruption{"HangUp", nullptr, SIGHUP, SIGHUP},
                                           // Every other signal that ends a process by default.
                                           Interruption{"SIGQUIT", nullptr, SIGQUIT, SIGQUIT},
                                           Interruption{"FileSizeLimit", nullptr, SIGXFSZ, SIGXFSZ},
                                           Interruption{"CpuTimeLimit", nullptr, SIGXCPU, SIGXCPU},
                                           Interruption{"SIGALRM", nullptr, SIGALRM, SIGALRM},
                                           Interruption{"SIGUSR1", nullptr, SIGUSR1, SIGUSR1},
                                           Interruption{"SIGUSR2", nullptr, SIGUSR2, SIGUSR2},
                                           Interruption{"SIGVTALRM", nullptr, SIGVTALRM, SIGVTALRM},
                                           Interruption{"SIGPROF", nullptr, SIGPROF, SIGPROF},
                                           Interruption{"SIGABRT", nullptr, SIGABRT, SIGABRT},
                                           Interruption{"SIGIO", nullptr, SIGIO, SIGIO},
                                           Interruption{"Realtime", nullptr, SIGRTMIN + 1, SIGRTMIN + 1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ConsoleOnTerminal, CtrlZSuspendsWithTheTerminalRestoredAndResumes) {
    expect_waiting_at(0);
    type_keys(job, "\x1a");
    ASSERT_TRUE(wait_until_stopped(job)) << "Ctrl-Z did not suspend the program";
    // The settings are read after the shell has the terminal back, as that is the moment they
    // matter to its user.
    ASSERT_TRUE(wait_until_shell_has_terminal(job));
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << "suspended with the terminal changed";

    shell_fg(job);
    // The same wait again, with the same output: coming back must switch echo off once more and
    // must not print anything twice.
    expect_waiting_at(0);
    type_keys(job, "a");
    expect_waiting_at(1);
    // One of the 16 keys is used up, so 15 are left to type.
    type_keys(job, std::string(15, 'n'));
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

// kill %1 on a job stopped with Ctrl-Z, while the shell holds the terminal.
class ConsoleStoppedAndKilled : public ConsoleOnTerminal, public ::testing::WithParamInterface<int> {};

TEST_P(ConsoleStoppedAndKilled, EndsAtOnceWithTheTerminalAsItWas) {
    const int signal_number = GetParam();
    expect_waiting_at(0);
    type_keys(job, "a");
    expect_waiting_at(1);
    type_keys(job, "\x1a");
    ASSERT_TRUE(wait_until_stopped(job));
    ASSERT_TRUE(wait_until_shell_has_terminal(job));
    shell_kill(job, signal_number);
    // The job is in the background here, and changing terminal settings from there raises SIGTTOU,
    // which by default stops a process. The five seconds turn such a second stop into a failure.
    EXPECT_EQ(wait_for_status(job, std::chrono::seconds(5)), 128 + signal_number)
        << "the stopped job did not end on kill %1 (stopped again on its terminal restore?)";
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

// The lambda calls everything other than SIGTERM "HangUp", so a third signal needs a name of its
// own here.
INSTANTIATE_TEST_SUITE_P(Signals, ConsoleStoppedAndKilled, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& param_info) { return param_info.param == SIGTERM ? "SIGTERM" : "HangUp"; });

// bracket_console | head -c 10: the reader goes away, the next page dies of
// SIGPIPE, and the terminal must not be left without echo.
TEST(ConsoleReaderGone, SigpipeRestoresTheTerminal) {
    TerminalJob job = start_on_terminal(BRACKET_CONSOLE, TerminalStdout::pipe);
    ASSERT_GT(job.program, 0);
    const struct termios before = job.initial;
    char head[10];
    std::size_t got = 0;
    while (got < sizeof head) {
        // A read from a pipe may return fewer bytes than asked for, so it is repeated until ten
        // have arrived.
        const ssize_t n = read(job.piped_output, head + got, sizeof head - got);
        ASSERT_GT(n, 0) << "no output before the first wait";
        got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(std::string(head, sizeof head), golden().substr(0, sizeof head));
    // The pipe is closed while the program waits, so the write after the next key is the one that
    // meets a missing reader.
    ASSERT_TRUE(wait_until_waiting_for_key(job));
    close(job.piped_output);
    // The descriptor is marked as gone because finish still gets this job at the end.
    job.piped_output = -1;
    type_keys(job, "a");
    EXPECT_EQ(wait_for_status(job), 128 + SIGPIPE);
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << "SIGPIPE left the terminal without echo";
    finish(job);
}

// What a terminal sends for one key press, one key per wait.
const char* const KEYS[16] = {
    "\x1b[B",      // down arrow
    "\x1b[15~",    // F5
    "\xc3\xa9",    // e acute
    "\x1bOP",      // F1 (xterm)
    "\x1b[[A",     // F1 (Linux console)
    "\xe2\x82\xac",  // euro sign
    "\x1b[1;5C",   // Ctrl-right
    "\xf0\x9f\x99\x82",  // an emoji, four bytes
    "\x1bx",       // Alt-x
    "q",
    "\x1b[6~",     // page down
    "\x1bOM",      // keypad Enter
    "\xe0\xa4\x95",  // Devanagari ka, U+0915: three bytes led by 0xE0
    "\x7f",        // backspace
    "\n",          // Enter
    "\x1b[A",      // up arrow
};

TEST_F(ConsoleOnTerminal, EachKeyPressTakesOneWaitWhateverBytesItSends) {
    for (std::size_t k = 0; k < 16; ++k) {
        expect_waiting_at(k);
        if (HasFatalFailure()) return;
        // One press may send several bytes, five for F5. If they were taken as separate keys, the
        // program would run ahead and the next expect_waiting_at would find too much output.
        type_keys(job, KEYS[k]);
    }
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

TEST_F(ConsoleOnTerminal, ALoneEscapeIsOneKeyAndDoesNotHang) {
    for (std::size_t k = 0; k < 16; ++k) {
        expect_waiting_at(k);
        if (HasFatalFailure()) return;
        // Escape is also the first byte of the longer sequences. Nothing more is typed until the
        // next wait is reached, so the program must accept it without a following byte.
        type_keys(job, "\x1b");
    }
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
}

TEST_F(ConsoleOnTerminal, KeysTypedAheadAreTakenOneKeyPerWait) {
    expect_waiting_at(0);
    std::string fifteen;
    // All 15 keys arrive as one run of bytes with no pauses, so their limits have to be found from
    // the bytes themselves: Alt-x and q stand side by side as escape, x, q.
    for (std::size_t k = 0; k < 15; ++k) fifteen += KEYS[k];
    type_keys(job, fifteen);
    expect_waiting_at(15);  // the last wait still waits
    if (HasFatalFailure()) return;
    type_keys(job, KEYS[15]);
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
}

}  // namespace
