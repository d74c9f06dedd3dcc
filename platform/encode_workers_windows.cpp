// Windows: MinGW's win32 thread model has no std::thread, so each page is
// encoded on the drawing thread the moment it is handed over.
#include "encode_workers.h"

namespace encode_workers {

namespace {

void (*slot_job)(int slot) = nullptr;

}  // namespace

int start(void (*job)(int slot)) {
    slot_job = job;
    return 1;
}

void hand_over(int slot) { slot_job(slot); }

bool finished(int) { return true; }

void wait_for(int) {}

void stop() {}

}  // namespace encode_workers
