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

#endif
