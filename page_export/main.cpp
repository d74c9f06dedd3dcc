// page_export [DIRECTORY]: renders every page of hexagon_steps, octagon_atlas
// and flip_lattice off screen, through the programs' own drawing code, and
// writes each as a PNG file into DIRECTORY (default: the current one).
// page_export --explorer SCRIPT [DIRECTORY]: triangulation_explorer's pages
// for a script of inputs instead.
#include "arguments.h"
#include "atlas_pages.h"
#include "bracket_core.h"
#include "display.h"
#include "explorer_pictures.h"
#include "lattice_pages.h"
#include "partial_files.h"
#include "png_file.h"
#include "standard_output.h"
#include "startup.h"
#include "step_pages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* PROGRAM = "page_export";
constexpr const char* USAGE =
    "usage: page_export [DIRECTORY]\n"
    "       page_export --explorer SCRIPT [DIRECTORY]\n"
    "Writes the pages of hexagon_steps (14), octagon_atlas (3) and flip_lattice (3) as PNG files\n"
    "into DIRECTORY (default: the current directory) and prints the path of each.\n"
    "With --explorer, writes instead triangulation_explorer's page at the start and after each\n"
    "input of SCRIPT (triangulation_explorer-000.png ...): key names (right left up down space\n"
    "pagedown pageup home end plus minus s a l c backspace help escape) and clicks X,Y.\n"
    "Needs no display, but needs the font file times.ttf in the current directory.\n";

struct PictureSet {
    const char* program;
    int digits;  // page numbers get this many digits, so that the files sort in page order
    int pages;
};
constexpr PictureSet STEP_PICTURES = {"hexagon_steps", 2, 14};
constexpr PictureSet ATLAS_PICTURES = {"octagon_atlas", 1, 3};
constexpr PictureSet FLIP_PICTURES = {"flip_lattice", 1, 3};
constexpr PictureSet EXPLORER_PICTURES = {explorer_pictures::PROGRAM, explorer_pictures::DIGITS,
                                          explorer_pictures::MOST_INPUTS + 1};
constexpr PictureSet PICTURE_SETS[] = {STEP_PICTURES, ATLAS_PICTURES, FLIP_PICTURES, EXPLORER_PICTURES};

bracket::BracketTable steps_table;
bracket::BracketTable atlas_table;
bracket::BracketTable flip_table;

const char* directory = ".";
bool failed = false;

void picture_name(char* name, std::size_t size, const PictureSet& set, int page) {
    // The explorer's pictures count from 000, its start.
    const int number = set.program == EXPLORER_PICTURES.program ? page - 1 : page;
    std::snprintf(name, size, "%s-%0*d.png", set.program, set.digits, number);
}

// True when the first `length` characters of `name` are the name of one of our pictures.
bool is_picture_name(const char* name, int length) {
    for (const PictureSet& set : PICTURE_SETS) {
        for (int page = 1; page <= set.pages; ++page) {
            char candidate[64];
            picture_name(candidate, sizeof candidate, set, page);
            const std::size_t size = std::strlen(candidate);
            if (static_cast<int>(size) == length && std::strncmp(candidate, name, size) == 0) return true;
        }
    }
    return false;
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
    struct stat info;
    if (stat(directory, &info) != 0) {
        std::fprintf(stderr, "%s: cannot use %s: %s\n", PROGRAM, directory, std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "%s: cannot use %s: not a directory\n", PROGRAM, directory);
        return false;
    }
    return true;
}

// Writes the page on the Screen; after the first failure nothing more is written.
void export_page(const PictureSet& set, int page) {
    if (failed) return;
    char name[64];
    picture_name(name, sizeof name, set, page);
    char path[4096];
    if (std::snprintf(path, sizeof path, "%s/%s", directory, name) >= static_cast<int>(sizeof path)) {
        std::fprintf(stderr, "%s: path too long in %s\n", PROGRAM, directory);
        failed = true;
        return;
    }
    char error[256];
    if (!write_screen_png(path, error, sizeof error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", PROGRAM, path, error);
        failed = true;
        return;
    }
    std::printf("%s\n", path);
    finish_standard_output(PROGRAM);
}

}  // namespace

int main(int argc, char** argv) {
    const char* script = explorer_pictures::take_script_option(argc, argv, PROGRAM, USAGE);
    accept_arguments(argc, argv, PROGRAM, USAGE, 1);
    if (argc == 2) directory = argv[1];
    if (!standard_output_open() || !usable_directory()) return 1;

    // Off screen: the dummy driver draws into memory and opens no window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;
    // After the start-up, which gives SIGINT and SIGTERM their default action.
    remove_partial_file_on_signals();
    remove_stale_partial_files(directory, is_picture_name);

    if (script != nullptr) {
        explorer_pictures::draw_script_pages(script, [](int number) { export_page(EXPLORER_PICTURES, number + 1); });
        raster::close_display();
        return failed ? 1 : 0;
    }
    bracket::build_bracket_table<steps::LAST_LEVEL>(steps_table);
    steps::draw_step_pages(steps_table, [](int page) { export_page(STEP_PICTURES, page); });
    bracket::build_bracket_table<atlas::LAST_LEVEL>(atlas_table);
    atlas::draw_atlas_pages(atlas_table, [](int page) { export_page(ATLAS_PICTURES, page); });
    bracket::build_bracket_table<lattice::LAST_LEVEL>(flip_table);
    raster::clear_page();  // the atlas leaves its last page on the Screen
    lattice::draw_flip_pages(flip_table, [](int page) { export_page(FLIP_PICTURES, page); });

    raster::close_display();
    return failed ? 1 : 0;
}
