#include "encode_workers.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace encode_workers {

namespace {

// More threads than this gain nothing on 20 pages: each encodes in a few
// milliseconds, about what the drawing thread takes to draw the next.
constexpr int MOST_WORKERS = 8;
// One slot more than workers, so that the drawing thread can hand over a page
// while every worker is busy and go on drawing.
constexpr int MOST_SLOTS = MOST_WORKERS + 1;

// On the heap and never destroyed: finish_standard_output may end the
// process through exit() while workers wait, and destroying a joinable
// std::thread or a condition variable in use would abort or hang it.
struct Pool {
    void (*job)(int slot) = nullptr;
    std::mutex mutex;
    std::condition_variable work_waiting;
    std::condition_variable work_done;
    int queue[MOST_SLOTS] = {};  // slots handed over and not yet taken, oldest at `first`
    int first = 0;
    int queued = 0;
    bool stopping = false;
    std::atomic<bool> done[MOST_SLOTS];
    std::thread threads[MOST_WORKERS];
    int thread_count = 0;
};

Pool* pool = nullptr;

void work() {
    std::unique_lock<std::mutex> lock(pool->mutex);
    for (;;) {
        pool->work_waiting.wait(lock, [] { return pool->queued > 0 || pool->stopping; });
        if (pool->queued == 0) return;
        const int slot = pool->queue[pool->first];
        pool->first = (pool->first + 1) % MOST_SLOTS;
        --pool->queued;
        lock.unlock();
        pool->job(slot);
        lock.lock();
        pool->done[slot].store(true, std::memory_order_release);
        pool->work_done.notify_all();
    }
}

}  // namespace

int start(void (*job)(int slot)) {
    pool = new Pool;
    pool->job = job;
    for (std::atomic<bool>& done : pool->done) done.store(true);
    // Threads inherit the signal mask: block every signal while they are made.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    const int wanted = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MOST_WORKERS);
    try {
        while (pool->thread_count < wanted) {
            pool->threads[pool->thread_count] = std::thread(work);
            ++pool->thread_count;
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for, or none: hand_over then runs the job itself.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return pool->thread_count == 0 ? 1 : pool->thread_count + 1;
}

void hand_over(int slot) {
    if (pool->thread_count == 0) {
        pool->job(slot);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(pool->mutex);
        pool->done[slot].store(false, std::memory_order_relaxed);
        pool->queue[(pool->first + pool->queued) % MOST_SLOTS] = slot;
        ++pool->queued;
    }
    pool->work_waiting.notify_one();
}

bool finished(int slot) { return pool->done[slot].load(std::memory_order_acquire); }

void wait_for(int slot) {
    std::unique_lock<std::mutex> lock(pool->mutex);
    pool->work_done.wait(lock, [slot] { return pool->done[slot].load(std::memory_order_relaxed); });
}

void stop() {
    {
        std::lock_guard<std::mutex> lock(pool->mutex);
        pool->stopping = true;
    }
    pool->work_waiting.notify_all();
    for (int i = 0; i < pool->thread_count; ++i) pool->threads[i].join();
    delete pool;
    pool = nullptr;
}

}  // namespace encode_workers
