#include "text_cache.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace raster {

namespace {

constexpr int TEXT_BYTES = 64;       // longer texts are drawn without being kept
constexpr int SLOTS = 1024;          // a power of two: the hash picks the slot by masking
constexpr int MOST_ENTRIES = 640;    // well below SLOTS, so that probes stay short
constexpr int PALETTE_SIZE = 256;
// The converted texts' pixels, one after another; when the next does not
// fit, the table starts again. A text of TEXT_BYTES - 1 of the widest
// characters is some 60,000 pixels, so one always fits.
constexpr int POOL_PIXELS = 1 << 19;

// A text ready to draw, and where its top-left corner goes relative to the
// text's. `converted`: w x h pixels from `ink` on, in the target's format,
// every one but those of value `key` ink, copied by copy_ink (none when w
// is 0); else `surface` as rendered, blitted by SDL (null: nothing to draw).
struct Prepared {
    SDL_Surface* surface;
    const std::uint32_t* ink;
    int w, h;
    int dx, dy;
    bool converted;
    std::uint32_t key;
};

struct Entry {
    const TextFace* face;  // null: the slot is free
    Prepared prepared;
    std::uint32_t masks[3];  // of the target it was made for
    char text[TEXT_BYTES];
};

Entry entries[SLOTS];
int entry_count = 0;
std::uint32_t pool[POOL_PIXELS];
int pool_used = 0;

std::uint32_t hash_of(const TextFace* face, const char* text) {
    std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(face) >> 4);
    for (const char* c = text; *c != '\0'; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
    return h;
}

std::uint32_t rgb_bits(const SDL_PixelFormat* format) { return format->Rmask | format->Gmask | format->Bmask; }

// A value in `format` that no pixel of the text can have: the mapped colour
// of the transparent palette entry, unless an opaque entry maps to it too.
std::uint32_t unused_value(const SDL_PixelFormat* format, const std::uint32_t* mapped, int colours, int key) {
    const std::uint32_t bits = rgb_bits(format);
    std::uint32_t candidate = mapped[key];
    for (std::uint32_t step = 1;; ++step) {
        bool taken = false;
        for (int i = 0; i < colours && !taken; ++i) taken = i != key && ((mapped[i] ^ candidate) & bits) == 0;
        if (!taken) return candidate;
        candidate = SDL_MapRGB(format, static_cast<Uint8>(step), static_cast<Uint8>(step >> 8), 1);
    }
}

// Where a rendered text has ink: the box of its pixels that are not
// transparent, as an offset into the surface and a size (0 x 0 when none).
struct InkBox {
    int x, y, w, h;
};

// A rendered 8-bit text, one index a byte, and what each index stands for.
struct Indices {
    const Uint8* pixels;
    int w, h, pitch;
};

InkBox ink_box(const Indices& rendered, int key) {
    int left = rendered.w, right = -1, top = rendered.h, bottom = -1;
    for (int y = 0; y < rendered.h; ++y) {
        const Uint8* in = rendered.pixels + static_cast<std::ptrdiff_t>(y) * rendered.pitch;
        for (int x = 0; x < rendered.w; ++x) {
            if (in[x] == key) continue;
            left = x < left ? x : left;
            right = x > right ? x : right;
            top = y < top ? y : top;
            bottom = y;
        }
    }
    if (right < 0) return InkBox{0, 0, 0, 0};
    return InkBox{left, top, right - left + 1, bottom - top + 1};
}

// The rendered text in the target's 32-bit format, cut to its ink, each
// pixel the value SDL's own blit would store and the transparent ones a
// value no ink has, into the pool. False when the pool has no room left.
bool convert(const Indices& rendered, std::uint32_t (&mapped)[PALETTE_SIZE], int colours, const SDL_PixelFormat* target,
             Prepared& out) {
    // Every engine keys its texts on pixel value 0 (text_face.h); not every
    // SDL's pixel format says which value is keyed.
    constexpr int key = 0;
    const std::uint32_t key_value = unused_value(target, mapped, colours, key);
    mapped[key] = key_value;
    const InkBox box = ink_box(rendered, key);
    const int size = box.w * box.h;
    if (size > POOL_PIXELS - pool_used) return false;
    std::uint32_t* ink = pool + pool_used;
    pool_used += size;
    for (int y = 0; y < box.h; ++y) {
        const Uint8* in = rendered.pixels + static_cast<std::ptrdiff_t>(box.y + y) * rendered.pitch + box.x;
        std::uint32_t* row = ink + static_cast<std::ptrdiff_t>(y) * box.w;
        for (int x = 0; x < box.w; ++x) row[x] = mapped[in[x]];
    }
    out = Prepared{nullptr, ink, box.w, box.h, box.x, box.y, true, key_value};
    return true;
}

// What preparing a text came to.
enum class Made { nothing, kept, no_room };

// The engines draw black ink (text_face.h); SDL's palette of a surface, where
// this SDL shows it, says so too.
void map_black(const SDL_PixelFormat* target, std::uint32_t (&mapped)[PALETTE_SIZE]) {
    for (std::uint32_t& value : mapped) value = SDL_MapRGB(target, 0, 0, 0);
}

Made prepare_from_surface(SDL_Surface* rendered, const SDL_PixelFormat* target, Prepared& out) {
    // Every engine renders on an 8-bit surface, one index a byte (text_face.h),
    // read here as the engine wrote it: the browser's SDL says 32 bits per
    // pixel for it, and a lock there would first copy the surface's (empty)
    // canvas over the indices.
    const SDL_PixelFormat* source = rendered->format;
    bool convertible = target->BytesPerPixel == 4 && rendered->pitch >= rendered->w;
    std::uint32_t mapped[PALETTE_SIZE] = {};
    int colours = PALETTE_SIZE;
    if (convertible && source->palette != nullptr) {
        colours = source->palette->ncolors < PALETTE_SIZE ? source->palette->ncolors : PALETTE_SIZE;
        convertible = colours > 0;
        for (int i = 0; i < colours; ++i) {
            const SDL_Color& c = source->palette->colors[i];
            mapped[i] = SDL_MapRGB(target, c.r, c.g, c.b);
        }
    } else if (convertible) {
        // The browser's SDL keeps a surface's palette to itself.
        map_black(target, mapped);
    }
    if (!convertible) {
        out = Prepared{rendered, nullptr, 0, 0, 0, 0, false, 0};
        return Made::kept;
    }
    const Indices indices{static_cast<const Uint8*>(rendered->pixels), rendered->w, rendered->h, rendered->pitch};
    const bool done = convert(indices, mapped, colours, target, out);
    SDL_FreeSurface(rendered);
    return done ? Made::kept : Made::no_room;
}

Made prepare(TextFace* face, const char* text, const SDL_PixelFormat* target, Prepared& out) {
    TextIndices held{};
    if (target->BytesPerPixel == 4 && render_text_indices(face, text, held)) {
        std::uint32_t mapped[PALETTE_SIZE] = {};
        map_black(target, mapped);
        const Indices indices{held.pixels, held.w, held.h, held.pitch};
        return convert(indices, mapped, PALETTE_SIZE, target, out) ? Made::kept : Made::no_room;
    }
    SDL_Surface* rendered = render_text_solid(face, text);
    if (rendered == nullptr) return Made::nothing;
    return prepare_from_surface(rendered, target, out);
}

bool made_for(const Entry& entry, const SDL_Surface* target) {
    const SDL_PixelFormat* f = target->format;
    return entry.masks[0] == f->Rmask && entry.masks[1] == f->Gmask && entry.masks[2] == f->Bmask;
}

TextBox box_at(const SDL_Surface* surface, int x, int y) {
    if (surface == nullptr) return TextBox{x, y, 0, 0};
    return TextBox{x, y, surface->w, surface->h};
}

TextBox box_of(const Prepared& prepared, int x, int y) {
    if (prepared.converted) return TextBox{x, y, prepared.w, prepared.h};
    return box_at(prepared.surface, x, y);
}

void blit(SDL_Surface* surface, SDL_Surface* target, int x, int y) {
    if (surface == nullptr) return;
    // SDL reads only the position of a blit's destination and clips the rest.
    SDL_Rect at{};
    at.x = static_cast<Sint16>(x);
    at.y = static_cast<Sint16>(y);
    SDL_UpperBlit(surface, nullptr, target, &at);
}

// What SDL's colour-keyed blit of the converted text stores, by our own
// stores into the target's pixel memory, clipped as SDL clips. Where the
// Screen is a canvas of the page (the browser) a blit draws on the canvas,
// so that the whole screen is copied from memory to the canvas before it and
// back at the next drawing: twice for every text, most of a page's time.
void copy_ink(const Prepared& prepared, SDL_Surface* target, int x, int y) {
    if (prepared.w == 0) return;
    const SDL_Rect& clip = target->clip_rect;
    const int left = x > clip.x ? x : clip.x;
    const int top = y > clip.y ? y : clip.y;
    const int right = x + prepared.w < clip.x + clip.w ? x + prepared.w : clip.x + clip.w;
    const int bottom = y + prepared.h < clip.y + clip.h ? y + prepared.h : clip.y + clip.h;
    if (left >= right || top >= bottom) return;
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return;
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* in = prepared.ink + static_cast<std::ptrdiff_t>(row - y) * prepared.w + (left - x);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     static_cast<std::ptrdiff_t>(row) * target->pitch) +
                    left;
        // A select rather than a branch: the compiler makes it a blend.
        for (int i = 0; i < right - left; ++i) out[i] = in[i] == prepared.key ? out[i] : in[i];
    }
    if (lock) SDL_UnlockSurface(target);
}

TextBox draw(const Prepared& prepared, SDL_Surface* target, int x, int y) {
    if (prepared.converted) {
        copy_ink(prepared, target, x, y);
    } else {
        blit(prepared.surface, target, x, y);
    }
    return box_of(prepared, x, y);
}

}  // namespace

TextBox draw_cached_text(TextFace* face, const char* text, SDL_Surface* target, int x, int y) {
    const std::size_t length = std::strlen(text);
    if (length >= static_cast<std::size_t>(TEXT_BYTES)) {
        SDL_Surface* once = render_text_solid(face, text);
        if (once == nullptr) return TextBox{x, y, 0, 0};
        blit(once, target, x, y);
        const TextBox box = box_at(once, x, y);
        SDL_FreeSurface(once);
        return box;
    }
    std::uint32_t slot = hash_of(face, text) & (SLOTS - 1);
    while (entries[slot].face != nullptr) {
        const Entry& kept = entries[slot];
        if (kept.face == face && std::strcmp(kept.text, text) == 0 && made_for(kept, target)) {
            return draw(kept.prepared, target, x + kept.prepared.dx, y + kept.prepared.dy);
        }
        slot = (slot + 1) & (SLOTS - 1);
    }
    // The table starts again before the text is prepared: its pixels go
    // into the pool, which starting again empties.
    if (entry_count == MOST_ENTRIES) {
        clear_text_cache();
        slot = hash_of(face, text) & (SLOTS - 1);
    }
    Prepared prepared{};
    Made made = prepare(face, text, target->format, prepared);
    if (made == Made::no_room) {
        clear_text_cache();
        slot = hash_of(face, text) & (SLOTS - 1);
        made = prepare(face, text, target->format, prepared);
    }
    if (made != Made::kept) return TextBox{x, y, 0, 0};
    Entry& entry = entries[slot];
    entry.face = face;
    entry.prepared = prepared;
    entry.masks[0] = target->format->Rmask;
    entry.masks[1] = target->format->Gmask;
    entry.masks[2] = target->format->Bmask;
    std::memcpy(entry.text, text, length + 1);
    ++entry_count;
    return draw(prepared, target, x + prepared.dx, y + prepared.dy);
}

void clear_text_cache() {
    for (Entry& entry : entries) {
        if (entry.face == nullptr) continue;
        if (entry.prepared.surface != nullptr) SDL_FreeSurface(entry.prepared.surface);
        entry.face = nullptr;
        entry.prepared = Prepared{};
    }
    entry_count = 0;
    pool_used = 0;
}

}  // namespace raster
