// window_start EXPORT_DIR [ROUNDS]: how long a window takes from the start
// of its process to its first page fully shown, and how much memory a
// window program holds at its peak, on an Xvfb server of its own.
//
// Each round starts, one after the other on the same server and each round
// from the next one on, bare_window (SDL 1.2 with the programs' own SDL
// settings: open, clear to white, flip), bare_window_font (the same, with
// SDL_ttf started and times.ttf opened), hexagon_steps and octagon_atlas,
// from the current directory, with nothing
// of SDL's settings in the environment. A start ends when a capture of the
// window equals the page expected: all white for bare_window,
// EXPORT_DIR/PROGRAM-01.png or -1.png for the programs. Then the window is
// asked to close, page after page, until the program ends; its peak resident
// memory comes from wait4.
//
// Prints the median of each figure over the rounds, one "name value" a line,
// and the median of each program's start as a multiple of the bare one in
// the same round (and of bare_window_font's): the rounds follow each other
// closely, so a change in the machine's load moves the starts of a round
// alike.
#include "bench_x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds DEADLINE{20};
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

struct Page {
    std::vector<unsigned char> rgb;  // WIDTH * HEIGHT * 3
};

bool read_page(const std::string& path, Page& page) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != WIDTH || image.height != HEIGHT) return false;
    page.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, page.rgb.data(), 0, nullptr) != 0;
}

Page white_page() {
    Page page;
    page.rgb.assign(static_cast<std::size_t>(WIDTH) * HEIGHT * 3, 255);
    return page;
}

int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

class Server : public BenchXServer {
public:
    bool shows(Window window, const Page& page) {
        XImage* shot = XGetImage(display_, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
        if (shot == nullptr) return false;
        const int rs = shift_of(shot->red_mask), gs = shift_of(shot->green_mask), bs = shift_of(shot->blue_mask);
        const unsigned long used = shot->red_mask | shot->green_mask | shot->blue_mask;
        bool same = true;
        for (int y = 0; y < HEIGHT && same; ++y) {
            const unsigned char* expected = page.rgb.data() + static_cast<std::size_t>(y) * WIDTH * 3;
            for (int x = 0; x < WIDTH && same; ++x) {
                const unsigned long want = static_cast<unsigned long>(expected[3 * x]) << rs |
                                           static_cast<unsigned long>(expected[3 * x + 1]) << gs |
                                           static_cast<unsigned long>(expected[3 * x + 2]) << bs;
                same = (XGetPixel(shot, x, y) & used) == want;
            }
        }
        XDestroyImage(shot);
        return same;
    }
};

struct Outcome {
    double start_ms = -1;  // to the first page fully shown; -1 if it never was
    long peak_kb = -1;
};

pid_t launch(const std::string& program, const std::string& display) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION",
                                 "WAYLAND_DISPLAY"})
            unsetenv(name);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
        const std::string path = "./" + program;
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Starts `program`, waits until its window shows `first` (unless null), then
// closes page after page until it ends.
Outcome run(Server& server, const std::string& program, const Page* first) {
    Outcome outcome;
    const auto started = Clock::now();
    const pid_t pid = launch(program, server.name());
    const auto deadline = started + DEADLINE;
    bool shown = first == nullptr;
    int status = 0;
    rusage usage{};
    bool ended = false;
    while (Clock::now() < deadline && !ended) {
        ended = wait4(pid, &status, WNOHANG, &usage) == pid;
        if (ended) break;
        const Window window = server.window_of(pid);
        if (window == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (!shown) {
            if (server.shows(window, *first)) {
                outcome.start_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                shown = true;
            }
            continue;
        }
        server.request_close(window);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        std::fprintf(stderr, "window_start: %s did not end in time\n", program.c_str());
        return Outcome{};
    }
    if (!shown) return Outcome{};
    outcome.peak_kb = usage.ru_maxrss;
    return outcome;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: window_start EXPORT_DIR [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 7;
    const std::string exported(argv[1]);
    Page hexagon_first, atlas_first;
    for (const auto& [name, page] : {std::pair<const char*, Page*>{"hexagon_steps-01.png", &hexagon_first},
                                     std::pair<const char*, Page*>{"octagon_atlas-1.png", &atlas_first}}) {
        if (!read_page(exported + "/" + name, *page)) {
            std::fprintf(stderr, "window_start: cannot read %s/%s\n", argv[1], name);
            return 1;
        }
    }
    const Page white = white_page();
    Server server;
    if (!server.start()) {
        std::fprintf(stderr, "window_start: cannot start Xvfb\n");
        return 1;
    }
    std::vector<double> bare_ms, font_ms, hexagon_ms, atlas_ms, hexagon_ratio, atlas_ratio, font_ratio,
        hexagon_font_ratio, atlas_font_ratio, peak_mb;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with the next of the four: a start that follows
        // another's end can find the X server still freeing what that one
        // held, and in a fixed order that fell on the same program each
        // time (octagon_atlas after hexagon_steps: 1.06x where it was 1.03x
        // third).
        Outcome bare, font, hexagon, atlas;
        const struct {
            const char* program;
            const Page* first;
            Outcome* outcome;
        } starts[] = {{"bare_window", &white, &bare},
                      {"bare_window_font", &white, &font},
                      {"hexagon_steps", &hexagon_first, &hexagon},
                      {"octagon_atlas", &atlas_first, &atlas}};
        constexpr int STARTS = sizeof starts / sizeof starts[0];
        for (int k = 0; k < STARTS; ++k) {
            const auto& start = starts[(round + k) % STARTS];
            *start.outcome = run(server, start.program, start.first);
        }
        if (bare.start_ms < 0 || font.start_ms < 0 || hexagon.start_ms < 0 || atlas.start_ms < 0) {
            std::fprintf(stderr, "window_start: a window never showed its first page\n");
            return 1;
        }
        bare_ms.push_back(bare.start_ms);
        font_ms.push_back(font.start_ms);
        hexagon_ms.push_back(hexagon.start_ms);
        atlas_ms.push_back(atlas.start_ms);
        hexagon_ratio.push_back(hexagon.start_ms / bare.start_ms);
        atlas_ratio.push_back(atlas.start_ms / bare.start_ms);
        font_ratio.push_back(font.start_ms / bare.start_ms);
        hexagon_font_ratio.push_back(hexagon.start_ms / font.start_ms);
        atlas_font_ratio.push_back(atlas.start_ms / font.start_ms);
        peak_mb.push_back(static_cast<double>(std::max(hexagon.peak_kb, atlas.peak_kb)) / 1024.0);
        std::fprintf(stderr,
                     "round %d: bare %.1f ms (%.1f MB), with the font %.1f ms, hexagon_steps %.1f ms (%.1f MB), "
                     "octagon_atlas %.1f ms (%.1f MB)\n",
                     round + 1, bare.start_ms, static_cast<double>(bare.peak_kb) / 1024.0, font.start_ms,
                     hexagon.start_ms, static_cast<double>(hexagon.peak_kb) / 1024.0, atlas.start_ms,
                     static_cast<double>(atlas.peak_kb) / 1024.0);
    }
    std::printf("bare_window_start_ms %.1f\n", median(bare_ms));
    std::printf("hexagon_steps_start_ms %.1f\n", median(hexagon_ms));
    std::printf("octagon_atlas_start_ms %.1f\n", median(atlas_ms));
    std::printf("hexagon_steps_start_ratio %.3f\n", median(hexagon_ratio));
    std::printf("octagon_atlas_start_ratio %.3f\n", median(atlas_ratio));
    std::printf("bare_window_font_start_ms %.1f\n", median(font_ms));
    std::printf("bare_window_font_ratio %.3f\n", median(font_ratio));
    std::printf("hexagon_steps_font_floor_ratio %.3f\n", median(hexagon_font_ratio));
    std::printf("octagon_atlas_font_floor_ratio %.3f\n", median(atlas_font_ratio));
    std::printf("window_peak_mb %.1f\n", median(peak_mb));
    return 0;
}
