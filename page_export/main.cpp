// page_export [--format F] [DIRECTORY]: renders every page of hexagon_steps,
// octagon_atlas and flip_lattice off screen, through the programs' own
// drawing code, and writes each as a PNG, SVG or TikZ file into DIRECTORY
// (default: the current one); or, with --figure, one bracketing's figure;
// or, with --explorer, triangulation_explorer's pages for a script of inputs.
#include "arguments.h"
#include "atlas_pages.h"
#include "display.h"
#include "environment.h"
#include "explorer_pictures.h"
#include "export_options.h"
#include "figure_page.h"
#include "lattice_pages.h"
#include "partial_files.h"
#include "png_file.h"
#include "png_queue.h"
#include "standard_output.h"
#include "startup.h"
#include "step_pages.h"
#include "vector_file.h"
#include "vector_page.h"
#include "whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* PROGRAM = "page_export";
static_assert(explorer_pictures::MOST_INPUTS == 999, "the usage names the most inputs of a script");
constexpr const char* USAGE =
    "usage: page_export [--format png|svg|tikz] [--width CM] [DIRECTORY]\n"
    "       page_export --figure BRACKETING [--family F] [--from FAMILY] [--size WxH]\n"
    "                   [--format png|svg|tikz] [--no-numbers] [--width CM] FILE\n"
    "       page_export --explorer SCRIPT [--size WxH] [--palette standard|safe] [--page-buttons]\n"
    "                   [--least-text PX] [--format png|svg|tikz] [--width CM] [DIRECTORY]\n"
    "Writes the pages of hexagon_steps (14), octagon_atlas (3) and flip_lattice (3) as PNG files\n"
    "(or SVG, or TikZ pictures for LaTeX) into DIRECTORY (default: the current directory) and\n"
    "prints the path of each. With --figure, draws the triangulated polygon of one bracketing of\n"
    "2 to 20 factors, such as \"(x((xx)(xx)))\", into FILE, its vertices numbered unless\n"
    "--no-numbers; with --family parse-tree, binary-tree, dyck-path, matching, permutation,\n"
    "plane-tree or all, its object in that Catalan family (or all of them) instead. With --from\n"
    "FAMILY (diagonals, binary_tree, dyck_path, matching, permutation, plane_tree), the value of\n"
    "--figure is that family's object, such as UUDD. With --size, the figure's page is WxH\n"
    "pixels (320x240 to 3840x2160) rather than 800 x 600, the figure as large as it allows.\n"
    "--width gives a TikZ picture's width in cm (1 to 100, default 12).\n"
    "With --explorer, writes instead triangulation_explorer's page at the start and after each\n"
    "input of SCRIPT (triangulation_explorer-000.png ...): key names (right left up down space\n"
    "pagedown pageup home end plus minus s a l c f backspace t target p path d farthest full n\n"
    "names k colours b type help escape) and clicks X,Y (after type, the next word is typed and\n"
    "entered); with --size, at WxH pixels (320x240 to 3840x2160) rather than the\n"
    "window's 800 x 600 to start with; with --palette safe, in colours that red-green colour-blind\n"
    "viewers tell apart (key k in the explorer); with --page-buttons, without the column of\n"
    "controls, as the site's page on a phone shows them as its own buttons; with --least-text,\n"
    "no text smaller than PX pixels (8 to 96), as that page asks for 12 CSS pixels;\n"
    "at most 999 inputs. Needs no display, but needs the font file times.ttf in the current directory.\n";

struct PictureSet {
    const char* program;
    int digits;  // page numbers get this many digits, so that the files sort in page order
    int pages;
    int first_number;  // in the name of page 1: 1, or 0 for the explorer's, whose first is its start
};
constexpr PictureSet STEP_PICTURES = {"hexagon_steps", 2, 14, 1};
constexpr PictureSet ATLAS_PICTURES = {"octagon_atlas", 1, 3, 1};
constexpr PictureSet FLIP_PICTURES = {"flip_lattice", 1, 3, 1};
constexpr PictureSet EXPLORER_PICTURES = {explorer_pictures::PROGRAM, explorer_pictures::DIGITS,
                                          explorer_pictures::MOST_INPUTS + 1, 0};
constexpr PictureSet PICTURE_SETS[] = {STEP_PICTURES, ATLAS_PICTURES, FLIP_PICTURES, EXPLORER_PICTURES};

// The page as shapes, for SVG and TikZ: what the kit records while it draws.
vector_page::Page recorded_page;

const char* directory = ".";
bool failed = false;  // a picture could not be made; the PNG queue keeps its own
PngQueue png_pages{PROGRAM};
ExportOptions options;

bool any_failure() { return failed || png_pages.failed(); }

void picture_name(char* name, std::size_t size, const PictureSet& set, int page, PageFormat format) {
    const int number = page - 1 + set.first_number;
    std::snprintf(name, size, "%s-%0*d%s", set.program, set.digits, number, file_extension(format));
}

// True when the first `length` characters of `name` are the name of one of
// our pictures, in any format.
bool is_picture_name(const char* name, int length) {
    for (int f = 0; f < FORMAT_COUNT; ++f) {
        const FormatRow& format = FORMATS[f];
        for (const PictureSet& set : PICTURE_SETS) {
            for (int page = 1; page <= set.pages; ++page) {
                char candidate[64];
                picture_name(candidate, sizeof candidate, set, page, format.format);
                const std::size_t size = std::strlen(candidate);
                if (static_cast<int>(size) == length && std::strncmp(candidate, name, size) == 0) return true;
            }
        }
    }
    return false;
}

// The Screen as a PNG, or the page recorded as shapes in the format asked for.
bool write_page(const char* path, const char* title, char* error, std::size_t error_size) {
    if (format_row(options.format).write == nullptr) return write_screen_png(path, error, error_size);
    return write_vector_page(path, recorded_page, options.format, title, options.width_cm, error, error_size);
}

// Started with standard output closed, the first file opened would take its
// place and receive the list of pictures: refuse before opening any.
bool standard_output_open() {
    struct stat status;
    if (fstat(STDOUT_FILENO, &status) == 0) return true;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", PROGRAM, std::strerror(errno));
    return false;
}

bool usable_directory() {
    if (directory[0] == '\0') {
        std::fprintf(stderr, "%s: cannot use the directory \"\": its name is empty\n", PROGRAM);
        return false;
    }
    const int problem = check_directory(directory);
    if (problem == ENOTDIR) {
        std::fprintf(stderr, "%s: cannot use %s: not a directory\n", PROGRAM, directory);
    } else if (problem != 0) {
        std::fprintf(stderr, "%s: cannot use %s: %s\n", PROGRAM, directory, std::strerror(problem));
    }
    return problem == 0;
}

// Writes the page on the Screen, or hands it over to be written; after the
// first failure nothing more is written.
void export_page(const PictureSet& set, int page) {
    if (any_failure()) return;
    char name[64];
    picture_name(name, sizeof name, set, page, options.format);
    char path[PATH_CAPACITY];
    // "d/" as a shell completes it gives d/NAME, not d//NAME.
    const std::size_t length = std::strlen(directory);
    const char* separator = length > 0 && directory[length - 1] == '/' ? "" : "/";
    if (std::snprintf(path, sizeof path, "%s%s%s", directory, separator, name) >= static_cast<int>(sizeof path)) {
        // Reported after the pages before it, as it would be had they been written at once.
        png_pages.write_all();
        if (png_pages.failed()) return;
        std::fprintf(stderr, "%s: path too long in %s\n", PROGRAM, directory);
        failed = true;
        return;
    }
    if (options.format == PageFormat::png) {
        png_pages.hand_over(path);
        return;
    }
    char title[64];
    std::snprintf(title, sizeof title, "%s, page %d", set.program, page);
    char error[256];
    if (!write_page(path, title, error, sizeof error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", PROGRAM, path, error);
        failed = true;
        return;
    }
    std::printf("%s\n", path);
    finish_standard_output(PROGRAM);
}

// The one figure of --figure, into the file named.
// A refused bracketing is quoted whole up to this many characters; a longer
// one (a script may pass megabytes) only around the fault, with "..." for
// what is left out, so that the message stays a line or two.
constexpr int QUOTED_WHOLE = 80;
constexpr int QUOTED_AROUND = 30;

void report_refused_figure(const char* text, const FigureRequest& figure) {
    const int length = static_cast<int>(std::strlen(text));
    if (length <= QUOTED_WHOLE) {
        std::fprintf(stderr, "%s: cannot draw the %s '%s': %s\n", PROGRAM, figure.what, text, figure.problem);
        return;
    }
    // Without a place, the start says which argument it was.
    const int fault = figure.position > 0 ? figure.position - 1 : 0;
    const int from = fault > QUOTED_AROUND ? fault - QUOTED_AROUND : 0;
    const int to = fault + QUOTED_AROUND + 1 < length ? fault + QUOTED_AROUND + 1 : length;
    std::fprintf(stderr, "%s: cannot draw the %s '%s%.*s%s' (%d characters): %s\n", PROGRAM, figure.what,
                 from > 0 ? "..." : "", to - from, text + from, to < length ? "..." : "", length, figure.problem);
}

int export_figure() {
    FigureRequest figure;
    if (!read_figure(options.figure, options.from, options.family, options.numbers, figure)) {
        report_refused_figure(options.figure, figure);
        return USAGE_STATUS;
    }
    if (!standard_output_open()) return 1;
    set_environment("SDL_VIDEODRIVER", "dummy");
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required, raster::WindowKind::fixed,
                                        {options.page_width, options.page_height})) {
        return 1;
    }
    remove_partial_file_on_signals();
    if (options.format != PageFormat::png) vector_page::start_recording(recorded_page);
    draw_figure_page(figure, options.page_width, options.page_height);
    char error[256];
    if (!write_page(options.operand, figure.text, error, sizeof error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", PROGRAM, options.operand, error);
        failed = true;
    } else {
        std::printf("%s\n", options.operand);
        finish_standard_output(PROGRAM);
    }
    raster::close_display();
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* script = explorer_pictures::take_script_option(argc, argv, PROGRAM, USAGE);
    options = read_export_options(argc, argv, PROGRAM, USAGE);
    if (options.figure != nullptr && script != nullptr) {
        std::fprintf(stderr, "%s: --explorer and --figure do not go together\n%s", PROGRAM, USAGE);
        return USAGE_STATUS;
    }
    if (options.size_given && script == nullptr && options.figure == nullptr) {
        std::fprintf(stderr, "%s: only --explorer and --figure take '--size'\n%s", PROGRAM, USAGE);
        return USAGE_STATUS;
    }
    // The original programs keep their colours.
    if (options.palette_given && script == nullptr) {
        std::fprintf(stderr, "%s: only --explorer takes '--palette'\n%s", PROGRAM, USAGE);
        return USAGE_STATUS;
    }
    if ((options.page_buttons || options.least_text_given) && script == nullptr) {
        std::fprintf(stderr, "%s: only --explorer takes '%s'\n%s", PROGRAM,
                     options.page_buttons ? "--page-buttons" : "--least-text", USAGE);
        return USAGE_STATUS;
    }
    if (script != nullptr) explorer_pictures::check_script(script, PROGRAM, options.page_width, options.page_height);
    if (options.figure != nullptr) return export_figure();
    if (options.operand != nullptr) directory = options.operand;
    if (!standard_output_open() || !usable_directory()) return 1;

    // Off screen: the dummy driver draws into memory and opens no window.
    set_environment("SDL_VIDEODRIVER", "dummy");
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required, raster::WindowKind::fixed,
                                        {options.page_width, options.page_height})) {
        return 1;
    }
    // After the start-up, which gives SIGINT and SIGTERM their default action.
    remove_partial_file_on_signals();
    remove_stale_partial_files(directory, is_picture_name);
    if (options.format == PageFormat::png) {
        png_pages.start();
    } else {
        vector_page::start_recording(recorded_page);
    }

    if (script != nullptr) {
        explorer_pictures::draw_script_pages(
            script, [](int number) { export_page(EXPLORER_PICTURES, number + 1); },
            {options.safe_colours, options.page_buttons, options.least_text});
        if (options.format == PageFormat::png) png_pages.finish();
        raster::close_display();
        return any_failure() ? 1 : 0;
    }
    steps::draw_step_pages([](int page) { export_page(STEP_PICTURES, page); });
    atlas::draw_atlas_pages([](int page) { export_page(ATLAS_PICTURES, page); });
    raster::clear_page();  // the atlas leaves its last page on the Screen
    lattice::draw_flip_pages([](int page) { export_page(FLIP_PICTURES, page); });
    if (options.format == PageFormat::png) png_pages.finish();

    raster::close_display();
    return any_failure() ? 1 : 0;
}
