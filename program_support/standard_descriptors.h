// The standard streams as every program here assumes them to be.
#ifndef PROGRAM_SUPPORT_STANDARD_DESCRIPTORS_H
#define PROGRAM_SUPPORT_STANDARD_DESCRIPTORS_H

// Makes the standard streams usable before anything else opens a file or a
// connection; one source per platform. POSIX: opens /dev/null on whichever
// of descriptors 0, 1 and 2 the program was started without, in the mode
// that keeps using it an error (EBADF); the first file opened would
// otherwise become "standard error", and what the program says there would
// land in a picture or in the X stream (where it leaves SDL waiting at exit
// for a reply that never comes). Windows: see the source.
void open_missing_standard_descriptors();

// Why a write to standard output failed, given the C runtime's errno (0 when
// the failed write was an earlier one): on POSIX that errno; on Windows a
// pipe whose reader is gone, which that C runtime reports as EINVAL or not
// at all, comes out as EPIPE, so that it ends the program quietly there too.
int write_failure_reason(int reported);

#endif
