// The threads that encode finished pages while the drawing thread, the only
// one that may touch the Screen, goes on to the next page. The caller owns
// numbered slots (its page buffers); a slot handed over is the workers' until
// it is finished, and the caller's again after that. One source per
// platform: where the C++ runtime has no threads (MinGW's win32 model) a
// slot's job runs at once on the caller's thread.
#ifndef PAGE_EXPORT_ENCODE_WORKERS_H
#define PAGE_EXPORT_ENCODE_WORKERS_H

namespace encode_workers {

// Starts the workers, which will run `job` on each slot handed over. Returns
// how many slots may be out at once, 1 to 9; the slots are 0 to that less one.
// The workers take no signals: a signal that ends the program is handled on
// the drawing thread, which is the one that writes the files.
int start(void (*job)(int slot));

// `slot` must be the caller's; its job runs soon after, in the order handed over.
void hand_over(int slot);

// Whether the job of a slot handed over has finished; a slot never handed
// over counts as finished. Takes no lock.
bool finished(int slot);

// Returns once the job of `slot` has finished.
void wait_for(int slot);

// Waits for every job handed over, then ends the workers.
void stop();

}  // namespace encode_workers

#endif
