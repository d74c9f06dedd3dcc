// A desktop program has its own window, and no page around it: the glyphs
// are built in or read from the font file at any size.
#include "host_page.h"

namespace raster {

bool host_page(HostPage&) { return false; }

void offer_page_buttons(const char* const*, int) {}

bool prepare_text_sizes(const int*, int) { return true; }

}  // namespace raster
