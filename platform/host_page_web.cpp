// The page around the canvas in a web browser. The page's script keeps its
// layout in Module['hostPage'] ({width, height, buttons, leastText}) and
// counts its changes and its buttons' presses; the names it shares with this
// code are quoted, which the closure compiler keeps.
#include "host_page.h"

#include "fetched_glyphs.h"
#include "glyph_file.h"
#include "text_face.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace raster {

bool take_host_change() {
    return EM_ASM_INT({ return Module['takeHostChange'] ? Module['takeHostChange']() : 0; }) != 0;
}

// Reading the layout takes its change: take_host_change tells of a later one.
bool host_page(HostPage& page) {
    take_host_change();
    const int width = EM_ASM_INT({ return Module['hostPage'] ? Module['hostPage']['width'] | 0 : 0; });
    const int height = EM_ASM_INT({ return Module['hostPage'] ? Module['hostPage']['height'] | 0 : 0; });
    if (width <= 0 || height <= 0) return false;
    page.size = {width, height};
    page.buttons = EM_ASM_INT({ return Module['hostPage']['buttons'] ? 1 : 0; }) != 0;
    page.least_text = EM_ASM_INT({ return Module['hostPage']['leastText'] | 0; });
    return true;
}

// The labels go over as one text, a line each.
void offer_page_buttons(const char* const* labels, int count) {
    char lines[1024];
    int at = 0;
    for (int k = 0; k < count && at < static_cast<int>(sizeof lines); ++k) {
        at += std::snprintf(lines + at, sizeof lines - static_cast<std::size_t>(at), "%s%s", k > 0 ? "\n" : "", labels[k]);
    }
    EM_ASM({
        if (Module['showPageButtons']) Module['showPageButtons'](UTF8ToString($0).split('\n'));
    }, lines);
}

int take_page_button() {
    return EM_ASM_INT({ return Module['takePageButton'] ? Module['takePageButton']() : -1; });
}

namespace {

// Fetches `url` into the `capacity` bytes at `buffer`: the file's length
// (more than `capacity` when it did not fit, and then nothing is copied), or
// minus the HTTP status, or -1 when the page could not fetch at all.
EM_ASYNC_JS(int, fetch_file, (const char* url, unsigned char* buffer, int capacity), {
    try {
        var response = await fetch(UTF8ToString(url), {credentials: 'same-origin'});
        if (!response.ok) return -response.status;
        var bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
        return bytes.length;
    } catch (e) {
        return -1;
    }
});

// A guess at the largest file, which is fetched again when it is larger.
constexpr int FIRST_CAPACITY = 1 << 17;

bool fetch_glyph_size(int size) {
    char url[64];
    std::snprintf(url, sizeof url, prebuilt_glyphs::FILE_FORMAT, size);
    // Kept for the program's life: the engine reads the glyphs in place.
    int capacity = FIRST_CAPACITY;
    auto* bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(capacity)));
    int length = bytes == nullptr ? -1 : fetch_file(url, bytes, capacity);
    if (length > capacity) {
        std::free(bytes);
        capacity = length;
        bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(capacity)));
        length = bytes == nullptr ? -1 : fetch_file(url, bytes, capacity);
    }
    char why[200];
    if (length < 0 || length > capacity) {
        std::snprintf(why, sizeof why, "%s could not be fetched from beside the page (%s %d)", url,
                      length < -1 ? "HTTP status" : "error", length < -1 ? -length : 0);
    } else if (!add_glyph_file(bytes, static_cast<std::size_t>(length))) {
        std::snprintf(why, sizeof why, "%s is damaged: %s", url, text_face_error());
    } else {
        return true;
    }
    std::free(bytes);
    std::fprintf(stderr, "%s\n", why);
    EM_ASM({
        if (Module['onGlyphsMissing']) Module['onGlyphsMissing'](UTF8ToString($0));
    }, why);
    return false;
}

}  // namespace

bool prepare_text_sizes(const int* sizes, int count) {
    // A size that could not be had is not asked for again at every page.
    static bool refused[LARGEST_TEXT + 1];
    bool had = true;
    for (int k = 0; k < count; ++k) {
        int size = sizes[k] < SMALLEST_TEXT ? SMALLEST_TEXT : sizes[k];
        if (size > LARGEST_TEXT) size = LARGEST_TEXT;
        if (has_glyph_size(size)) continue;
        if (refused[size] || !fetch_glyph_size(size)) {
            refused[size] = true;
            had = false;
        }
    }
    return had;
}

}  // namespace raster
