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

// Fetches the `count` files named in `urls` all at once, each into the
// `capacity` bytes at buffers[k], and sets lengths[k] to the file's length
// (more than `capacity` when it did not fit, and then nothing is copied),
// minus the HTTP status, or -1 when the page could not fetch it at all.
EM_ASYNC_JS(void, fetch_files, (const char* const* urls, unsigned char* const* buffers, int* lengths, int count,
                                int capacity), {
    var fetches = [];
    for (var k = 0; k < count; k++) {
        fetches.push((function (k) {
            var url = UTF8ToString(HEAPU32[(urls >> 2) + k]);
            return fetch(url, {credentials: 'same-origin'}).then(function (response) {
                if (!response.ok) return -response.status;
                return response.arrayBuffer().then(function (bytes) {
                    var view = new Uint8Array(bytes), at = HEAPU32[(buffers >> 2) + k];
                    if (at === 0) return -1;
                    if (view.length <= capacity) HEAPU8.set(view, at);
                    return view.length;
                });
            }).catch(function () { return -1; }).then(function (length) { HEAP32[(lengths >> 2) + k] = length; });
        })(k));
    }
    await Promise.all(fetches);
});

// Room for the largest file (96 pixels, some 73 KB); one larger still is
// fetched again into room of its size.
constexpr int CAPACITY = 1 << 17;
constexpr int FETCHED_MOST = 8;

void report_missing(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    EM_ASM({
        if (Module['onGlyphsMissing']) Module['onGlyphsMissing'](UTF8ToString($0));
    }, why);
}

// The glyphs of `size` from the `length` bytes fetched into `bytes` (its
// `capacity`), which the engine then keeps; false, said on the page, when
// they could not be had.
bool take_glyph_file(int size, const char* url, unsigned char* bytes, int length, int capacity) {
    char why[200];
    if (bytes != nullptr && length > capacity) {
        // Larger than any file made: fetched once more into room of its size.
        auto* larger = static_cast<unsigned char*>(std::realloc(bytes, static_cast<std::size_t>(length)));
        if (larger != nullptr) {
            bytes = larger;
            capacity = length;
            fetch_files(&url, &bytes, &length, 1, capacity);
        }
    }
    if (bytes != nullptr && length > 0 && length < capacity) {
        // Kept for the program's life at the file's own length (the engine
        // reads the glyphs in place): made so before the engine takes it.
        auto* kept = static_cast<unsigned char*>(std::realloc(bytes, static_cast<std::size_t>(length)));
        if (kept != nullptr) bytes = kept;
    }
    if (bytes == nullptr || length < 0 || length > capacity) {
        std::snprintf(why, sizeof why, "%s could not be fetched from beside the page (%s %d)", url,
                      length < -1 ? "HTTP status" : "error", length < -1 ? -length : 0);
    } else if (!add_glyph_file(bytes, static_cast<std::size_t>(length))) {
        std::snprintf(why, sizeof why, "%s is damaged: %s (size %d)", url, text_face_error(), size);
    } else {
        return true;
    }
    std::free(bytes);
    report_missing(why);
    return false;
}

}  // namespace

bool prepare_text_sizes(const int* sizes, int count) {
    // A size that could not be had is not asked for again at every page.
    static bool refused[LARGEST_TEXT + 1];
    char names[FETCHED_MOST][64];
    const char* urls[FETCHED_MOST];
    unsigned char* buffers[FETCHED_MOST];
    int lengths[FETCHED_MOST], wanted[FETCHED_MOST];
    int fetching = 0;
    for (int k = 0; k < count && fetching < FETCHED_MOST; ++k) {
        int size = sizes[k] < SMALLEST_TEXT ? SMALLEST_TEXT : sizes[k];
        if (size > LARGEST_TEXT) size = LARGEST_TEXT;
        bool asked = false;
        for (int j = 0; j < fetching; ++j) asked = asked || wanted[j] == size;
        if (asked || has_glyph_size(size) || refused[size]) continue;
        std::snprintf(names[fetching], sizeof names[fetching], prebuilt_glyphs::FILE_FORMAT, size);
        urls[fetching] = names[fetching];
        buffers[fetching] = static_cast<unsigned char*>(std::malloc(CAPACITY));
        lengths[fetching] = -1;
        wanted[fetching++] = size;
    }
    if (fetching > 0) fetch_files(urls, buffers, lengths, fetching, CAPACITY);
    bool had = true;
    for (int k = 0; k < fetching; ++k) {
        if (!take_glyph_file(wanted[k], urls[k], buffers[k], lengths[k], CAPACITY)) {
            refused[wanted[k]] = true;
            had = false;
        }
    }
    for (int k = 0; k < count; ++k) {
        const int size = sizes[k] < SMALLEST_TEXT ? SMALLEST_TEXT : sizes[k] > LARGEST_TEXT ? LARGEST_TEXT : sizes[k];
        if (refused[size]) had = false;
    }
    return had;
}

}  // namespace raster
