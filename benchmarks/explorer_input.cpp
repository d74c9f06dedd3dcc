// explorer_input EXPORT_DIR [ROUNDS]: what an input costs in
// triangulation_explorer's window, from the key press or click to the new
// page fully shown, at twelve factors: a step, a flip, a change of size; at
// five, a resize of its window; its
// start to the first page, also against bare_flip on SDL's defaults; and its
// peak memory after the largest pages. All on an Xvfb server of its own,
// against bare_flip, an SDL 1.2 program that
// flips its window between black and white at each key or click, on the
// same server in the same round: keys against its keys, the flip (a click)
// against its clicks.
//
// EXPORT_DIR holds page_export's triangulation_explorer-000.png, the first
// page, and in resized/ the same page at RESIZED_W x RESIZED_H, which the
// window shows after a resize to that size (against bare_flip --resizable's
// resize -> flip). Prints the median of each figure, one "name value" a line, and of
// each cost as a multiple of the bare key -> flip of the same round.
#include "explorer.h"
#include "explorer_layout.h"
#include "family_figures.h"
#include "flips.h"
#include "bench_x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds DEADLINE{20};
constexpr int WIDTH = 800, HEIGHT = 600;
constexpr int PRESSES = 5;  // of each kind per round
constexpr int TOP_ROWS = 30;  // the explorer's title line
constexpr int RESIZED_W = 1000, RESIZED_H = 700;  // on the server's 1024 x 768 screen

using Pixels = std::vector<unsigned char>;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

class Server : public BenchXServer {
public:
    // The top `rows` rows of the window's pixels as RGB, empty when they
    // cannot be read.
    Pixels capture(Window window, int rows = HEIGHT) {
        Pixels rgb;
        XImage* shot = XGetImage(display_, window, 0, 0, WIDTH, static_cast<unsigned>(rows), AllPlanes, ZPixmap);
        if (shot == nullptr) return rgb;
        rgb.resize(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(rows) * 3);
        for (int y = 0; y < rows; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(shot->data + y * shot->bytes_per_line);
            for (int x = 0; x < WIDTH; ++x) {
                unsigned char* out = &rgb[(static_cast<std::size_t>(y) * WIDTH + x) * 3];
                out[0] = static_cast<unsigned char>(row[x] >> 16);
                out[1] = static_cast<unsigned char>(row[x] >> 8);
                out[2] = static_cast<unsigned char>(row[x]);
            }
        }
        XDestroyImage(shot);
        return rgb;
    }

    void key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
    }
    void click(Window window, int x, int y) {
        int root_x = 0, root_y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }
    // To the screen's corner, where the larger size still lies on it.
    void resize(Window window, int width, int height) {
        XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(display_);
    }
    void focus(Window window) {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
    }
};

bool read_page(const std::string& path, Pixels& rgb, int width = WIDTH, int height = HEIGHT) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) return false;
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

pid_t launch(const std::string& program, const std::string& display, const char* argument) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}) unsetenv(name);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
        const std::string path = "./" + program;
        execl(path.c_str(), path.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The top TOP_ROWS rows of a page `width` pixels wide, their first WIDTH
// columns, as Server::capture gives them.
Pixels top_of(const Pixels& page, int width) {
    Pixels top;
    for (int y = 0; y < TOP_ROWS; ++y) {
        const auto row = page.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
        top.insert(top.end(), row, row + WIDTH * 3);
    }
    return top;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// One program's window, from its start to its end.
struct Run {
    Server& server;
    pid_t pid = -1;
    Window window = 0;
    Pixels shown;
    Clock::time_point started;
    bool failed = false;

    Run(Server& s, const std::string& program, const char* argument = nullptr) : server(s), started(Clock::now()) {
        pid = launch(program, s.name(), argument);
    }

    // Milliseconds from the start until the window shows `page`.
    double until_shown(const Pixels& page) {
        while (Clock::now() - started < DEADLINE) {
            if (window == 0) window = server.window_of(pid);
            if (window != 0) {
                shown = server.capture(window);
                // SDL on its defaults may make its window anew for OpenGL:
                // the one found first is then gone, and the next is looked for.
                if (shown.empty()) window = 0;
                if (shown == page) {
                    server.focus(window);
                    return ms_since(started);
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        failed = true;
        return -1;
    }

    // Milliseconds from `act` until the window shows its next page. A page
    // is shown whole, at one flip, and every input measured here changes
    // its title line: a look at the top rows alone, some ten times quicker
    // than the whole window, sees the page as soon as the whole would.
    template <typename Act>
    double until_changed(Act&& act) {
        if (static_cast<int>(shown.size()) != WIDTH * TOP_ROWS * 3) shown = server.capture(window, TOP_ROWS);
        const auto t = Clock::now();
        act();
        while (Clock::now() - t < DEADLINE) {
            Pixels now = server.capture(window, TOP_ROWS);
            if (!now.empty() && now != shown) {
                const double ms = ms_since(t);
                shown = std::move(now);
                return ms;
            }
        }
        failed = true;
        return -1;
    }

    // Milliseconds from `act` until the window's top rows, their first WIDTH
    // columns, are `top`: after a resize the server may show what it keeps
    // of the window at once, so no change but the page itself is waited for.
    template <typename Act>
    double until_top(Act&& act, const Pixels& top) {
        const auto t = Clock::now();
        act();
        while (Clock::now() - t < DEADLINE) {
            Pixels now = server.capture(window, TOP_ROWS);
            if (now == top) {
                shown = std::move(now);
                return ms_since(t);
            }
        }
        failed = true;
        return -1;
    }

    // Milliseconds of each of `count` resizes of the window, 800 x 600 to
    // RESIZED_W x RESIZED_H and back by turns, until its top rows are the
    // page of that size's (larger_top, then smaller_top).
    std::vector<double> resizes(int count, const Pixels& larger_top, const Pixels& smaller_top) {
        std::vector<double> ms;
        for (int k = 0; k < count && !failed; ++k) {
            const bool larger = k % 2 == 0;
            ms.push_back(until_top([&] { server.resize(window, larger ? RESIZED_W : WIDTH, larger ? RESIZED_H : HEIGHT); },
                                   larger ? larger_top : smaller_top));
        }
        return ms;
    }

    long end() {
        int status = 0;
        rusage usage{};
        const auto t = Clock::now();
        while (Clock::now() - t < DEADLINE) {
            if (wait4(pid, &status, WNOHANG, &usage) == pid) return usage.ru_maxrss;
            if (window != 0) server.request_close(window);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        failed = true;
        return -1;
    }
};

// The middle of some diagonal of the state's bracketing, where a click flips it.
void diagonal_point(const explorer::State& s, int& x, int& y) {
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(s.factors, s.rank));
    const raster::PolygonCorners v = explorer::step_layout(explorer::START_SHEET, s.factors).corners;
    for (int a = 0; a < bracket::vertices_of(t.factors); ++a) {
        for (int b = a + 2; b < bracket::vertices_of(t.factors); ++b) {
            if (!bracket::has_diagonal(t, {a, b})) continue;
            x = (v.x[a] + v.x[b]) / 2;
            y = (v.y[a] + v.y[b]) / 2;
            return;
        }
    }
}

// The middle of the longest diagonal of the state's bracketing in the
// families view's polygon (shorter ones lie near a vertex there, where a
// click flips nothing).
void families_diagonal_point(const explorer::State& s, int& x, int& y) {
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(s.factors, s.rank));
    const figure::Box cell = figure::family_cell(explorer::FAMILIES_BOX, figure::FamilyFigure::polygon);
    const raster::PolygonCorners v = figure::family_polygon_layout(s.factors, cell).corners;
    long longest = -1;
    for (int a = 0; a < bracket::vertices_of(t.factors); ++a) {
        for (int b = a + 2; b < bracket::vertices_of(t.factors); ++b) {
            if (!bracket::has_diagonal(t, {a, b})) continue;
            const long dx = v.x[a] - v.x[b], dy = v.y[a] - v.y[b];
            if (dx * dx + dy * dy <= longest) continue;
            longest = dx * dx + dy * dy;
            x = (v.x[a] + v.x[b]) / 2;
            y = (v.y[a] + v.y[b]) / 2;
        }
    }
}

}  // namespace

// How often the process's threads were woken from a sleep in `seconds` of
// being left alone, per second, from /proc.
double idle_wakeups_per_second(pid_t pid, int seconds) {
    auto switches = [pid] {
        long total = 0;
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks)) {
            std::ifstream status(task.path() / "status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(line.find(':') + 1));
            }
        }
        return total;
    };
    const long before = switches();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return static_cast<double>(switches() - before) / seconds;
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: explorer_input EXPORT_DIR [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 7;
    Pixels first, white(static_cast<std::size_t>(WIDTH) * HEIGHT * 3, 255);
    if (!read_page(std::string(argv[1]) + "/triangulation_explorer-000.png", first)) {
        std::fprintf(stderr, "explorer_input: cannot read %s/triangulation_explorer-000.png\n", argv[1]);
        return 1;
    }
    Pixels resized_page;
    if (!read_page(std::string(argv[1]) + "/resized/triangulation_explorer-000.png", resized_page, RESIZED_W, RESIZED_H)) {
        std::fprintf(stderr, "explorer_input: cannot read %s/resized/triangulation_explorer-000.png (%d x %d)\n", argv[1],
                     RESIZED_W, RESIZED_H);
        return 1;
    }
    const Pixels first_top = top_of(first, WIDTH), resized_top = top_of(resized_page, RESIZED_W);
    const Pixels white_top(static_cast<std::size_t>(WIDTH) * TOP_ROWS * 3, 255), black_top(white_top.size(), 0);
    // Resizes there and back, so that the window ends at its first size.
    constexpr int RESIZES = 2 * ((PRESSES + 1) / 2);
    Server server;
    if (!server.start()) {
        std::fprintf(stderr, "explorer_input: cannot start Xvfb\n");
        return 1;
    }
    std::vector<double> path_ms, path_r, family_step_ms, family_step_r, family_flip_ms, family_flip_r;
    std::vector<double> bare_resize_ms, resize_ms, resize_r;
    std::vector<double> bare_ms, bare_click_ms, step_ms, flip_ms, size_ms, step_r, flip_r, size_r, bare_start, start, start_r, peak,
        defaults_start, defaults_start_r, idle;
    for (int round = 0; round < rounds; ++round) {
        Run bare(server, "bare_flip");
        const double bare_started = bare.until_shown(white);
        std::vector<double> keys, clicks;
        for (int k = 0; k < PRESSES && !bare.failed; ++k)
            keys.push_back(bare.until_changed([&] { server.key(k % 2 ? XK_a : XK_b); }));
        for (int k = 0; k < PRESSES && !bare.failed; ++k)
            clicks.push_back(bare.until_changed([&] { server.click(bare.window, 200 + k, 200); }));
        bare.end();
        // Its window resized by the user, each resize a flip.
        Run bare_resized(server, "bare_flip", "--resizable");
        bare_resized.until_shown(white);
        const std::vector<double> bare_resizes = bare_resized.resizes(RESIZES, black_top, white_top);
        bare_resized.end();
        // The same program on SDL's defaults: the floor the start's target
        // was first set against.
        Run on_defaults(server, "bare_flip", "--sdl-defaults");
        const double defaults_started = on_defaults.until_shown(white);
        on_defaults.end();

        Run run(server, "triangulation_explorer");
        const double started = run.until_shown(first);
        const std::vector<double> resizes = run.resizes(RESIZES, resized_top, first_top);
        explorer::State mirror = explorer::start_state();
        auto apply = [&](explorer::Command c) { explorer::apply_input(mirror, {c, false, 0, 0}); };
        while (mirror.factors < explorer::MOST_FACTORS && !run.failed) {
            run.until_changed([&] { server.key(XK_KP_Add); });
            apply(explorer::Command::more_factors);
        }
        std::vector<double> steps, flips, sizes;
        for (int k = 0; k < PRESSES && !run.failed; ++k) {
            steps.push_back(run.until_changed([&] { server.key(k % 2 ? XK_Right : XK_Down); }));
            apply(explorer::Command::next_step);
        }
        for (int k = 0; k < PRESSES && !run.failed; ++k) {
            int x = 0, y = 0;
            diagonal_point(mirror, x, y);
            flips.push_back(run.until_changed([&] { server.click(run.window, x, y); }));
            explorer::apply_input(mirror, {explorer::Command::none, true, x, y});
        }
        for (int k = 0; k < PRESSES && !run.failed; ++k) {
            sizes.push_back(run.until_changed([&] { server.key(k % 2 ? XK_KP_Add : XK_KP_Subtract); }));
            apply(k % 2 ? explorer::Command::more_factors : explorer::Command::fewer_factors);
        }
        // A path to the target: marked here, a jump to a bracketing as far
        // away as any, the path begun; then its steps, a flip each. The title
        // shows neither the mark nor the path's start: each goes with the
        // key after it, and the path's first step is not timed.
        std::vector<double> path_steps;
        server.key(XK_t);
        apply(explorer::Command::mark_target);
        if (!run.failed) run.until_changed([&] { server.key(XK_d); });
        apply(explorer::Command::farthest);
        apply(explorer::Command::play_path);
        if (!run.failed) run.until_changed([&] { server.key(XK_p), server.key(XK_Right); });
        apply(explorer::Command::next_step);
        for (int k = 1; k <= PRESSES && k < mirror.path_length && !run.failed; ++k) {
            path_steps.push_back(run.until_changed([&] { server.key(XK_Right); }));
        }
        for (int k = 1; k <= PRESSES && k < mirror.path_length; ++k) apply(explorer::Command::next_step);
        // The families view: its title is the step view's, so the switch goes
        // with the first step, which is not timed; then steps, and flips at a
        // click on its polygon's diagonals.
        std::vector<double> family_steps, family_flips;
        apply(explorer::Command::show_families);
        if (!run.failed) run.until_changed([&] { server.key(XK_f), server.key(XK_Right); });
        apply(explorer::Command::next_step);
        for (int k = 0; k < PRESSES && !run.failed; ++k) {
            family_steps.push_back(run.until_changed([&] { server.key(XK_Right); }));
            apply(explorer::Command::next_step);
        }
        for (int k = 0; k < PRESSES && !run.failed; ++k) {
            int x = 0, y = 0;
            families_diagonal_point(mirror, x, y);
            family_flips.push_back(run.until_changed([&] { server.click(run.window, x, y); }));
            explorer::apply_input(mirror, {explorer::Command::none, true, x, y});
        }
        // The largest pages last, for the peak: the atlas and the classes views.
        for (KeySym view : {XK_c, XK_a, XK_l}) run.until_changed([&] { server.key(view); });
        if (!run.failed) idle.push_back(idle_wakeups_per_second(run.pid, 1));
        const long peak_kb = run.end();
        if (bare.failed || bare_resized.failed || on_defaults.failed || run.failed) {
            std::fprintf(stderr, "explorer_input: in round %d, %s did not show what was asked in time\n", round + 1,
                         bare.failed           ? "bare_flip"
                         : bare_resized.failed ? "bare_flip --resizable"
                         : on_defaults.failed  ? "bare_flip --sdl-defaults"
                                               : "triangulation_explorer");
            return 1;
        }
        const double floor = median(keys), click_floor = median(clicks), resize_floor = median(bare_resizes);
        bare_resize_ms.push_back(resize_floor);
        resize_ms.push_back(median(resizes));
        resize_r.push_back(median(resizes) / resize_floor);
        bare_ms.push_back(floor);
        bare_click_ms.push_back(click_floor);
        step_ms.push_back(median(steps));
        flip_ms.push_back(median(flips));
        size_ms.push_back(median(sizes));
        step_r.push_back(median(steps) / floor);
        flip_r.push_back(median(flips) / click_floor);
        size_r.push_back(median(sizes) / floor);
        path_ms.push_back(median(path_steps));
        path_r.push_back(median(path_steps) / floor);
        family_step_ms.push_back(median(family_steps));
        family_step_r.push_back(median(family_steps) / floor);
        family_flip_ms.push_back(median(family_flips));
        family_flip_r.push_back(median(family_flips) / click_floor);
        bare_start.push_back(bare_started);
        start.push_back(started);
        start_r.push_back(started / bare_started);
        defaults_start.push_back(defaults_started);
        defaults_start_r.push_back(started / defaults_started);
        peak.push_back(static_cast<double>(peak_kb) / 1024.0);
        std::fprintf(stderr,
                     "round %d: bare key %.2f ms, click %.2f, resize %.2f; step %.2f, flip %.2f, size %.2f, resize "
                     "%.2f ms; start %.1f ms (bare %.1f, on SDL's defaults %.1f); peak %.1f MB\n",
                     round + 1, floor, click_floor, resize_floor, median(steps), median(flips), median(sizes),
                     median(resizes), started, bare_started, defaults_started, static_cast<double>(peak_kb) / 1024.0);
    }
    std::printf("bare_key_flip_ms %.2f\nbare_click_flip_ms %.2f\n", median(bare_ms), median(bare_click_ms));
    std::printf("explorer_step_ms %.2f\nexplorer_flip_ms %.2f\nexplorer_size_ms %.2f\n", median(step_ms),
                median(flip_ms), median(size_ms));
    std::printf("explorer_step_ratio %.3f\nexplorer_flip_ratio %.3f\nexplorer_size_ratio %.3f\n", median(step_r),
                median(flip_r), median(size_r));
    std::printf("bare_start_ms %.1f\nexplorer_start_ms %.1f\nexplorer_start_ratio %.3f\n", median(bare_start),
                median(start), median(start_r));
    std::printf("bare_defaults_start_ms %.1f\nexplorer_start_defaults_ratio %.3f\n", median(defaults_start),
                median(defaults_start_r));
    std::printf("explorer_path_step_ms %.2f\nexplorer_path_step_ratio %.3f\n", median(path_ms), median(path_r));
    std::printf("explorer_families_step_ms %.2f\nexplorer_families_step_ratio %.3f\n", median(family_step_ms),
                median(family_step_r));
    std::printf("explorer_families_flip_ms %.2f\nexplorer_families_flip_ratio %.3f\n", median(family_flip_ms),
                median(family_flip_r));
    std::printf("bare_resize_flip_ms %.2f\nexplorer_resize_ms %.2f\nexplorer_resize_ratio %.3f\n", median(bare_resize_ms),
                median(resize_ms), median(resize_r));
    std::printf("explorer_peak_mb %.1f\n", median(peak));
    std::printf("explorer_idle_wakeups_per_s %.1f\n", median(idle));
    return 0;
}
