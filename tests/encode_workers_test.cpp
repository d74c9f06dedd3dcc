// The workers that encode pages: every slot handed over has its job run once,
// finished only once the job has returned, and none of them takes a signal
// meant for the drawing thread, which writes the files.
#include "encode_workers.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int MOST_SLOTS = 9;
constexpr int ROUNDS = 50;

std::atomic<int> runs[MOST_SLOTS];
std::atomic<bool> returned[MOST_SLOTS];
std::atomic<bool> job_took_signals{false};
std::atomic<bool> job_on_caller{false};
std::thread::id caller;

void slow_job(int slot) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    for (int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        if (!sigismember(&mask, ending)) job_took_signals = true;
    if (std::this_thread::get_id() == caller) job_on_caller = true;
    // Long enough that a wait which does not wait is seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + slot % 3));
    runs[slot].fetch_add(1);
    returned[slot] = true;
}

TEST(EncodeWorkers, EveryJobRunsOnceOffTheCallerAndIsWaitedFor) {
    caller = std::this_thread::get_id();
    const int slots = encode_workers::start(slow_job);
    ASSERT_GE(slots, 1);
    ASSERT_LE(slots, MOST_SLOTS);
    for (int round = 0; round < ROUNDS; ++round) {
        for (int slot = 0; slot < slots; ++slot) {
            returned[slot] = false;
            encode_workers::hand_over(slot);
        }
        for (int slot = slots - 1; slot >= 0; --slot) {
            encode_workers::wait_for(slot);
            ASSERT_TRUE(returned[slot]) << "slot " << slot << " waited for before its job returned";
            ASSERT_TRUE(encode_workers::finished(slot));
        }
    }
    encode_workers::stop();
    for (int slot = 0; slot < slots; ++slot) EXPECT_EQ(runs[slot], ROUNDS) << "slot " << slot;
    EXPECT_FALSE(job_took_signals) << "a worker would take Ctrl-C while the drawing thread writes a temporary";
    EXPECT_FALSE(job_on_caller) << "with threads to spare the drawing thread encoded a page itself";
}

}  // namespace
