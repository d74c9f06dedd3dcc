// The PNG pages drawn and not yet written, each in a slot of its own with its
// path: the encode workers encode them while the next page is drawn, and they
// are written here, on the drawing thread, in the order drawn, each path
// listed on standard output once its file is in place. After the first
// failure, told on standard error, nothing more is written.
//
// One queue at a time: the workers' job reaches the slots of the queue
// started last. The slots are on the heap and are freed only by finish, never
// by a destructor, since finish_standard_output may exit() while workers run.
#ifndef PAGE_EXPORT_PNG_QUEUE_H
#define PAGE_EXPORT_PNG_QUEUE_H

struct PngSlot;

class PngQueue {
public:
    // `program` names the program in its messages; it must outlive the queue.
    explicit constexpr PngQueue(const char* program) : program_(program) {}

    // Starts the workers and has each slot's memory prepared meanwhile.
    void start();

    // The Screen's page, copied, to the workers, to be written at `path`;
    // then the pages before it that are encoded already go out. Waits for the
    // oldest page to go out first when every slot is taken.
    void hand_over(const char* path);

    // Writes out every page handed over, in order.
    void write_all();

    // write_all, then ends the workers and frees the slots.
    void finish();

    // Whether a page could not be written.
    bool failed() const { return failed_; }

private:
    void write_oldest();

    const char* program_;
    PngSlot* slots_ = nullptr;
    int slot_count_ = 0;
    int oldest_ = 0;  // of the first page not yet written
    int out_ = 0;     // handed over and not yet written
    bool failed_ = false;
};

#endif
