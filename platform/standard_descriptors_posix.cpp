#include "standard_descriptors.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

void open_missing_standard_descriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // Opened the wrong way round, so that reading standard input and
        // writing the output still fail with EBADF, as on the closed
        // descriptor: a closed standard output stays an error the program
        // reports (on standard error, if that is open). open() takes the
        // lowest free descriptor, which is this one.
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (opened == descriptor) continue;
        // No /dev/null (a bare chroot): nothing can be said, nowhere.
        if (opened >= 0) close(opened);
        std::_Exit(1);
    }
}

int write_failure_reason(int reported) { return reported; }
