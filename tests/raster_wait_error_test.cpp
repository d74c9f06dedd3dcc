// The key wait when SDL reports an error: it must end, not spin or hang.
#include "display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

TEST(WaitKeyOrQuit, EndsWhenSdlReportsAnError) {
    // With SDL not started, SDL_WaitEvent fails at once (it returns -1).
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    auto waiting = std::async(std::launch::async, [] { raster::wait_key_or_quit(); });
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "wait_key_or_quit kept waiting after SDL_WaitEvent failed";
    if (waiting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) std::quick_exit(1);
}

}  // namespace
