// Descriptors 0, 1 and 2 as every program here assumes them to be.
#ifndef PROGRAM_SUPPORT_STANDARD_DESCRIPTORS_H
#define PROGRAM_SUPPORT_STANDARD_DESCRIPTORS_H

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the program was
// started without, in the mode that keeps using it an error (EBADF). Must run before anything opens a file or a connection:
// the first one opened would otherwise become "standard error", and what the
// program says there would land in a picture or in the X stream (where it
// leaves SDL waiting at exit for a reply that never comes).
void open_missing_standard_descriptors();

#endif
