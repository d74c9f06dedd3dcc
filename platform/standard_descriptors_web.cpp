// In a web page the runtime gives the program its standard streams itself.
#include "standard_descriptors.h"

void open_missing_standard_descriptors() {}

int write_failure_reason(int reported) { return reported; }
