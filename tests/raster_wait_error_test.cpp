// The key wait when SDL reports an error: it must end, not spin or hang.
#include "display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

TEST(WaitKeyOrQuit, EndsWhenSdlReportsAnError) {
    // With SDL not started, no event can ever come.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    // The wait runs on this thread, whose SDL error message stays reachable
    // to the end; a watchdog ends the process if it hangs.
    std::atomic<bool> ended{false};
    std::thread watchdog([&ended] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ended.load() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended.load()) return;
        std::fputs("wait_key_or_quit kept waiting with SDL not started\n", stderr);
        std::quick_exit(1);
    });
    raster::wait_key_or_quit();
    ended.store(true);
    watchdog.join();
}

}  // namespace
