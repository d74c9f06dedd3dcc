// bracket_console on a real pseudo-terminal, driven key by key.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string& golden() {
    static const std::string text = read_file(CONSOLE_GOLDEN);
    return text;
}

// How much of the output is on the screen at each of the 16 key waits.
std::vector<std::size_t> output_at_each_wait() {
    std::vector<std::size_t> ends;
    ends.push_back(golden().find("\n\n1\n\n"));
    for (std::size_t at = golden().find("12345 "); at != std::string::npos; at = golden().find("12345 ", at + 1)) {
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
        ASSERT_GT(job.program, 0);
        before = job.initial;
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
        drain_output(job);
        ASSERT_EQ(job.output, golden().substr(0, size)) << "at wait " << index + 1;
        ASSERT_FALSE(has_exited(job)) << "ended before key " << index + 1;
        const struct termios during = terminal_settings(job);
        EXPECT_FALSE(during.c_lflag & (ECHO | ICANON)) << "echo or line mode during wait " << index + 1;
    }

    TerminalJob job;
    struct termios before {};
};

TEST_F(ConsoleOnTerminal, SixteenKeysOneByOneWithoutEcho) {
    for (std::size_t k = 0; k < 16; ++k) {
        expect_waiting_at(k);
        if (HasFatalFailure()) return;
        type_keys(job, std::string(1, static_cast<char>('a' + k)));
    }
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << "terminal settings changed by the run";
}

TEST_F(ConsoleOnTerminal, KeysTypedAheadAreQueuedNotEchoed) {
    expect_waiting_at(0);
    type_keys(job, "0123456789abcdef");  // one for every wait, typed while pages print
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

TEST_F(ConsoleOnTerminal, TypedAheadKeysBeyondTheWaitsStayForTheShell) {
    expect_waiting_at(0);
    type_keys(job, std::string(20, 'k'));
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

struct Interruption {
    const char* name;
    const char* keys;  // typed on the terminal, or
    int signal;        // sent with kill()
    int death;
};

void PrintTo(const Interruption& how, std::ostream* out) { *out << how.name; }

class ConsoleInterrupted : public ConsoleOnTerminal, public ::testing::WithParamInterface<Interruption> {};

TEST_P(ConsoleInterrupted, InAWaitRestoresTheTerminalAndDiesOfTheSignal) {
    const Interruption& how = GetParam();
    expect_waiting_at(0);
    type_keys(job, "a");
    expect_waiting_at(1);
    if (how.keys) {
        type_keys(job, how.keys);
    } else {
        kill(job.program, how.signal);
    }
    EXPECT_EQ(wait_for_status(job), 128 + how.death);
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << how.name << " left the terminal changed";
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleInterrupted,
                         ::testing::Values(Interruption{"CtrlC", "\x03", 0, SIGINT},
                                           Interruption{"SIGTERM", nullptr, SIGTERM, SIGTERM},
                                           Interruption{"HangUp", nullptr, SIGHUP, SIGHUP}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ConsoleOnTerminal, CtrlZSuspendsWithTheTerminalRestoredAndResumes) {
    expect_waiting_at(0);
    type_keys(job, "\x1a");
    ASSERT_TRUE(wait_until_stopped(job)) << "Ctrl-Z did not suspend the program";
    EXPECT_TRUE(same_settings(terminal_settings(job), before)) << "suspended with the terminal changed";

    kill(job.program, SIGCONT);  // what fg does
    expect_waiting_at(0);
    type_keys(job, "a");
    expect_waiting_at(1);
    type_keys(job, std::string(15, 'n'));
    EXPECT_EQ(wait_for_status(job), 0);
    EXPECT_EQ(job.output, golden());
    EXPECT_TRUE(same_settings(terminal_settings(job), before));
}

}  // namespace
