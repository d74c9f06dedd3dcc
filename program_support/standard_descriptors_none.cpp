// Windows hands a program without a console no descriptors at all (the
// C runtime then fails the writes harmlessly), and a page has no others.
#include "standard_descriptors.h"

void open_missing_standard_descriptors() {}
