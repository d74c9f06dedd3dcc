// The web page around a program's canvas, where there is one (the browser):
// the size it gives the canvas, in device pixels, so that the page's text is
// sharp at any device pixel ratio; whether it shows the program's controls
// as buttons of its own (a phone's page) and then the least text size the
// canvas may draw; the glyph files beside it; and, for the page wait, the
// page's changes and button presses. platform/host_page_*.cpp.
#ifndef RASTER_HOST_PAGE_H
#define RASTER_HOST_PAGE_H

#include "display.h"

namespace raster {

struct HostPage {
    PageSize size;
    bool buttons;    // the page shows the controls offered (offer_page_buttons)
    int least_text;  // pixels; 0 for no bound
};

// The page's layout now; false where the program has a window of its own
// (the desktop), or the page has given none.
bool host_page(HostPage& page);

// Hands the page the labels of the program's controls, for it to show as
// its own buttons while it shows any. A press of button k reaches the
// program as an InputEvent of InputKind::page_button with key k. Nothing
// where there is no page.
void offer_page_buttons(const char* const* labels, int count);

// Makes sure the text engine has the glyphs of these sizes (the sizes
// use_text_size takes) before a page draws with them. Where the font file
// or the glyphs come with the program it has them; in the browser the
// sizes past those built in are fetched from beside the page, and the
// program waits for them: call it from the program's loop, never while
// drawing. False when one could not be had; the page then says why, and
// that size's text is drawn at the size drawn before.
bool prepare_text_sizes(const int* sizes, int count);

// The browser's page wait only: whether the page's layout changed since
// the program last read it (host_page then tells it), and the next press of
// a page button not yet taken, or -1.
bool take_host_change();
int take_page_button();

}  // namespace raster

#endif
