#include "png_queue.h"

#include "encode_workers.h"
#include "png_file.h"
#include "standard_output.h"
#include "whole_file.h"

#include <cstdio>

struct PngSlot {
    PngPage page;
    char path[PATH_CAPACITY];
    bool prepared = false;
};

namespace {

// The slots the workers' job works on: encode_workers hands it a slot
// number only.
PngSlot* job_slots = nullptr;

// A slot's first job, handed over at the start, only prepares its memory:
// the workers take its page faults side by side while the first page is drawn.
void encode_slot(int slot) {
    PngSlot& png = job_slots[slot];
    if (png.prepared) {
        png.page.encode();
    } else {
        png.page.prepare();
        png.prepared = true;
    }
}

}  // namespace

void PngQueue::start() {
    slot_count_ = encode_workers::start(encode_slot);
    slots_ = new PngSlot[slot_count_];
    job_slots = slots_;
    for (int slot = 0; slot < slot_count_; ++slot) encode_workers::hand_over(slot);
}

// After the first failure this only takes the slot back.
void PngQueue::write_oldest() {
    encode_workers::wait_for(oldest_);
    const PngSlot& slot = slots_[oldest_];
    oldest_ = (oldest_ + 1) % slot_count_;
    --out_;
    if (failed_) return;
    char error[256];
    if (!slot.page.write_file(slot.path, error, sizeof error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program_, slot.path, error);
        failed_ = true;
        return;
    }
    std::printf("%s\n", slot.path);
    finish_standard_output(program_);
}

void PngQueue::write_all() {
    while (out_ > 0) write_oldest();
}

void PngQueue::finish() {
    write_all();
    encode_workers::stop();
    delete[] slots_;
    slots_ = nullptr;
    job_slots = nullptr;
}

void PngQueue::hand_over(const char* path) {
    if (out_ == slot_count_) write_oldest();
    if (failed_) return;
    const int slot = (oldest_ + out_) % slot_count_;
    encode_workers::wait_for(slot);  // prepared
    slots_[slot].page.copy_screen();
    std::snprintf(slots_[slot].path, sizeof slots_[slot].path, "%s", path);
    encode_workers::hand_over(slot);
    ++out_;
    while (out_ > 0 && encode_workers::finished(oldest_)) write_oldest();
}
