// Compiled, not run: the build must refuse a program size beyond the core's
// fixed capacities. PROBE_FACTORS is given on the compiler's command line.
#include "bracketing_order.h"

constexpr int FACTORS = bracket::checked_factors<PROBE_FACTORS>();
